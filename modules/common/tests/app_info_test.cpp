#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include "common/services/app_environment.h"
#include "common/services/app_info.h"
#include "common/services/device_utils.h"
#include "sync_wait.h"

namespace {
// A preference file that outlives the DeviceUtils objects (one per start of the program).
struct AppInfoTestPrefs {
    QString path;
    bool writable = true;

    DeviceUtils::IdStore store() {
        return {[this]() -> std::optional<QString> {
                    QFile f(path);
                    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
                    return QString::fromUtf8(f.readAll());
                },
                [this](const QString& id) -> QCoro::Task<bool> {
                    if (!writable) co_return false;
                    QFile f(path);
                    co_return f.open(QIODevice::WriteOnly) && f.write(id.toUtf8()) > 0;
                }};
    }
};

DeviceUtils appInfoTestDevice(AppInfoTestPrefs& prefs, QString machineId) {
    DeviceUtils device;
    device.setRecordReader([machineId] {
        return std::optional<DeviceRecord>(DeviceRecord{machineId, "COUNTER-1", "23H2"});
    });
    device.setIdStore(prefs.store());
    return device;
}
}  // namespace

TEST(DeviceUtils, GeneratedIdSurvivesRestartsWhenTheMachineHasNone) {
    QTemporaryDir dir;
    AppInfoTestPrefs prefs{dir.filePath("generatedDeviceId")};
    QString first;
    {
        DeviceUtils start1 = appInfoTestDevice(prefs, QString());
        first = syncWait(start1.getDeviceId());
    }
    EXPECT_EQ(first.size(), 36);
    DeviceUtils start2 = appInfoTestDevice(prefs, QString());
    EXPECT_EQ(syncWait(start2.getDeviceId()), first);

    // The machine's own identifier wins when there is one.
    DeviceUtils withMachineId = appInfoTestDevice(prefs, QStringLiteral("machine-1"));
    EXPECT_EQ(syncWait(withMachineId.getDeviceId()), "machine-1");
}

TEST(DeviceUtils, UnwritablePreferencesOrFailingRecordGiveAFreshIdEachTime) {
    QTemporaryDir dir;
    AppInfoTestPrefs prefs{dir.filePath("generatedDeviceId"), false};
    DeviceUtils device = appInfoTestDevice(prefs, QString());
    const QString a = syncWait(device.getDeviceId());
    const QString b = syncWait(device.getDeviceId());
    EXPECT_NE(a, b);

    DeviceUtils failing;
    failing.setRecordReader([]() -> std::optional<DeviceRecord> { throw std::runtime_error("no WMI"); });
    EXPECT_EQ(syncWait(failing.getDeviceId()).size(), 36);
    const auto info = syncWait(failing.getDeviceInfo());
    EXPECT_EQ(info[1], "Windows");
    EXPECT_EQ(info[0], "");
}

TEST(DeviceUtils, SystemRecordIsStableAndDoesNotHandOutTheRawMachineId) {
    const auto a = DeviceUtils::systemRecord();
    const auto b = DeviceUtils::systemRecord();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->deviceId, b->deviceId);
    if (!QSysInfo::machineUniqueId().isEmpty()) {
        EXPECT_EQ(a->deviceId.size(), 36);
        EXPECT_FALSE(a->deviceId.contains(QString::fromLatin1(QSysInfo::machineUniqueId())));
    }
}

TEST(AppInfo, InitFillsTheNineKeyDeviceMapInOrder) {
    AppInfo info;
    EXPECT_TRUE(info.deviceInfo.is_object());
    EXPECT_TRUE(info.deviceInfo.empty());  // empty, not a map of empty texts

    QTemporaryDir dir;
    AppInfoTestPrefs prefs{dir.filePath("id")};
    DeviceUtils device = appInfoTestDevice(prefs, QStringLiteral("machine-1"));
    syncWait(info.init(device, PackageInfo{"ZentilFnB", "zentil_fnb", "26.9.0", "774"}));
    EXPECT_EQ(info.deviceInfo.dump(),
              R"({"app_name":"ZentilFnB","package_name":"zentil_fnb","version_name":"26.9.0",)"
              R"("version_code":"774","os_version":"23H2","device_id":"machine-1",)"
              R"("device_name":"COUNTER-1","os":"Windows","device_model":"COUNTER-1"})");
    EXPECT_EQ(info.appType, AppType::fnb);
    EXPECT_FALSE(info.languageCode.has_value());
}

TEST(CommonValue, EnvironmentListenerRunsOnlyOnAChange) {
    std::vector<std::pair<AppEnvironment, AppEnvironment>> calls;
    CommonValue::setOnEnvironmentChanged([&](AppEnvironment o, AppEnvironment n) { calls.push_back({o, n}); });
    ASSERT_EQ(CommonValue::currentEnvironment(), AppEnvironment::production);
    CommonValue::setCurrentEnvironment(AppEnvironment::production);
    EXPECT_TRUE(calls.empty());
    CommonValue::setCurrentEnvironment(AppEnvironment::dev);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(AppEnvironment::production, AppEnvironment::dev));
    CommonValue::setOnEnvironmentChanged({});
    CommonValue::setCurrentEnvironment(AppEnvironment::production);
    EXPECT_EQ(appEnvironmentText(AppEnvironment::preRelease), "AppEnvironment.preRelease");

}
