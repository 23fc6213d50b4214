#include "services/auth/staff_re_authentication.h"

#include <QCoro/QCoroTask>

#include "common/crypto/crypto_utils.h"
#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/log_utils.h"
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

}  // namespace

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
    return env;
}

StaffReAuthentication::StaffReAuthentication(Environment environment)
    : env_(std::move(environment)) {}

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
        const User current = env_.currentUser();
        if (accountId != current.accountId) {
            env_.switchUser(current.copyWith(accountId, staff->address, staff->email,
                                             staff->fullName, staff->phone, std::nullopt,
                                             staff->token));
        }
        co_return Outcome::authenticated;
    }

    // The server's message is not shown: the page has its own text for a refusal.
    Json confirmRequest = buildUserParam(c);
    const std::pair<bool, QString> confirmed = co_await env_.confirmAuthen(std::move(confirmRequest));
    if (!confirmed.first) co_return Outcome::wrongBranch;

    Json request = Json::object();
    if (c.loginType == LoginType::account) {
        request["user"] = c.userName.toStdString();
        request["pass"] = c.password.toStdString();
    }
    const std::optional<std::int64_t> shopId = env_.shopId();
    request["shop_id"] = shopId ? Json(*shopId) : Json();
    const LoginResponse answer = co_await env_.login(std::move(request));
    // The shop sign-in answers an unknown account with an empty record.
    if (!answer.id) co_return Outcome::accountNotFound;
    env_.saveUserLogin(answer);
    co_return Outcome::authenticated;
}
