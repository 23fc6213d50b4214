#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/services/activity_tracker.h"

using namespace std::chrono_literals;

TEST(ActivityTracker, KeepsTheLatestTwentyWithinTwoMinutes) {
    ManualClock clock(QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
    ActivityTracker tracker(&clock);
    for (int i = 0; i < 25; ++i) {
        tracker.track(ActivityType::tap, QStringLiteral("CButton %1").arg(i));
        clock.advance(10ms);
    }
    const QStringList logs = tracker.getLogs();
    ASSERT_EQ(logs.size(), 20);
    EXPECT_EQ(logs.front(), "[2024-05-01T08:00:00.050] CButton 5: tap");
    EXPECT_EQ(logs.back(), "[2024-05-01T08:00:00.240] CButton 24: tap");
}

TEST(ActivityTracker, ExpiresAfter120Seconds) {
    ManualClock clock(QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
    ActivityTracker tracker(&clock);
    tracker.track(ActivityType::toggle, QStringLiteral("CSwitch"), QStringLiteral("true"));
    clock.advance(2s);
    tracker.track(ActivityType::pullToRefresh, QStringLiteral("CRefreshIndicator"));
    clock.advance(119s);  // the first is 121 s old, the second 119 s
    const QStringList logs = tracker.getLogs();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0], "[2024-05-01T08:00:02.000] CRefreshIndicator: pull to refresh");

    // An entry behind a younger one after the wall clock went back still expires.
    tracker.clear();
    tracker.track(ActivityType::tap, QStringLiteral("A"));
    clock.setNow(clock.now().addSecs(-600));
    tracker.track(ActivityType::tap, QStringLiteral("B"));
    clock.advance(121s);
    ASSERT_EQ(tracker.getLogs().size(), 1);
    EXPECT_TRUE(tracker.getLogs()[0].endsWith(" A: tap"));
}

TEST(ActivityTracker, DescriptionsAndJson) {
    Activity a{QDateTime(QDate(2024, 5, 1), QTime(8, 0, 1, 5)), ActivityType::select,
               QStringLiteral("CDropdown"), QStringLiteral("Bàn 1")};
    EXPECT_EQ(a.description(), "[2024-05-01T08:00:01.005] CDropdown: select (Bàn 1)");
    a.extra.reset();
    EXPECT_EQ(a.description(), "[2024-05-01T08:00:01.005] CDropdown: select");
    EXPECT_EQ(a.toJson().dump(),
              R"({"type":"select","target":"CDropdown","time":"2024-05-01T08:00:01.005"})");
}
