#pragma once

#include <QString>

#include <optional>

#include "common/enums/edition_enums.h"
#include "common/json.h"

namespace QCoro {
template <typename T>
class Task;
}
class DeviceUtils;

// What the platform reports about the running program.
struct PackageInfo {
    QString appName;
    QString packageName;
    QString version;
    QString buildNumber;

    // The running program's record (name, package, version and build from the build).
    static PackageInfo current();
};

// Who this installation is: filled once by init at start-up; empty (with an empty device-info
// map) before that. Only the language changes during a run.
class AppInfo {
public:
    explicit AppInfo(Json deviceInfo = Json::object()) : deviceInfo(std::move(deviceInfo)) {}

    // Fills the fields from the package record and the device; never fails.
    QCoro::Task<void> init();
    QCoro::Task<void> init(DeviceUtils& device, PackageInfo package);

    std::optional<PackageInfo> packageInfo;
    AppType appType = AppType::fnb;
    std::optional<QString> deviceId;
    std::optional<QString> osVersion;
    std::optional<QString> deviceName;
    std::optional<QString> os;
    std::optional<QString> deviceModel;
    // The two-letter code of the interface language; set by the application state, not by init.
    std::optional<QString> languageCode;
    // "app_name", "package_name", "version_name", "version_code", "os_version", "device_id",
    // "device_name", "os", "device_model", all texts.
    Json deviceInfo;

    // The floating assistant button is never offered in this edition.
    bool showsAssistantButton() const { return false; }
};
