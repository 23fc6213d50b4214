#include "domain/login_use_case.h"

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/enums/edition_enums.h"
#include "common/services/app_info.h"
#include "common/session/session_ui.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "common/utils/parse_utils.h"
#include "data/app_preferences.h"
#include "data/entities/device/device.h"
#include "data/entities/device/device_log.h"
#include "data/entities/device/shop_device.h"
#include "data/entities/user/user.h"
#include "data/login/login_device_param.h"
#include "data/login/login_repository.h"
#include "data/pref_keys.h"
#include "data/store/box_notifier.h"
#include "domain/offline_sign_in.h"
#include "network/error_handler.h"
#include "network/http_headers.h"
#include "network/models/device_log_response.h"
#include "network/models/login_device_response.h"
#include "network/models/account_shops_response.h"
#include "network/models/login_response.h"
#include "network/models/login_system_response.h"
#include "network/models/user_role_response.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "network/sign_in_headers.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace {

// "Đã có lỗi xảy ra": the text callers show for a sign-in that cannot be stored.
const char* const kLoginErrorHasOccurred = "Đã có lỗi xảy ra";
// "Tài khoản sai chi nhánh": typed credentials of an account that does not work in this shop.
const char* const kLoginAccountWrongBranch = "Tài khoản sai chi nhánh";

// The failures after which the device sign-in may go on with what this installation stored: no
// connection, or the server failing on its side. A refusal is the server's answer and stands.
bool loginIsOfflineFailure(const ErrorHandler& error) {
    const qint64 code = error.failure.errorCode;
    return code == -6 || (code >= 500 && code <= 598);
}


QCoro::Task<std::optional<QString>> loginNoPushToken() {
    co_return std::nullopt;
}

QCoro::Task<void> loginStartForceLogout(QString source) {
    co_await CommonFunc::showErrorDialogAndForceLogout(std::move(source));
}

// Starts a task without waiting; its failure is only the preferences' to report.
template <class Task>
void loginDetach(Task task) {
    [](Task started) -> QCoro::Task<void> {
        try {
            co_await std::move(started);
        } catch (...) {
        }
    }(std::move(task));
}

bool loginMissing(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

}  // namespace

LoginUseCase::LoginUseCase(std::shared_ptr<LoginRepository> repository, Hooks hooks)
    : repository_(std::move(repository)), hooks_(std::move(hooks)) {}

LoginUseCase::~LoginUseCase() = default;

RestApiClient& LoginUseCase::client() const {
    return hooks_.client ? hooks_.client() : RestApiClient::instance();
}

std::optional<std::int64_t> LoginUseCase::storedShopId() const {
    return preferences().getInt(QString::fromLatin1(PrefKeys::kShopId));
}

AppPreferences& LoginUseCase::preferences() const {
    if (hooks_.preferences) return *hooks_.preferences;
    return *ServiceLocator::instance().get<AppPreferences>();
}

std::optional<LoginDeviceRecord> LoginUseCase::loginDevice() const {
    if (hooks_.loginDevice) return hooks_.loginDevice();
    const std::optional<Device> device = repository_->getLoginDevice();
    if (!device) return std::nullopt;
    return LoginDeviceRecord{device->shopId, device->deviceCode, device->deviceType};
}

QCoro::Task<std::optional<QString>> LoginUseCase::pushToken() const {
    if (!hooks_.pushToken) return loginNoPushToken();
    return hooks_.pushToken();
}

void LoginUseCase::forceLogout(const QString& source) const {
    if (hooks_.forceLogout) {
        hooks_.forceLogout(source);
    } else {
        loginDetach(loginStartForceLogout(source));
    }
}

bool LoginUseCase::isHostWithPort(const QString& text) {
    static const QRegularExpression host(QStringLiteral(
        "^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}"
        "[A-Za-z0-9])?)*(?::[0-9]{1,5})?$"));
    if (text.size() > 260 || !host.match(text).hasMatch()) return false;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) return true;
    const int port = text.mid(colon + 1).toInt();
    return port >= 1 && port <= 65535;
}

std::optional<AccountShopsResponse> LoginUseCase::chooseShop(
    const QList<AccountShopsResponse>& shops, const Json& request,
    const std::optional<LoginDeviceRecord>& loginDevice) {
    if (shops.isEmpty()) return std::nullopt;
    const std::optional<std::int64_t> loginType =
        request.is_object() && request.contains("login_type")
            ? ParseUtils::getInt(request["login_type"])
            : std::nullopt;
    if (loginType == 4 && request.contains("shop_id")) {
        const std::optional<std::int64_t> wanted = ParseUtils::getInt(request["shop_id"]);
        for (const AccountShopsResponse& shop : shops) {
            if (wanted && shop.shopId == wanted) return shop;
        }
    }
    if (shops.size() == 1) return shops.front();
    std::optional<AccountShopsResponse> chosen;
    for (const AccountShopsResponse& shop : shops) {
        if (shop.mainShopFlg == 1) {
            chosen = shop;
            break;
        }
    }
    if (loginDevice) {
        // The device belongs to one shop: its shop replaces the main shop, even with no match.
        chosen.reset();
        for (const AccountShopsResponse& shop : shops) {
            if (shop.shopId == loginDevice->shopId) {
                chosen = shop;
                break;
            }
        }
    }
    if (!chosen) chosen = shops.front();
    return chosen;
}

void LoginUseCase::setOfflineSignIn(std::shared_ptr<OfflineSignIn> offline) {
    offline_ = std::move(offline);
}

std::shared_ptr<OfflineSignIn> LoginUseCase::offlineSignIn() const {
    if (offline_) return offline_;
    try {
        return ServiceLocator::instance().getOrNull<OfflineSignIn>();
    } catch (const std::exception&) {
        // Registered without the data layer it reads (a process that never opened the store):
        // there is nothing to sign in against.
        return nullptr;
    }
}

QCoro::Task<UserLoginResult> LoginUseCase::userLogin(Json request) {
    std::exception_ptr failure;
    try {
        co_return co_await userLoginOnline(request);
    } catch (const ErrorHandler& error) {
        if (!OfflineSignIn::startsOffline(error.failure)) throw;
        failure = std::current_exception();
    }
    if (const std::shared_ptr<OfflineSignIn> offline = offlineSignIn()) {
        if (std::optional<UserLoginResult> result = offline->userLogin(request)) co_return *result;
    }
    std::rethrow_exception(failure);
}

QCoro::Task<LoginResponse> LoginUseCase::login(Json request) {
    std::exception_ptr failure;
    try {
        co_return co_await loginOnline(request);
    } catch (const ErrorHandler& error) {
        if (!OfflineSignIn::startsOffline(error.failure)) throw;
        failure = std::current_exception();
    }
    if (const std::shared_ptr<OfflineSignIn> offline = offlineSignIn()) {
        if (std::optional<LoginResponse> answer = offline->login(request)) co_return *answer;
    }
    std::rethrow_exception(failure);
}

QCoro::Task<UserLoginResult> LoginUseCase::userLoginOnline(Json request) {
    Json body = request.is_object() ? request : Json::object();
    body["app_type"] = kAppType;
    const LoginSystemResponse answer = co_await repository_->userLogin(body);

    UserLoginResult result;
    result.businessAreas = answer.businessAreas;
    result.shop = chooseShop(answer.accountShops.value_or(QList<AccountShopsResponse>{}), body,
                             loginDevice());
    if (!result.shop) co_return result;
    const AccountShopsResponse& shop = *result.shop;

    // Everything the session needs is checked before anything changes, so a short or hostile
    // answer leaves the previous session whole.
    if (!shop.shopId) throw LoginError("The sign-in answer names no shop id");
    if (!shop.accountId) throw LoginError("The sign-in answer names no account id");
    if (loginMissing(answer.accessToken)) throw LoginError("The sign-in answer has no access token");
    if (loginMissing(shop.apiDomain) || !isHostWithPort(*shop.apiDomain)) {
        throw LoginError("The sign-in answer names no usable API host");
    }
    if (loginMissing(shop.imageDomain)) throw LoginError("The sign-in answer names no image host");
    const QString v2Domain = shop.v2ApiDomain.value_or(QString());
    const QString wsAuthDomain =
        shop.v2ApiDomain ? v2Domain : shop.wsAuthApiDomain.value_or(QString());
    for (const QString& host : {v2Domain, wsAuthDomain}) {
        if (!host.isEmpty() && !isHostWithPort(host)) {
            throw LoginError("The sign-in answer names a host that is no host");
        }
    }

    RestApiClient& api = client();
    const HttpHeaders headers = signInHeaders(api.environment().deviceIdentity(), *answer.accessToken);
    api.setHeaders(ApiType::system, headers);
    api.setHeaders(ApiType::systemV2, headers);
    api.setBaseUrl(ApiType::system, QStringLiteral("https://") + *shop.apiDomain);
    if (!v2Domain.isEmpty()) api.setBaseUrl(ApiType::systemV2, QStringLiteral("https://") + v2Domain);

    const std::optional<std::int64_t> storedShop = storedShopId();
    result.shopChanged = !storedShop || *storedShop != *shop.shopId;

    AppPreferences& prefs = preferences();
    bool written = co_await prefs.setInt(QString::fromLatin1(PrefKeys::kShopId), *shop.shopId);
    written = written && co_await prefs.setInt(QString::fromLatin1(PrefKeys::kAccountId), *shop.accountId);
    written = written && co_await prefs.setString(QString::fromLatin1(PrefKeys::kAccessToken), *answer.accessToken);
    written = written && co_await prefs.setString(QString::fromLatin1(PrefKeys::kApiDomain), *shop.apiDomain);
    written = written && co_await prefs.setString(QString::fromLatin1(PrefKeys::kImageDomain), *shop.imageDomain);
    written = written && co_await prefs.setString(QString::fromLatin1(PrefKeys::kWsAuthDomain), wsAuthDomain);
    written = written && co_await prefs.setString(QString::fromLatin1(PrefKeys::kApiDomainV2), v2Domain);
    if (!written) throw LoginError("The session could not be kept in the preferences");
    loginDetach(prefs.clearLoginLocalData());
    co_return result;
}

QCoro::Task<LoginResponse> LoginUseCase::loginOnline(Json request) {
    if (!request.is_object()) request = Json::object();
    const std::optional<LoginDeviceRecord> device = loginDevice();
    const std::optional<QString> token = co_await pushToken();
    RestApiClient& api = client();
    const DeviceIdentity identity = api.environment().deviceIdentity();
    request["push_id"] = token ? Json(token->toStdString()) : Json();
    request["device_id"] = identity.deviceId.toStdString();
    request["device_type"] = device ? Json(device->deviceType) : Json();
    request["build_version"] = identity.versionName.toStdString();
    request["device_name"] = identity.deviceName.toStdString();
    request["os_version"] = identity.osVersion.toStdString();
    request["app_type"] = kAppType;
    request["langcode"] = api.environment().languageCode().value_or(QStringLiteral("en")).toStdString();
    request["device_code"] = device ? Json(device->deviceCode.toStdString()) : Json();
    LoginResponse answer = co_await repository_->login(request);
    loginDetach(preferences().clearLoginLocalData());
    if (const std::shared_ptr<OfflineSignIn> offline = offlineSignIn()) offline->onlineSignedIn();
    co_return answer;
}

int64_t LoginUseCase::saveUserLogin(const LoginResponse& response,
                                    std::optional<std::int64_t> businessAreas,
                                    QStringList permissionKeys) {
    const std::int64_t now =
        hooks_.nowMs ? hooks_.nowMs() : QDateTime::currentMSecsSinceEpoch();
    User user = UserMapper::mapToEntity(response, businessAreas, now);
    user.permissionKeys = std::move(permissionKeys);
    if (user.accountId < 1) {
        forceLogout(QStringLiteral("saveUserLogin"));
        throw LoginError(kLoginErrorHasOccurred);
    }
    if (hooks_.publishUser) {
        hooks_.publishUser(user);
    } else {
        UserManager::instance().setUser(std::make_shared<const SignedInUser>(user));
    }
    return repository_->saveUser(user);
}

int64_t LoginUseCase::saveUser(const User& user) {
    if (user.accountId < 1) {
        forceLogout(QStringLiteral("saveUser"));
        throw LoginError(kLoginErrorHasOccurred);
    }
    return repository_->saveUser(user);
}

std::optional<User> LoginUseCase::getUser() {
    return repository_->getUser();
}

void LoginUseCase::clearUser() {
    repository_->clearUser();
}

void LoginUseCase::forgetStoredToken() {
    repository_->forgetToken();
}

QCoro::Task<bool> LoginUseCase::checkLoginSessionEnded() {
    const std::optional<LoginDeviceRecord> device = loginDevice();
    if (!device) co_return false;
    try {
        AppPreferences& prefs = preferences();
        const QString host = prefs.getString(QString::fromLatin1(PrefKeys::kWsAuthDomain)).value_or(QString());
        const std::optional<QString> token = prefs.getString(QString::fromLatin1(PrefKeys::kAccessToken));
        if (!isHostWithPort(host) || loginMissing(token)) co_return false;
        RestApiClient& api = client();
        api.setBaseUrl(ApiType::custom, QStringLiteral("https://") + host);
        // The custom family is shared: the token goes with this one request, never into the
        // family's header set where the next caller would send it on.
        HttpHeaders headers;
        headers.set(QStringLiteral("Authorization"), (QStringLiteral("Bearer ") + *token).toStdString());
        Json body = Json::object();
        body["device_code"] = device->deviceCode.toStdString();
        body["device_id"] = api.environment().deviceIdentity().deviceId.toStdString();
        const std::optional<std::int64_t> shopId = storedShopId();
        body["shop_id"] = shopId ? Json(*shopId) : Json();
        co_return co_await repository_->checkLastDeviceUsed(std::move(body), std::move(headers));
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> LoginUseCase::logout() {
    Json body = Json::object();
    body["device_code"] = "";
    body["device_id"] = client().environment().deviceIdentity().deviceId.toStdString();
    body["app_type"] = kAppType;
    co_return co_await repository_->logout(std::move(body)) == 0;
}

QCoro::Task<QStringList> LoginUseCase::getUserPermissionKeys() {
    const std::optional<std::int64_t> shopId = storedShopId();
    Json query = Json::object();
    query["shop_id"] = shopId ? Json(*shopId) : Json();
    QList<UserRoleResponse> roles;
    std::optional<QStringList> keptKeys;
    try {
        roles = co_await repository_->getUserPermission(std::move(query));
    } catch (const ErrorHandler& error) {
        // Signed in offline: the keys of the account's last online session stand until the
        // replay, rather than a session without any permission.
        if (!OfflineSignIn::startsOffline(error.failure) ||
            preferences().getBool(QString::fromLatin1(PrefKeys::kIsLoginLocal)) != true) {
            throw;
        }
        const std::optional<User> stored = repository_->getUser();
        const std::optional<std::int64_t> account =
            preferences().getInt(QString::fromLatin1(PrefKeys::kAccountId));
        if (!stored || !account || stored->accountId != *account) throw;
        keptKeys = stored->permissionKeys.value_or(QStringList{});
    }
    if (keptKeys) co_return *keptKeys;
    for (const UserRoleResponse& entry : roles) {
        if (!shopId || entry.shopId != shopId) continue;
        if (!entry.role || !entry.role->permissionKeys) co_return QStringList{};
        co_return QStringList(*entry.role->permissionKeys);
    }
    co_return QStringList{};
}

QCoro::Task<void> LoginUseCase::syncPermission() {
    auto current = [this]() -> std::optional<User> {
        if (hooks_.currentUser) return hooks_.currentUser();
        const auto held = UserManager::instance().userAs<SignedInUser>();
        return held ? std::optional<User>(held->user()) : std::nullopt;
    };
    // Nobody signed in (a sync left running past a sign-out): there is no account to give the
    // keys to, and no session to end.
    std::optional<User> before = current();
    if (!before || before->accountId < 1) co_return;
    const QStringList keys = co_await getUserPermissionKeys();
    std::optional<User> user = current();
    if (!user || user->accountId < 1) co_return;
    user->permissionKeys = keys;
    if (hooks_.publishUser) {
        hooks_.publishUser(*user);
    } else {
        UserManager::instance().setUser(std::make_shared<const SignedInUser>(*user));
    }
    saveUser(*user);
}

QCoro::Task<void> LoginUseCase::updatePushId() {
    const std::optional<QString> token = co_await pushToken();
    if (!token || token->isEmpty()) co_return;
    const std::optional<LoginDeviceRecord> device = loginDevice();
    if (!device) co_return;
    Json body = Json::object();
    body["device_id"] = client().environment().deviceIdentity().deviceId.toStdString();
    body["push_id"] = token->toStdString();
    body["device_type"] = device->deviceType;
    body["app_type"] = kAppType;
    const std::optional<std::int64_t> shopId = storedShopId();
    body["shop_id"] = shopId ? Json(*shopId) : Json();
    co_await repository_->updatePushId(std::move(body));
}

QCoro::Task<void> LoginUseCase::forgotPassword(QString email) {
    Json body = Json::object();
    body["email"] = email.toStdString();
    co_await repository_->forgotPassword(std::move(body));
}

QCoro::Task<bool> LoginUseCase::getRequireLogoutFlag() {
    AppPreferences& prefs = preferences();
    co_await prefs.reload();
    co_return prefs.getBool(QString::fromLatin1(PrefKeys::kRequireLogoutFlag)).value_or(false);
}

void LoginUseCase::setRequireLogoutFlag() {
    loginDetach(preferences().setBool(QString::fromLatin1(PrefKeys::kRequireLogoutFlag), true));
}

bool LoginUseCase::isAllowLoginDevice(AppType edition, std::int64_t deviceType) {
    switch (edition) {
        case AppType::fnb:
            return deviceType == 0 || deviceType == 1 || deviceType == 2;
        case AppType::kds:
            return deviceType == 4;
        case AppType::admin:
        case AppType::invoice:
        case AppType::kiosk:
        case AppType::retail:
        case AppType::spa:
            return deviceType == 0;
    }
    return false;
}

bool LoginUseCase::isAllowLoginDevice(std::int64_t deviceType) const {
    AppType edition = AppType::fnb;
    if (hooks_.edition) {
        edition = hooks_.edition();
    } else if (const auto info = ServiceLocator::instance().getOrNull<AppInfo>()) {
        edition = info->appType;
    }
    return isAllowLoginDevice(edition, deviceType);
}

QCoro::Task<bool> LoginUseCase::deviceLogin(LoginDeviceParam param) {
    const QString thisDevice = client().environment().deviceIdentity().deviceId;
    std::optional<LoginDeviceResponse> answer;
    std::exception_ptr offlineFailure;
    try {
        answer = co_await repository_->deviceLogin(param.toMap(thisDevice));
    } catch (const ErrorHandler& error) {
        if (!loginIsOfflineFailure(error)) throw;
        offlineFailure = std::current_exception();
    }
    if (!answer) {
        // The shop's line or server is down: the stored shop devices stand in for the server,
        // and a code they do not know keeps the server's failure.
        if (deviceLoginOffline(param)) co_return true;
        std::rethrow_exception(offlineFailure);
    }
    if (!isAllowLoginDevice(answer->deviceType.value_or(-1))) co_return false;
    saveLoginDevice(DeviceMapper::mapToEntity(*answer));
    co_return true;
}

bool LoginUseCase::deviceLoginOffline(const LoginDeviceParam& param) {
    const QString code = param.deviceCode.trimmed();
    if (code.isEmpty()) return false;
    // Codes are typed by hand on a keyboard that may be in capitals; the stored code is found
    // whatever its letter case.
    const std::optional<ShopDevice> shopDevice = repository_->findShopDeviceByCode(code);
    if (!shopDevice || !isAllowLoginDevice(shopDevice->deviceType)) return false;
    loginDetach(preferences().setBool(QString::fromLatin1(PrefKeys::kIsLoginLocal), true));
    saveLoginDevice(Device::fromShopDevice(*shopDevice), false);
    return true;
}

QCoro::Task<void> LoginUseCase::deviceLoginAuthen(ShopDevice chosen) {
    showLoading();
    std::optional<LoginDeviceResponse> answer;
    std::exception_ptr failure;
    bool offline = false;
    try {
        const std::optional<QString> token = co_await pushToken();
        const LoginDeviceParam param(chosen.deviceCode, token);
        const QString thisDevice = client().environment().deviceIdentity().deviceId;
        answer = co_await repository_->deviceLoginAuthen(param.toMap(thisDevice));
    } catch (const ErrorHandler& error) {
        failure = std::current_exception();
        offline = loginIsOfflineFailure(error);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        if (answer) {
            saveLoginDevice(DeviceMapper::mapToEntity(*answer));
        } else if (offline) {
            // Unreachable: the chosen device's own data stands in until the next online sign-in.
            loginDetach(preferences().setBool(QString::fromLatin1(PrefKeys::kIsLoginLocal), true));
            saveLoginDevice(Device::fromShopDevice(chosen), false);
        } else {
            // Refused by the server (or failed before asking it): the device is not this
            // installation's to use, so nothing is stored.
            std::rethrow_exception(failure);
        }
    } catch (...) {
        closeLoading();
        throw;
    }
    closeLoading();
}

void LoginUseCase::saveLoginDevice(Device device, bool clearLocalData) {
    device.isLoginDevice = true;
    repository_->replaceLoginDevice(device);
    scheduleAutoSignOutRefresh();
    if (clearLocalData) loginDetach(preferences().clearLoginLocalData());
    if (device.deviceType == 0) resetOrderCodePool(device);
}

void LoginUseCase::resetOrderCodePool(const Device& device) {
    if (!hooks_.orderCodePool) return;
    LoginOrderCodePool& pool = *hooks_.orderCodePool;
    const Json settings = device.orderCodeSettingMap();
    const std::int64_t totalOrder =
        std::max<std::int64_t>(0, settings.contains("total_order")
                                      ? ParseUtils::getInt(settings["total_order"]).value_or(0)
                                      : 0);
    const QString expireDate = settings.contains("expire_date")
                                   ? ParseUtils::getString(settings["expire_date"]).value_or(QString())
                                   : QString();
    const std::optional<QString> resetDate =
        expireDate.isEmpty() ? std::nullopt : std::optional<QString>(expireDate);
    // Signing in again within the same reset period must not hand out a code twice: the pool
    // keeps its reserved codes and the larger of the two counters. A new period starts afresh.
    if (const std::optional<LoginOrderCodePool::State> stored = pool.state()) {
        const std::optional<QString> storedDate =
            stored->lastResetDate && !stored->lastResetDate->isEmpty() ? stored->lastResetDate
                                                                       : std::nullopt;
        if (storedDate == resetDate) {
            pool.setCurrentOrderCode(std::max(stored->currentOrderCode, totalOrder), resetDate);
            return;
        }
    }
    pool.clearData();
    pool.setCurrentOrderCode(totalOrder, resetDate);
}

std::optional<Device> LoginUseCase::getLoginDevice() {
    return repository_->getLoginDevice();
}

std::optional<Device> LoginUseCase::getMasterDevice() {
    return repository_->getMasterDevice();
}

void LoginUseCase::saveDevice(const Device& device) {
    repository_->saveDevice(device);
    scheduleAutoSignOutRefresh();
}

void LoginUseCase::scheduleAutoSignOutRefresh() {
    if (!hooks_.refreshAutoSignOut) return;
    // A second later, so that a writer that replaces a flagged row in two steps has finished
    // and the refresh reads the device that stays.
    std::function<void()> refresh = hooks_.refreshAutoSignOut;
    Clock::instance().singleShot(std::chrono::seconds(1), repository_->deviceChanges(),
                                 [refresh] {
                                     try {
                                         refresh();
                                     } catch (const std::exception& e) {
                                         qWarning("Uncaught exception: %s", e.what());
                                     }
                                 });
}

void LoginUseCase::clearLoginDevice() {
    repository_->clearLoginDevice();
}

void LoginUseCase::clearMasterDevice() {
    repository_->clearMasterDevice();
}

void LoginUseCase::clearDevice() {
    repository_->clearDevice();
}

std::unique_ptr<QObject> LoginUseCase::watchLoginDevice(
    std::function<void(const std::optional<Device>&)> listener) {
    auto watch = std::make_unique<QObject>();
    std::shared_ptr<LoginRepository> repository = repository_;
    QObject::connect(repository->deviceChanges(), &store::BoxNotifier::changed, watch.get(),
                     [repository, listener] { listener(repository->getLoginDevice()); });
    listener(repository->getLoginDevice());
    return watch;
}

QCoro::Task<std::pair<bool, QString>> LoginUseCase::confirmAuthen(Json request) {
    // Built before the await: g++ 12 destroys a conditional's temporary twice across a
    // suspension when the request fails.
    Json body = Json::object();
    if (request.is_object()) body = std::move(request);
    const LoginSystemResponse answer = co_await repository_->confirmAuthen(std::move(body));
    const QString wrongBranch = QString::fromUtf8(kLoginAccountWrongBranch);
    if (!answer.accountShops || answer.accountShops->isEmpty()) co_return std::pair{false, wrongBranch};
    const std::optional<std::int64_t> shopId = storedShopId();
    for (const AccountShopsResponse& shop : *answer.accountShops) {
        if (shopId && shop.shopId == shopId) co_return std::pair{true, QString()};
    }
    co_return std::pair{false, wrongBranch};
}

QCoro::Task<QList<DeviceLog>> LoginUseCase::getLoginDeviceHistory() {
    Json body = Json::object();
    body["device_id"] = client().environment().deviceIdentity().deviceId.toStdString();
    const QList<DeviceLogResponse> entries = co_await repository_->getLoginDeviceHistory(std::move(body));
    QList<DeviceLog> logs;
    logs.reserve(entries.size());
    for (const DeviceLogResponse& entry : entries) logs << DeviceLog::fromResponse(entry);
    co_return logs;
}

void LoginUseCase::showLoading() const {
    if (hooks_.showLoading) {
        hooks_.showLoading();
    } else if (const std::shared_ptr<SessionUi> ui = SessionUi::current()) {
        ui->showLoading(ui->currentContext());
    }
}

void LoginUseCase::closeLoading() const {
    if (hooks_.closeLoading) {
        hooks_.closeLoading();
    } else if (const std::shared_ptr<SessionUi> ui = SessionUi::current()) {
        ui->closeLoading();
    }
}
