#include "network/network_environment.h"

#include <QDebug>
#include <QNetworkInformation>

#include <QCoro/QCoroTask>

#include <mutex>

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/session_preferences.h"
#include "common/utils/parse_utils.h"
#include "network/network_log_entries.h"
#include "resources/s.h"

namespace {

std::shared_ptr<NetworkEnvironment>& networkEnvironmentSlot() {
    static std::shared_ptr<NetworkEnvironment> environment = std::make_shared<NetworkEnvironment>();
    return environment;
}

std::shared_ptr<AppInfo> networkEnvironmentAppInfo() {
    return ServiceLocator::instance().getOrNull<AppInfo>();
}

// The failure texts by key, read from the current language's table.
using NetworkTextGetter = QString (S::*)() const;
struct NetworkTextEntry {
    const char* key;
    NetworkTextGetter getter;
};
constexpr NetworkTextEntry kNetworkTexts[] = {
    {"success", &S::success},
    {"noContent", &S::noContent},
    {"badRequest", &S::badRequest},
    {"forbiden", &S::forbiden},
    {"unautorised", &S::unautorised},
    {"notFound", &S::notFound},
    {"internalServerError", &S::internalServerError},
    {"connectTimeout", &S::connectTimeout},
    {"cancel", &S::cancel},
    {"receiveTimeout", &S::receiveTimeout},
    {"sendTimeOut", &S::sendTimeOut},
    {"cacheError", &S::cacheError},
    {"noInternetConnection", &S::noInternetConnection},
    {"errorDefault", &S::errorDefault},
    {"pagingOverloadError", &S::pagingOverloadError},
};

}  // namespace

NetworkEnvironment::~NetworkEnvironment() = default;

NetworkEnvironment& NetworkEnvironment::current() {
    return *networkEnvironmentSlot();
}

std::shared_ptr<NetworkEnvironment> NetworkEnvironment::currentShared() {
    return networkEnvironmentSlot();
}

void NetworkEnvironment::setCurrent(std::shared_ptr<NetworkEnvironment> environment) {
    networkEnvironmentSlot() =
        environment ? std::move(environment) : std::make_shared<NetworkEnvironment>();
}

QDateTime NetworkEnvironment::now() const {
    return Clock::instance().now();
}

qint64 NetworkEnvironment::monotonicMs() const {
    return Clock::instance().monotonicMs();
}

QCoro::Task<void> NetworkEnvironment::sleep(std::chrono::milliseconds delay) {
    co_await Clock::instance().sleep(delay);
}

DeviceIdentity NetworkEnvironment::deviceIdentity() const {
    DeviceIdentity identity;
    if (const auto info = networkEnvironmentAppInfo()) {
        identity.deviceId = info->deviceId.value_or(QString());
        identity.deviceName = info->deviceName.value_or(QString());
        identity.osVersion = info->osVersion.value_or(QString());
        identity.versionName = info->packageInfo ? info->packageInfo->version : QString();
    }
    return identity;
}

std::optional<QString> NetworkEnvironment::languageCode() const {
    const auto info = networkEnvironmentAppInfo();
    return info ? info->languageCode : std::nullopt;
}

std::optional<QString> NetworkEnvironment::preferenceString(const QString& key) const {
    const auto preferences = SessionPreferences::current();
    return preferences ? preferences->getString(key) : std::nullopt;
}

Json NetworkEnvironment::preferenceMap(const QString& key) const {
    const std::optional<QString> text = preferenceString(key);
    if (!text) return Json();
    return ParseUtils::getMap(Json(text->toStdString())).value_or(Json());
}

std::optional<LoginLocalDto> NetworkEnvironment::loginLocalData() const {
    return CommonFunc::getLoginLocalData();
}

QCoro::Task<void> NetworkEnvironment::clearLoginLocalData() {
    if (const auto preferences = SessionPreferences::current()) {
        co_await preferences->clearLoginLocalData();
    }
}

// The sign-ins live in the data layer, above this module: the application's environment
// subclass reaches them.
QCoro::Task<bool> NetworkEnvironment::userLogin(Json) {
    qWarning("network: the account sign-in is not wired to the network environment");
    co_return false;
}

QCoro::Task<bool> NetworkEnvironment::shopLogin(Json) {
    qWarning("network: the shop sign-in is not wired to the network environment");
    co_return false;
}

void NetworkEnvironment::startLogout() {
    CommonFunc::LogoutOptions options;
    options.ignoreCallApi = true;
    runGuarded(CommonFunc::logout(options), "sign-out after an authorization failure");
}

void NetworkEnvironment::setCurrentEnvironment(AppEnvironment environment) {
    CommonValue::setCurrentEnvironment(environment);
}

AppEnvironment NetworkEnvironment::currentEnvironment() const {
    return CommonValue::currentEnvironment();
}

QCoro::Task<std::vector<ConnectionKind>> NetworkEnvironment::checkConnectivity() {
    // Qt's network information where the platform offers it; without it the computer counts as
    // connected and the request itself reports what goes wrong.
    static std::once_flag loaded;
    std::call_once(loaded, [] { QNetworkInformation::loadDefaultBackend(); });
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info) co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected) {
        co_return std::vector<ConnectionKind>{ConnectionKind::none};
    }
    switch (info->transportMedium()) {
        case QNetworkInformation::TransportMedium::WiFi:
            co_return std::vector<ConnectionKind>{ConnectionKind::wifi};
        case QNetworkInformation::TransportMedium::Cellular:
            co_return std::vector<ConnectionKind>{ConnectionKind::mobile};
        case QNetworkInformation::TransportMedium::Bluetooth:
            co_return std::vector<ConnectionKind>{ConnectionKind::bluetooth};
        default:
            co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }
}

void NetworkEnvironment::logError(const QString& message, std::exception_ptr) {
    LogOptions options;
    options.pushSentry = true;
    options.show = false;
    LogUtils::error(message, QString(), options);
}

// The developer console belongs to a later module; the application's environment subclass
// reports it and writes to it.
bool NetworkEnvironment::networkLogListening() const {
    return false;
}

void NetworkEnvironment::logNetwork(const NetworkRequestLogConsoleEntry&,
                                    const NetworkResponseLogConsoleEntry&) {}

QString NetworkEnvironment::text(const char* key, const QString& vietnameseDefault) const {
    try {
        const S texts = S::current();
        for (const NetworkTextEntry& entry : kNetworkTexts) {
            if (qstrcmp(entry.key, key) == 0) return (texts.*entry.getter)();
        }
    } catch (const TextsNotLoaded&) {
        // Before the first language load: the Vietnamese default.
    }
    return vietnameseDefault;
}
