#include "common/input/held_key_repeater.h"

#include <gtest/gtest.h>

#include "common/clock.h"

using namespace std::chrono_literals;

TEST(HeldKeyRepeaterTest, RepeatsAfterTheHoldUntilReleased) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    HeldKeyRepeater repeater;
    int runs = 0;
    repeater.start([&] {
        ++runs;
        return true;
    });
    EXPECT_EQ(runs, 1);  // at once on press
    clock.advance(499ms);
    EXPECT_EQ(runs, 1);  // the hold is 400 ms, the first repeat 100 ms later
    clock.advance(1ms);
    EXPECT_EQ(runs, 2);
    clock.advance(300ms);
    EXPECT_EQ(runs, 5);
    repeater.stop();  // released
    clock.advance(1s);
    EXPECT_EQ(runs, 5);
    EXPECT_FALSE(repeater.isRepeating());
}

TEST(HeldKeyRepeaterTest, StopsWhenNothingIsLeftAndANewPressEndsTheOldRepeat) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    HeldKeyRepeater repeater;
    int left = 3;  // characters of the number
    repeater.start([&] {
        if (left == 0) return false;
        --left;
        return true;
    });
    clock.advance(2s);
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(repeater.isRepeating());

    int first = 0;
    int second = 0;
    repeater.start([&] { return ++first > 0; });
    clock.advance(450ms);
    repeater.start([&] { return ++second > 0; });
    clock.advance(1s);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 7);  // 1 at once, then at 500, 600 … 1000 ms
}
