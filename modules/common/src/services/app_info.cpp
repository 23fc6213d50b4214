#include "common/services/app_info.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include "common/services/device_utils.h"
#include "common_build_info.h"

PackageInfo PackageInfo::current() {
    return {QStringLiteral(ZENTIL_COMMON_APP_NAME), QStringLiteral("zentil_fnb"),
            QStringLiteral(ZENTIL_COMMON_VERSION_NAME), QStringLiteral(ZENTIL_COMMON_BUILD_NUMBER)};
}

namespace {
std::string appInfoText(const std::optional<QString>& value) {
    return value.value_or(QString()).toStdString();
}
}  // namespace

QCoro::Task<void> AppInfo::init() { co_await init(DeviceUtils::instance(), PackageInfo::current()); }

QCoro::Task<void> AppInfo::init(DeviceUtils& device, PackageInfo package) {
    packageInfo = package;
    deviceId = co_await device.getDeviceId();
    const std::array<QString, 4> info = co_await device.getDeviceInfo();
    deviceModel = info[0];
    os = info[1];
    deviceName = info[2];
    osVersion = info[3];
    appType = AppType::fnb;

    Json map = Json::object();
    map["app_name"] = package.appName.toStdString();
    map["package_name"] = package.packageName.toStdString();
    map["version_name"] = package.version.toStdString();
    map["version_code"] = package.buildNumber.toStdString();
    map["os_version"] = appInfoText(osVersion);
    map["device_id"] = appInfoText(deviceId);
    map["device_name"] = appInfoText(deviceName);
    map["os"] = appInfoText(os);
    map["device_model"] = appInfoText(deviceModel);
    deviceInfo = std::move(map);
}
