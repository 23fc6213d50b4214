#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include "common/completer.h"
#include "common/di/common_config.h"
#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/camera_capability_service.h"
#include "common/services/code_push_helper.h"
#include "common/services/device_utils.h"
#include "common/services/intent_utils.h"
#include "common/services/logo_manager.h"
#include "common/telemetry/telemetry_manager.h"
#include "sync_wait.h"

TEST(CameraCapabilityService, OneSharedProbeAndFailureMeansNoCamera) {
    int probes = 0;
    Completer<int> listing;
    CameraCapabilityService service([&]() -> QCoro::Task<int> {
        ++probes;
        co_return co_await listing.future();
    });
    std::vector<bool> answers;
    auto ask = [](CameraCapabilityService& s, std::vector<bool>& out) -> QCoro::Task<void> {
        out.push_back(co_await s.hasCamera());
    };
    auto a = ask(service, answers);
    auto b = ask(service, answers);
    listing.complete(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(syncWait(service.hasCamera()));
    EXPECT_EQ(probes, 1);

    int failing = 0;
    CameraCapabilityService broken([&]() -> QCoro::Task<int> {
        ++failing;
        throw std::runtime_error("no backend");
        co_return 0;
    });
    EXPECT_FALSE(syncWait(broken.hasCamera()));
    EXPECT_FALSE(syncWait(broken.hasCamera()));
    EXPECT_EQ(failing, 1);
}

TEST(LogoManager, LoadsOnceAndReloadsWhenTheFileArrives) {
    QTemporaryDir dir;
    LogoManager logo(dir.path());
    EXPECT_EQ(logo.logoPath(), dir.path() + "/shop_logo.png");
    syncWait(logo.preloadLogo());
    EXPECT_FALSE(logo.logoBytes().has_value());

    QFile file(logo.logoPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PNGDATA");
    file.close();
    syncWait(logo.reloadLogo());
    EXPECT_EQ(logo.logoBytes(), QByteArray("PNGDATA"));
    const int loads = logo.loadCount();
    syncWait(logo.preloadLogo());
    syncWait(logo.preloadLogo());
    EXPECT_EQ(logo.loadCount(), loads);  // loaded: no further reads
}

TEST(IntentUtils, OpensOnlyWhatItShould) {
    std::vector<QUrl> opened;
    IntentUtils::setLauncher([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(syncWait(IntentUtils::openBrowserURL("https://zentil.example/help?a=1")));
    EXPECT_FALSE(syncWait(IntentUtils::openBrowserURL("not a uri at all %%")));
    EXPECT_FALSE(syncWait(IntentUtils::openBrowserURL("file:///etc/passwd")));
    EXPECT_TRUE(syncWait(IntentUtils::callPhone("+84 900 000 000")));
    EXPECT_FALSE(syncWait(IntentUtils::callPhone("123; rm -rf /")));
    EXPECT_TRUE(syncWait(IntentUtils::openAppByScheme("zalo")));
    EXPECT_FALSE(syncWait(IntentUtils::openAppByScheme("bad scheme")));
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[1].toString(), "tel:+84 900 000 000");
    EXPECT_EQ(opened[2].toString(), "zalo:");

    IntentUtils::setLauncher([](const QUrl&) -> bool { throw std::runtime_error("no handler"); });
    EXPECT_FALSE(syncWait(IntentUtils::callPhone("0900000000")));
    IntentUtils::setLauncher({});
}

TEST(CodePushHelper, ReportsUnavailableAndRestartsWithoutAShell) {
    CodePushHelper helper;
    EXPECT_FALSE(helper.isUpdaterAvailable());
    syncWait(helper.checkForUpdates());
    EXPECT_EQ(syncWait(helper.currentPatchNumber()), std::nullopt);

    QString started;
    int exitCode = -1;
    helper.setProcessHooks([&](const QString& program, const QStringList&) {
        started = program;
        return false;
    }, [&](int code) { exitCode = code; });
    syncWait(helper.restartWindowsApp());
    EXPECT_EQ(started, QCoreApplication::applicationFilePath());
    EXPECT_EQ(exitCode, -1);  // not started: keep running
    helper.setProcessHooks([](const QString&, const QStringList&) { return true; },
                           [&](int code) { exitCode = code; });
    syncWait(helper.restartWindowsApp());
    EXPECT_EQ(exitCode, 0);
}

TEST(CommonConfig, RegistersFillsIdentityAndDoesNotWaitForTheCamera) {
    ServiceLocator locator;
    DeviceUtils device;
    device.setRecordReader([] { return std::optional<DeviceRecord>(DeviceRecord{"id-1", "PC", "11"}); });
    Completer<int> cameras;  // never answers during the test
    CameraCapabilityService camera([&]() -> QCoro::Task<int> { co_return co_await cameras.future(); });

    // Before init, the identity is there but empty.
    configureCommonInjection(locator);
    EXPECT_TRUE(locator.get<AppInfo>()->deviceInfo.empty());
    locator.reset();

    CommonConfig config(locator, device, camera);
    syncWait(config.init());
    EXPECT_EQ(locator.get<AppInfo>()->deviceId, "id-1");
    EXPECT_EQ(locator.get<AppInfo>()->deviceInfo["device_name"], "PC");
    EXPECT_NE(std::dynamic_pointer_cast<TelemetryManager>(locator.get<ITelemetryManager>()), nullptr);
    EXPECT_NO_THROW(syncWait(config.init()));  // a second run keeps the registrations
    cameras.complete(0);
    EXPECT_FALSE(syncWait(camera.hasCamera()));
}
