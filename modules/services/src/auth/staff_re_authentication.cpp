#include "services/auth/staff_re_authentication.h"

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/crypto/crypto_utils.h"
#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/log_utils.h"
#include "common/session/attempt_limiter.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "data/app_preferences.h"
#include "data/entities/staff/staff.h"
#include "data/entities/user/user.h"
#include "data/pref_keys.h"
#include "domain/login_use_case.h"
#include "domain/staff_use_case.h"
#include "network/models/login_response.h"

namespace {

void staffReAuthSetAccountId(std::int64_t accountId) {
    auto prefs = ServiceLocator::instance().getOrNull<AppPreferences>();
    if (!prefs) return;
    runGuarded(
        [](std::shared_ptr<AppPreferences> p, std::int64_t id) -> QCoro::Task<void> {
            co_await p->setInt(QString::fromLatin1(PrefKeys::kAccountId), id);
        }(prefs, accountId),
        "StaffReAuthentication.accountId");
}

void staffReAuthDetach(QCoro::Task<bool> task, const char* where) {
    runGuarded(
        [](QCoro::Task<bool> started) -> QCoro::Task<void> { co_await std::move(started); }(
            std::move(task)),
        where);
}

}  // namespace

std::shared_ptr<AttemptLimiter> StaffReAuthentication::sharedLimiter() {
    // Kept in the preferences: quitting the program must not hand out fresh attempts.
    static const std::shared_ptr<AttemptLimiter> limiter = std::make_shared<AttemptLimiter>(
        AttemptLimiter::Policy{},
        AttemptLimiter::Persistence{
            []() -> std::optional<AttemptLimiter::State> {
                AttemptLimiter::State state;
                auto prefs = ServiceLocator::instance().getOrNull<AppPreferences>();
                if (!prefs) return std::nullopt;
                state.failures = int(std::clamp<std::int64_t>(
                    prefs->getInt(QString::fromLatin1(PrefKeys::kReAuthFailures)).value_or(0), 0,
                    1000));
                state.lastFailureMs =
                    prefs->getInt(QString::fromLatin1(PrefKeys::kReAuthLastFailure)).value_or(0);
                return state;
            },
            [](const AttemptLimiter::State& state) {
                auto prefs = ServiceLocator::instance().getOrNull<AppPreferences>();
                if (!prefs) return;
                staffReAuthDetach(prefs->setInt(QString::fromLatin1(PrefKeys::kReAuthFailures),
                                                state.failures),
                                  "StaffReAuthentication.failures");
                staffReAuthDetach(prefs->setInt(QString::fromLatin1(PrefKeys::kReAuthLastFailure),
                                                state.lastFailureMs),
                                  "StaffReAuthentication.lastFailure");
            }});
    return limiter;
}

StaffReAuthentication::Environment StaffReAuthentication::standardEnvironment() {
    Environment env;
    env.findStaffByPassword = [](const QString& digest, const QString& userName) {
        return ServiceLocator::instance().get<StaffUseCase>()->loadStaffByPassAndUser(digest,
                                                                                      userName);
    };
    env.findStaffByPin = [](const QString& digest) {
        return ServiceLocator::instance().get<StaffUseCase>()->loadStaffByPinCode(digest);
    };
    env.currentUser = [] {
        const auto signedIn = UserManager::instance().userAs<SignedInUser>();
        return signedIn ? signedIn->user() : User::empty();
    };
    env.switchUser = [](const User& user) {
        UserManager::instance().setUser(std::make_shared<SignedInUser>(user));
        auto login = ServiceLocator::instance().get<LoginUseCase>();
        login->clearUser();
        login->saveUser(user);
        staffReAuthSetAccountId(user.accountId);
    };
    env.forceLogout = [] {
        runGuarded(CommonFunc::showErrorDialogAndForceLogout(QStringLiteral("staff_switch")),
                   "StaffReAuthentication.forceLogout");
    };
    env.confirmAuthen = [](Json request) {
        return ServiceLocator::instance().get<LoginUseCase>()->confirmAuthen(std::move(request));
    };
    env.login = [](Json request) {
        return ServiceLocator::instance().get<LoginUseCase>()->login(std::move(request));
    };
    env.saveUserLogin = [](const LoginResponse& answer) {
        ServiceLocator::instance().get<LoginUseCase>()->saveUserLogin(answer, std::nullopt, {});
        staffReAuthSetAccountId(answer.id.value_or(0));
    };
    env.loginDeviceCode = []() -> std::optional<QString> {
        const auto device = CommonFunc::getLoginDevice();
        return device ? std::optional<QString>(device->deviceCode) : std::nullopt;
    };
    env.shopId = [] { return CommonFunc::getShopId(); };
    env.deviceInfo = [] {
        auto info = ServiceLocator::instance().getOrNull<AppInfo>();
        return info ? info->deviceInfo : Json::object();
    };
    env.limiter = sharedLimiter();
    env.resyncPermissions = []() -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<LoginUseCase>()->syncPermission();
    };
    return env;
}

StaffReAuthentication::StaffReAuthentication(Environment environment)
    : env_(std::move(environment)) {
    if (!env_.limiter) env_.limiter = std::make_shared<AttemptLimiter>();
}

int StaffReAuthentication::lockedSeconds() const {
    return env_.limiter->waitSeconds();
}

User StaffReAuthentication::userFromStaff(const Staff& staff, const User& current) {
    User user = User::empty();
    user.accountId = staff.staffId.value_or(0);
    user.userName = staff.username;
    user.fullName = staff.fullName;
    user.phone = staff.phone;
    user.email = staff.email;
    user.address = staff.address;
    user.avatar = staff.avatar;
    user.token = staff.token;
    user.customerSupplierId = staff.customerSupplierId;
    user.role = staff.roleShop;
    user.roleId = staff.rolePermissionId;
    // What belongs to the shop and the session, not to the person.
    user.shopId = current.shopId;
    user.shopName = current.shopName;
    user.shopTel = current.shopTel;
    user.shopCode = current.shopCode;
    user.parentShopId = current.parentShopId;
    user.branchGroupId = current.branchGroupId;
    user.mainType = current.mainType;
    user.businessAreas = current.businessAreas;
    user.orderDomain = current.orderDomain;
    user.miniAppOrderUrl = current.miniAppOrderUrl;
    user.loginTime = current.loginTime;
    user.permissionKeys = QStringList{};
    return user;
}

Json StaffReAuthentication::buildUserParam(const Credentials& c) const {
    Json request = Json::object();
    if (c.loginType == LoginType::account) {
        request["user"] = c.userName.toStdString();
        request["pass"] = c.password.toStdString();
    } else {
        request["pin_code"] = c.userName.toStdString();
        request["login_type"] = "1";
        const std::optional<QString> code = env_.loginDeviceCode();
        request["device_code"] = code ? Json(code->toStdString()) : Json();
    }
    request["app_type"] = 2;
    request["device_info"] = env_.deviceInfo();
    return request;
}

QCoro::Task<StaffReAuthentication::Outcome> StaffReAuthentication::authenticateAndLogin(
    Credentials c) {
    AttemptLimiter& limiter = *env_.limiter;
    if (!limiter.allowsAttempt()) co_return Outcome::lockedOut;
    const std::optional<Staff> staff =
        c.loginType == LoginType::account
            ? env_.findStaffByPassword(CryptoUtils::hashSha1(c.password), c.userName.toLower())
            : env_.findStaffByPin(CryptoUtils::hashSha1(c.userName));
    if (staff) {
        const std::int64_t accountId = staff->staffId.value_or(0);
        if (accountId <= 0) {
            env_.forceLogout();
            co_return Outcome::signedOut;
        }
        limiter.recordSuccess();
        const User current = env_.currentUser();
        if (accountId != current.accountId) {
            env_.switchUser(userFromStaff(*staff, current));
            if (env_.resyncPermissions) {
                try {
                    co_await env_.resyncPermissions();
                } catch (...) {
                    // Offline: the new user simply holds no permission until the next sync.
                    LogUtils::error(std::current_exception());
                }
            }
        }
        co_return Outcome::authenticated;
    }
    // Counted before the server is asked: a failed or refused server check leaves it counted.
    limiter.recordFailure();

    // The server's message is not shown: the page has its own text for a refusal.
    Json confirmRequest = buildUserParam(c);
    const std::pair<bool, QString> confirmed = co_await env_.confirmAuthen(std::move(confirmRequest));
    if (!confirmed.first) co_return Outcome::wrongBranch;

    // The shop sign-in proves the same credential again: a sign-in without one would hand out
    // whatever session the server keeps for the device.
    Json request = Json::object();
    if (c.loginType == LoginType::account) {
        request["user"] = c.userName.toStdString();
        request["pass"] = c.password.toStdString();
    } else {
        request["pin_code"] = c.userName.toStdString();
        request["login_type"] = "1";
        const std::optional<QString> code = env_.loginDeviceCode();
        request["device_code"] = code ? Json(code->toStdString()) : Json();
    }
    const std::optional<std::int64_t> shopId = env_.shopId();
    request["shop_id"] = shopId ? Json(*shopId) : Json();
    const LoginResponse answer = co_await env_.login(std::move(request));
    // The shop sign-in answers an unknown account with an empty record.
    if (!answer.id) co_return Outcome::accountNotFound;
    limiter.recordSuccess();
    env_.saveUserLogin(answer);
    co_return Outcome::authenticated;
}
