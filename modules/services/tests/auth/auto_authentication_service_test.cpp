#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/clock.h"
#include "services/auth/auto_authentication_service.h"

namespace {

using namespace std::chrono_literals;

// A device, a window and a preferences file in memory. `pages` holds the success action of
// each re-authentication page opened; `windowOpen` false stands for "no navigator".
struct AutoLockWorld {
    std::optional<OrderCodeSettingDto> settings;
    bool windowOpen = true;
    bool pending = false;
    std::vector<std::function<void()>> pages;
    std::map<QString, std::function<void()>> taps;

    AutoAuthenticationService::Environment environment() {
        AutoAuthenticationService::Environment env;
        env.loginDeviceSettings = [this] { return settings; };
        env.openLockPage = [this](std::function<void()> onAuthenticated) {
            if (!windowOpen) return false;
            pages.push_back(std::move(onAuthenticated));
            return true;
        };
        env.addTapListener = [this](const QString& name, std::function<void()> action) {
            taps[name] = std::move(action);
        };
        env.removeTapListener = [this](const QString& name) { taps.erase(name); };
        env.readLockPending = [this] { return pending; };
        env.writeLockPending = [this](bool value) { pending = value; };
        return env;
    }
    void tap() {
        auto copy = taps;
        for (auto& [name, action] : copy) action();
    }
};

OrderCodeSettingDto autoLockSettings(std::int64_t idleOn, std::int64_t seconds,
                                     std::int64_t afterSave) {
    OrderCodeSettingDto s;
    s.turnOnAutoRequestLogout = idleOn;
    s.autoRequestLogout = seconds;
    s.autoLogoutWhenSave = afterSave;
    return s;
}

class AutoAuthenticationTest : public ::testing::Test {
protected:
    ManualClock clock_{QDateTime(QDate(2024, 6, 1), QTime(11, 0))};
    ScopedClockOverride override_{clock_};
    AutoLockWorld world;
};

TEST_F(AutoAuthenticationTest, TwoIdleMinutesOpenThePageAndEachTapStartsThemOver) {
    world.settings = autoLockSettings(1, 120, 0);
    AutoAuthenticationService service(world.environment());
    service.refresh();
    ASSERT_EQ(world.taps.size(), 1u);
    EXPECT_TRUE(world.taps.begin()->first.startsWith(QStringLiteral("auto_auth_")));

    clock_.advance(119s);
    world.tap();
    clock_.advance(119s);
    world.tap();
    clock_.advance(119s);
    EXPECT_TRUE(world.pages.empty());
    EXPECT_FALSE(world.pending);

    clock_.advance(1s);
    ASSERT_EQ(world.pages.size(), 1u);
    EXPECT_TRUE(world.pending);
    EXPECT_TRUE(service.isLockInProgress());

    // Taps on the open page and further idle minutes never stack a second page.
    world.tap();
    clock_.advance(10min);
    EXPECT_EQ(world.pages.size(), 1u);

    world.pages.front()();
    EXPECT_FALSE(world.pending);
    EXPECT_FALSE(service.isLockInProgress());
    clock_.advance(120s);  // the idle time starts again once the user is back
    EXPECT_EQ(world.pages.size(), 2u);
}

TEST_F(AutoAuthenticationTest, SettingsDecideWhetherTheIdleLockRuns) {
    struct Case {
        const char* name;
        std::optional<OrderCodeSettingDto> settings;
        bool listening;
    };
    const Case cases[] = {
        {"idle lock on", autoLockSettings(1, 60, 0), true},
        {"idle lock off", autoLockSettings(0, 60, 0), false},
        // A zero period would lock on every tap.
        {"zero period", autoLockSettings(1, 0, 0), false},
        {"no device signed in", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoLockWorld w;
        w.settings = c.settings;
        AutoAuthenticationService service(w.environment());
        service.refresh();
        service.refresh();  // a second refresh never adds a second listener
        EXPECT_EQ(w.taps.size(), c.listening ? 1u : 0u);
        clock_.advance(10min);
        EXPECT_EQ(w.pages.size(), c.listening ? 1u : 0u);
    }
}

TEST_F(AutoAuthenticationTest, TurningTheIdleLockOffOrSigningOutStopsTimerAndListener) {
    world.settings = autoLockSettings(1, 60, 0);
    AutoAuthenticationService service(world.environment());
    service.refresh();
    world.settings = autoLockSettings(0, 60, 0);
    service.refresh();
    EXPECT_TRUE(world.taps.empty());
    clock_.advance(5min);
    EXPECT_TRUE(world.pages.empty());

    world.settings = autoLockSettings(1, 60, 0);
    service.refresh();
    service.dispose();
    EXPECT_TRUE(world.taps.empty());
    EXPECT_FALSE(service.isEnabled());
    clock_.advance(5min);
    EXPECT_TRUE(world.pages.empty());
}

TEST_F(AutoAuthenticationTest, APendingLockSurvivesARestartAndTheHomeStartOpensItAgain) {
    world.settings = autoLockSettings(1, 120, 0);
    {
        AutoAuthenticationService before(world.environment());
        before.refresh();
        clock_.advance(120s);
        ASSERT_EQ(world.pages.size(), 1u);
    }  // the program ends with the page open
    world.pages.clear();
    AutoAuthenticationService after(world.environment());
    ASSERT_TRUE(after.isLockPending());
    after.lockScreen();  // what the home page does at start
    after.refresh();
    ASSERT_EQ(world.pages.size(), 1u);
    world.pages.front()();
    EXPECT_FALSE(after.isLockPending());
}

TEST_F(AutoAuthenticationTest, OnlyOnePageOpensWhateverAsksForIt) {
    world.settings = autoLockSettings(0, 0, 1);
    AutoAuthenticationService service(world.environment());
    service.lockScreen();
    service.lockScreen();
    service.triggerAutoAuthenticationAfterSaveOrPay();
    service.lockScreen();
    ASSERT_EQ(world.pages.size(), 1u);
    EXPECT_TRUE(service.isLockInProgress());

    world.pages.front()();
    service.triggerAutoAuthenticationAfterSaveOrPay();
    EXPECT_EQ(world.pages.size(), 2u);
    EXPECT_TRUE(world.pending);
}

TEST_F(AutoAuthenticationTest, TheLockAfterSavingFollowsTheDeviceSetting) {
    world.settings = autoLockSettings(0, 0, 0);
    AutoAuthenticationService service(world.environment());
    service.triggerAutoAuthenticationAfterSaveOrPay();
    world.settings = std::nullopt;
    service.triggerAutoAuthenticationAfterSaveOrPay();
    EXPECT_TRUE(world.pages.empty());
    EXPECT_FALSE(world.pending);
}

TEST_F(AutoAuthenticationTest, WithoutAWindowNothingLocksAndTheNextRequestStillCan) {
    world.settings = autoLockSettings(1, 60, 1);
    world.windowOpen = false;
    AutoAuthenticationService service(world.environment());
    service.refresh();
    clock_.advance(60s);
    service.lockScreen();
    service.triggerAutoAuthenticationAfterSaveOrPay();
    EXPECT_FALSE(world.pending);
    EXPECT_FALSE(service.isLockInProgress());

    world.windowOpen = true;
    service.lockScreen();
    EXPECT_EQ(world.pages.size(), 1u);
}

TEST_F(AutoAuthenticationTest, APageLeftOpenAtSignOutCannotUnlockTheNextSession) {
    world.settings = autoLockSettings(0, 0, 0);
    AutoAuthenticationService service(world.environment());
    service.lockScreen();
    service.dispose();
    service.lockScreen();
    ASSERT_EQ(world.pages.size(), 2u);
    world.pages.front()();  // the old page's late success
    EXPECT_TRUE(service.isLockInProgress());
    EXPECT_TRUE(world.pending);
}

}  // namespace
