#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/device_utils.h"
#include "common/session/sign_out_participants.h"
#include "data/data_config.h"
#include "initializer/app_initializer.h"
#include "initializer/startup_preferences.h"
#include "sync_wait.h"

namespace {

class RecordingChatLog : public ErrorChatLog {
public:
    QStringList titles;
    QStringList messages;
    void sendError(const QString& title, const QString& message, const Json&) override {
        titles << title;
        messages << message;
    }
};

// Ten recorded steps named as the real ones; `failing` throws.
std::vector<AppInitStep> recordedSteps(QStringList& ran, const QString& failing) {
    const QStringList names{"CommonConfig",           "DataConfig",   "AppDiConfig",
                            "NetworkConfig",          "DomainConfig", "ServicesConfig",
                            "LogConsoleConfig",       "HomeConfig",   "SocketManagerConfig",
                            "LogoManager.preloadLogo"};
    std::vector<AppInitStep> real = AppInitializer::standardSteps();
    std::vector<AppInitStep> steps;
    for (size_t i = 0; i < real.size(); ++i) {
        AppInitStep step = real[i];
        EXPECT_EQ(step.name, names[qsizetype(i)]);
        step.run = [&ran, failing, name = step.name](const AppInitOptions&) -> QCoro::Task<void> {
            ran << name;
            if (name == failing) throw std::runtime_error("network registration broke");
            co_return;
        };
        steps.push_back(step);
    }
    return steps;
}

TEST(AppInitializerTest, RunsTheStepsInOrderAndStopsAtTheFirstFailure) {
    struct Case {
        const char* name;
        AppInitOptions options;
        QString failing;
        QStringList expectedRun;
        bool essentialFailed;
    };
    const QStringList all{"CommonConfig",           "DataConfig",   "AppDiConfig",
                          "NetworkConfig",          "DomainConfig", "ServicesConfig",
                          "LogConsoleConfig",       "HomeConfig",   "SocketManagerConfig",
                          "LogoManager.preloadLogo"};
    const Case cases[] = {
        {"main entry", {true, true}, {}, all, false},
        {"second entry skips the main-only steps (the order queues too) but preloads the logo",
         {false, false},
         {},
         {"CommonConfig", "DataConfig", "AppDiConfig", "NetworkConfig", "DomainConfig",
          "LogoManager.preloadLogo"},
         false},
        {"network failure skips the rest and is essential",
         {true, true},
         "NetworkConfig",
         {"CommonConfig", "DataConfig", "AppDiConfig", "NetworkConfig"},
         true},
        {"a late failure is not essential",
         {true, true},
         "HomeConfig",
         {"CommonConfig", "DataConfig", "AppDiConfig", "NetworkConfig", "DomainConfig",
          "ServicesConfig", "LogConsoleConfig", "HomeConfig"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceLocator::instance().reset();
        auto chat = std::make_shared<RecordingChatLog>();
        ServiceLocator::instance().registerSingleton<ErrorChatLog>(chat);
        QStringList ran;
        AppInitializer initializer(recordedSteps(ran, c.failing));
        const AppInitOutcome outcome = QCoro::waitFor(initializer.init(c.options));
        EXPECT_EQ(ran, c.expectedRun);
        EXPECT_EQ(outcome.completed, c.failing.isEmpty());
        EXPECT_EQ(outcome.failedStep, c.failing);
        EXPECT_EQ(outcome.canStart(), !c.essentialFailed);
        if (c.failing.isEmpty()) {
            EXPECT_TRUE(chat->titles.isEmpty());
        } else {
            EXPECT_EQ(chat->titles, QStringList{"AppInitializer Failed"});
            EXPECT_EQ(chat->messages, QStringList{"network registration broke"});
            EXPECT_EQ(outcome.error, "network registration broke");
        }
    }
    ServiceLocator::instance().reset();
}

TEST(AppInitializerTest, AFailingReportDoesNotStopTheStartUp) {
    class BrokenChat : public ErrorChatLog {
        void sendError(const QString&, const QString&, const Json&) override {
            throw std::runtime_error("chat down");
        }
    };
    ServiceLocator::instance().reset();
    ServiceLocator::instance().registerSingleton<ErrorChatLog>(std::make_shared<BrokenChat>());
    QStringList ran;
    AppInitializer initializer(recordedSteps(ran, "DataConfig"));
    const AppInitOutcome outcome = QCoro::waitFor(initializer.init());
    EXPECT_EQ(outcome.failedStep, "DataConfig");
    EXPECT_FALSE(outcome.canStart());
    ServiceLocator::instance().reset();
}

// A machine without a system machine id: the identity generated at the first start is the one
// every later start reports, because the common step keeps it in the preferences even though the
// data step opens them only afterwards.
TEST(AppInitializerTest, AGeneratedDeviceIdSurvivesARestart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DataPaths paths{dir.filePath("documents"), dir.filePath("support")};
    DeviceUtils& device = DeviceUtils::instance();
    device.setRecordReader(
        [] { return std::optional<DeviceRecord>(DeviceRecord{QString(), "till-1", "12"}); });
    auto start = [&paths]() -> QString {
        ServiceLocator::instance().reset();
        DataConfig::reset();
        // The common and the data steps, as the program runs them.
        std::vector<AppInitStep> steps = AppInitializer::standardSteps(paths);
        steps.resize(2);
        AppInitializer initializer(std::move(steps));
        const AppInitOutcome outcome = syncWait(initializer.init({false, false}));
        EXPECT_TRUE(outcome.completed) << outcome.error.toStdString();
        return ServiceLocator::instance().get<AppInfo>()->deviceId.value_or(QString());
    };
    const QString first = start();
    const QString second = start();
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(second, first);
    const auto preferences = StartupPreferences::current();
    ASSERT_TRUE(preferences);
    EXPECT_EQ(preferences->getString("generatedDeviceId"), first);

    device.setRecordReader({});
    device.setIdStore({});
    ServiceLocator::instance().reset();
    DataConfig::reset();
}

}  // namespace
