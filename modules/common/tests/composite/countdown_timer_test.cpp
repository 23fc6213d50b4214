#include "common/clock.h"
#include "common/composite/countdown_timer_controller.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
std::optional<int> countdownNone() { return std::nullopt; }
}  // namespace

TEST(CurrentRemainingTime, SplitsSecondsIntoThePartsThatApply) {
    struct Case {
        const char* name;
        qint64 leftMs;
        std::optional<int> days, hours, min;
        int sec;
    };
    const Case cases[] = {
        {"59 s", 59'999, countdownNone(), countdownNone(), countdownNone(), 59},
        {"90 s", 90'000, countdownNone(), countdownNone(), 1, 30},
        {"an hour", 3'600'000, countdownNone(), 1, 0, 0},
        {"a day and 5 s", 86'405'000, 1, 0, 0, 5},
        {"two days, 3 h, 4 min, 5 s", (2 * 86400 + 3 * 3600 + 4 * 60 + 5) * 1000LL, 2, 3, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = CurrentRemainingTime::between(1'000'000, 1'000'000 + c.leftMs);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->days, c.days);
        EXPECT_EQ(t->hours, c.hours);
        EXPECT_EQ(t->min, c.min);
        EXPECT_EQ(t->sec, c.sec);
    }
    EXPECT_FALSE(CurrentRemainingTime::between(0, 999));
    EXPECT_FALSE(CurrentRemainingTime::between(5000, 0));
    EXPECT_EQ(CurrentRemainingTime::between(0, 90'000)->toString(),
              "CurrentRemainingTime{days: null, hours: null, min: 1, sec: 30, milliseconds: null}");
}

TEST(CountdownTimerController, EndsExactlyOnceOnTheFirstTickWithLessThanASecondLeft) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    int ends = 0;
    std::vector<std::optional<int>> seconds;
    CountdownTimerController c([&] { ++ends; }, clock.nowMs() + 2500);
    QObject::connect(&c, &CountdownTimerController::changed, [&] {
        seconds.push_back(c.currentRemainingTime() ? std::optional(c.currentRemainingTime()->sec)
                                                   : std::nullopt);
    });
    c.start();
    EXPECT_TRUE(c.isRunning());
    clock.advance(1s);
    EXPECT_EQ(ends, 0);
    clock.advance(1s);  // 0.5 s left: passed
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(c.isRunning());
    clock.advance(5s);
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(seconds, (std::vector<std::optional<int>>{2, 1, std::nullopt}));
}

TEST(CountdownTimerController, APastEndEndsAtStartWithoutATimerAndDisposingStopsEverything) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    int ends = 0;
    CountdownTimerController past([&] { ++ends; }, clock.nowMs() - 10);
    past.start();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(past.hasTimer());
    EXPECT_FALSE(past.currentRemainingTime());

    CountdownTimerController disposed([&] { ++ends; }, clock.nowMs() + 5000);
    disposed.start();
    disposed.disposeTimer();
    clock.advance(10s);
    EXPECT_EQ(ends, 1);
}
