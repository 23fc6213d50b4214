#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"

struct Failure;
struct LoginResponse;
struct ShopBranch;
struct Staff;
struct User;
struct UserLoginResult;
class AppPreferences;
class RestApiClient;

// The sign-in against the device's own data while the cloud service cannot be reached: only the
// account that last signed in online to this device's shop, with that account's own PIN or
// password, into that shop. Its checks, beyond the staff row, branch record and stored user:
// - the row must allow sign-in (`loginFlg` 1) by the kind the request uses (`loginType` 1 for a
//   PIN, else a password), and a password sign-in must name the row's user name;
// - the typed secret is checked against the row's salted verifier, never by plain equality;
// - after kFreeAttempts failures each further attempt waits a doubling delay, and after
//   kLockAfter failures offline sign-in stays shut until the next online sign-in; the count is
//   kept in the preferences, so quitting does not reset it;
// - the shop step signs in only the account whose account step has just succeeded offline in
//   this process, once.
// Every refusal is a plain "no": the caller then passes the request's own failure on.
class OfflineSignIn {
public:
    struct Hooks {
        std::function<std::optional<Staff>(std::int64_t staffId)> staffById;
        std::function<std::optional<ShopBranch>(std::int64_t shopId)> branchByShopId;
        std::function<std::optional<User>()> storedUser;
        std::shared_ptr<AppPreferences> preferences;
        std::function<RestApiClient&()> client;
        // Milliseconds since the epoch; the Clock's by default.
        std::function<std::int64_t()> nowMs;
    };

    static constexpr int kFreeAttempts = 5;
    static constexpr int kLockAfter = 10;
    static constexpr std::int64_t kFirstDelayMs = 30'000;
    // How long the account step's success stays good for the shop step.
    static constexpr std::int64_t kStepWindowMs = 120'000;

    explicit OfflineSignIn(Hooks hooks);
    ~OfflineSignIn();

    // -6 (no connection) or 500 to 598 (a server error): the failures that may fall back.
    static bool startsOffline(const Failure& failure);

    // The account step; none for a refusal. Points the system families at the stored domains.
    std::optional<UserLoginResult> userLogin(const Json& request);
    // The shop step for "account_id" and "shop_id" of the request; none for a refusal. Marks the
    // session offline ("isLoginLocal") and leaves the system families without session headers.
    std::optional<LoginResponse> login(const Json& request);
    // An online sign-in succeeded: the failure count and any pending step are dropped.
    void onlineSignedIn();

    int failures() const;
    // When the next attempt is heard (ms since the epoch); 0 when at once. Locked: none.
    std::optional<std::int64_t> nextAttemptAtMs() const;

private:
    struct Pending {
        std::int64_t accountId = 0;
        std::int64_t shopId = 0;
        std::int64_t atMs = 0;
    };
    std::int64_t now() const;
    std::optional<std::int64_t> storedShopId() const;
    void recordFailure();
    void resetFailures();

    Hooks hooks_;
    std::optional<Pending> pending_;
};
