#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/json.h"

#include "network/models/account_shops_response.h"
struct LoginResponse;
struct User;
class AppPreferences;
class LoginRepository;
class OfflineSignIn;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// A sign-in that cannot go on: the answer lacked what the session needs, or the record to store
// is no usable account. Nothing was changed when it is thrown.
class LoginError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the sign-in needs of the device this installation signed in as.
struct LoginDeviceRecord {
    std::int64_t shopId = -1;
    QString deviceCode;
    std::int64_t deviceType = -1;
};

// The result of the account sign-in: the chosen shop (none when the answer named no shop), the
// shop's business-area code, and whether the shop differs from the stored one.
struct UserLoginResult {
    std::optional<AccountShopsResponse> shop;
    std::optional<std::int64_t> businessAreas;
    bool shopChanged = true;
};

// The one way into the sign-in data: account and shop sign-in, the signed-in user's record and
// permissions, the server's session check and the sign-out flag. The surroundings that belong
// to other layers (the login device, the push token, the forced sign-out with its dialog) come
// in as hooks, so this layer never calls a page.
class LoginUseCase {
public:
    struct Hooks {
        // The shared client unless given.
        std::function<RestApiClient&()> client;
        // The registered preferences unless given.
        std::shared_ptr<AppPreferences> preferences;
        // The stored login device; none by default.
        std::function<std::optional<LoginDeviceRecord>()> loginDevice;
        // The device's push token; none by default.
        std::function<QCoro::Task<std::optional<QString>>()> pushToken;
        // Reports an invalid session under `source` and signs out (not awaited). By default
        // CommonFunc::showErrorDialogAndForceLogout.
        std::function<void(const QString& source)> forceLogout;
        // Milliseconds since the Unix epoch by the device clock.
        std::function<std::int64_t()> nowMs;
        // The current user as UserManager holds it, and its replacement. UserManager by default.
        std::function<std::optional<User>()> currentUser;
        std::function<void(const User&)> publishUser;
    };

    explicit LoginUseCase(std::shared_ptr<LoginRepository> repository, Hooks hooks = {});
    ~LoginUseCase();

    // Account sign-in. When the service cannot be reached (OfflineSignIn::startsOffline) the
    // device's own data is tried; a refusal there passes the request's failure on.
    QCoro::Task<UserLoginResult> userLogin(Json request);
    // Shop sign-in, with the same offline fallback.
    QCoro::Task<LoginResponse> login(Json request);
    // The offline sign-in used on failures; the registered one unless set.
    void setOfflineSignIn(std::shared_ptr<OfflineSignIn> offline);

    // Account sign-in ("/api/system/login") without any fallback. With a chosen shop it points the system families at
    // the shop's servers with the session headers and writes the session preferences; an answer
    // lacking a shop id, account id, API or image domain or access token, or naming a domain that
    // is no host (with an optional port), fails with LoginError before anything changes.
    QCoro::Task<UserLoginResult> userLoginOnline(Json request);
    // Shop sign-in ("/api/login") without any fallback; fills the device's entries into
    // `request`.
    QCoro::Task<LoginResponse> loginOnline(Json request);
    // Maps, publishes and stores the signed-in user; yields the row id. Throws LoginError
    // ("Đã có lỗi xảy ra") after starting the forced sign-out when the answer has no account.
    int64_t saveUserLogin(const LoginResponse& response, std::optional<std::int64_t> businessAreas,
                          QStringList permissionKeys);
    int64_t saveUser(const User& user);
    std::optional<User> getUser();
    void clearUser();
    // Sign-out: the stored row loses its token and keeps the rest for the offline sign-in.
    void forgetStoredToken();

    // Whether the server ended this device's session; false on every error or without a login
    // device. The token travels only with this request.
    QCoro::Task<bool> checkLoginSessionEnded();
    QCoro::Task<bool> logout();
    QCoro::Task<QStringList> getUserPermissionKeys();
    // Fetches the keys and stores them on the signed-in user; nobody signed in: nothing is sent
    // or stored.
    QCoro::Task<void> syncPermission();
    QCoro::Task<void> updatePushId();
    QCoro::Task<void> forgotPassword(QString email);
    // Reads the flag from disk first: the background push handler writes it from another process.
    QCoro::Task<bool> getRequireLogoutFlag();
    void setRequireLogoutFlag();

    // The shop an account sign-in takes, in the answer's order: a token sign-in's own shop; the
    // only shop; the login device's shop over the main shop; else the first.
    static std::optional<AccountShopsResponse> chooseShop(
        const QList<AccountShopsResponse>& shops, const Json& request,
        const std::optional<LoginDeviceRecord>& loginDevice);
    // True for "host" or "host:port" (letters, digits, '-' and '.'); nothing else becomes an
    // address.
    static bool isHostWithPort(const QString& text);

    static constexpr int kAppType = 2;

private:
    RestApiClient& client() const;
    AppPreferences& preferences() const;
    std::optional<std::int64_t> storedShopId() const;
    std::optional<LoginDeviceRecord> loginDevice() const;
    QCoro::Task<std::optional<QString>> pushToken() const;
    void forceLogout(const QString& source) const;

    std::shared_ptr<OfflineSignIn> offlineSignIn() const;

    std::shared_ptr<LoginRepository> repository_;
    Hooks hooks_;
    std::shared_ptr<OfflineSignIn> offline_;
};
