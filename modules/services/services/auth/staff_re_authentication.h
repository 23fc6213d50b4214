#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "common/json.h"

namespace QCoro {
template <typename T>
class Task;
}
class AttemptLimiter;
struct Staff;
struct User;
struct LoginResponse;

// The check behind the re-authentication page: who typed these credentials? A staff member
// found in the local staff records (offline too; the rows keep salted slow verifiers compared in
// constant time) is accepted at once, switching the signed-in user when it is someone else;
// otherwise the server is asked, and an account of the current shop is signed in again. The
// caller shows the answer; failures of the server calls propagate.
//
// Guessing is slowed by one attempt limiter shared by every lock page: a credential that matches
// no local row counts as a wrong attempt before the server is asked (so an offline device cannot
// be probed without limit), and any acceptance clears the count. While the limiter holds, nothing
// is checked at all.
//
// A switch builds the new signed-in user from the staff row alone, keeping only what belongs to
// the shop and the device; the previous user's role, user name and permissions never carry over.
// The new user holds no permission until the re-sync answers.
class StaffReAuthentication {
public:
    enum class LoginType { account = 1, pin = 2 };
    struct Credentials {
        LoginType loginType = LoginType::account;
        QString userName;  // the PIN in PIN mode
        QString password;
    };
    enum class Outcome {
        authenticated,      // the caller's action may run
        wrongBranch,        // "Tài khoản sai chi nhánh"
        accountNotFound,    // "Tài khoản không tồn tại"
        signedOut,          // a local record without an account: the forced sign-out started
        lockedOut,          // too many wrong attempts: nothing was checked
    };

    struct Environment {
        std::function<std::optional<Staff>(const QString& passDigest, const QString& userName)>
            findStaffByPassword;
        std::function<std::optional<Staff>(const QString& pinDigest)> findStaffByPin;
        // A copy of the signed-in user, the empty user when nobody is signed in.
        std::function<User()> currentUser;
        // Publishes the user, replaces the stored one and sets "accountId".
        std::function<void(const User& user)> switchUser;
        std::function<void()> forceLogout;  // "staff_switch"
        std::function<QCoro::Task<std::pair<bool, QString>>(Json request)> confirmAuthen;
        std::function<QCoro::Task<LoginResponse>(Json request)> login;
        // Stores the answer as the signed-in user and sets "accountId".
        std::function<void(const LoginResponse& answer)> saveUserLogin;
        std::function<std::optional<QString>()> loginDeviceCode;
        std::function<std::optional<std::int64_t>()> shopId;
        std::function<Json()> deviceInfo;
        // Shared by every check; the standard one keeps its count in the preferences.
        std::shared_ptr<AttemptLimiter> limiter;
        // Reloads the signed-in user's permissions from the server after a switch. A failure is
        // logged and the user keeps no permission.
        std::function<QCoro::Task<void>()> resyncPermissions;
    };
    static Environment standardEnvironment();

    explicit StaffReAuthentication(Environment environment = standardEnvironment());

    QCoro::Task<Outcome> authenticateAndLogin(Credentials credentials);

    // The server check's request ("user"/"pass", or "pin_code", "login_type" and "device_code";
    // always "app_type" and "device_info").
    Json buildUserParam(const Credentials& credentials) const;
    // The signed-in user after a switch to `staff`: the staff row's own identity and token over
    // the shop's fields of `current`, with an empty permission list.
    static User userFromStaff(const Staff& staff, const User& current);
    // The limiter of the standard environment (process-wide, persisted).
    static std::shared_ptr<AttemptLimiter> sharedLimiter();
    // Seconds until the next attempt is checked (0: now).
    int lockedSeconds() const;

private:
    Environment env_;
};
