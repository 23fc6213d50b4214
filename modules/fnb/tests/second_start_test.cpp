#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/app_links/app_link_helper.h"
#include "common/app_links/app_link_service.h"
#include "common/app_links/single_instance.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/di/service_locator.h"
#include "device_time_guard/device_time_guard.h"
#include "fnb/fnb_config.h"
#include "fnb/my_app.h"
#include "initializer/app_bloc.h"
#include "initializer/startup_preferences.h"

namespace {

bool secondStartSpinUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The program started again with a link while this window runs: the second start hands the link
// over and ends without a window of its own, and the running window opens the link's route once
// its home page has started (never before).
TEST(SecondStart, TheRunningWindowOpensTheLinkOfASecondStartAfterHomeHasStarted) {
    // Tests live in build/tests, the program in build/bin.
    const QDir here(QCoreApplication::applicationDirPath());
    QString program = here.filePath(QStringLiteral("../bin/ZentilFnB"));
    if (!QFile::exists(program)) program = here.filePath(QStringLiteral("ZentilFnB"));
    if (!QFile::exists(program)) GTEST_SKIP() << "the program is not built: " << program.toStdString();
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());

    // This test process is the running program.
    SingleInstance instance(AppLinkFilter::scheme(), runtime.path());
    ASSERT_EQ(instance.start(), SingleInstance::Role::primary);
    LocalAppLinkService service(QStringList{}, &instance);
    AppLinkHelper::instance().dispose();
    AppLinkHelper::instance().setService(&service);

    ServiceLocator::instance().reset();
    DeviceTimeGuard::installMessenger(nullptr);
    auto bloc = std::make_shared<AppBloc>(
        AppBloc::Environment{[] { return std::shared_ptr<StartupPreferences>(); },
                             [] { return QStringLiteral("vi"); }, nullptr});
    ServiceLocator::instance().registerSingleton<AppBloc>(bloc);
    FnbConfig config;
    auto app = std::make_unique<MyApp>(config.buildRouter(),
                                       std::make_shared<const std::vector<SyncOperation>>(), bloc);
    app->resize(1280, 720);
    app->show();
    Navigator* navigator = app->host()->navigator();
    ASSERT_TRUE(secondStartSpinUntil([&] { return navigator->depth() >= 1; }, 30000));
    int activations = 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, [&] { ++activations; });

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start(program, {QStringLiteral("zentilfnb://report")});
    ASSERT_TRUE(second.waitForStarted(30000));
    ASSERT_TRUE(secondStartSpinUntil([&] { return second.state() == QProcess::NotRunning; }, 60000))
        << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(activations, 1);

    // Waiting for the home page: the link is held, nothing opened.
    ASSERT_TRUE(secondStartSpinUntil([] { return AppLinkHelper::instance().queuedLink().has_value(); }, 5000));
    EXPECT_EQ(AppLinkHelper::instance().queuedLink(), QUrl(QStringLiteral("zentilfnb://report")));
    EXPECT_NE(navigator->currentRoute()->settings().name, QStringLiteral("/daily_report_page"));

    // What the home page does once it has started.
    AppLinkHelper::instance().processQueuedDeeplinks();
    ASSERT_TRUE(secondStartSpinUntil(
        [&] { return navigator->currentRoute()->settings().name == QStringLiteral("/daily_report_page"); },
        5000));
    const QString shots = qEnvironmentVariable("ZENTIL_SHOTS_DIR");
    if (!shots.isEmpty()) {
        QCoreApplication::processEvents();
        app->grab().save(QDir(shots).filePath(QStringLiteral("second_start_report.png")));
    }
    app.reset();
    AppLinkHelper::instance().dispose();
    AppLinkHelper::instance().setService(nullptr);
    ServiceLocator::instance().reset();
}

}  // namespace
