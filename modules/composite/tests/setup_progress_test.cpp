#include "composite/c_setup_progress.h"

#include <gtest/gtest.h>

TEST(CSetupProgress, InvitesToStartThenToGoOn) {
    OnboardingStatusDto none = OnboardingStatusDto::initial();
    CSetupProgress fresh(none, {}, {});
    EXPECT_EQ(fresh.pillText(), QString::fromUtf8("Thiết lập"));
    EXPECT_EQ(fresh.progress(), 0);
    EXPECT_TRUE(fresh.messageText().endsWith(QString::fromUtf8("Bắt đầu ngay nhé!")));

    OnboardingStatusDto one = none;
    one.steps[0].second = true;
    int taps = 0, closes = 0;
    CSetupProgress started(one, [&] { ++closes; }, [&] { ++taps; });
    EXPECT_EQ(started.pillText(), QString::fromUtf8("Tiếp tục"));
    EXPECT_DOUBLE_EQ(started.progress(), 1.0 / 3);
    started.tap();
    started.close();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(closes, 1);
    // No steps listed: nothing to divide by.
    EXPECT_EQ(CSetupProgress(OnboardingStatusDto{}, {}, {}).progress(), 0);
}
