#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/composite/reservation_calendar_group_view.h"
#include "widget_test_support.h"

namespace {

QDateTime groupViewDay(int day, int hour = 9) {
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0));
}

struct GroupViewRecorder {
    std::vector<std::pair<int, std::int64_t>> opened;
    std::vector<std::pair<QDateTime, std::int64_t>> started;
    std::vector<std::vector<int>> listed;
    int invalid = 0;
    std::optional<int> pick;
};

ReservationCalendarGroupView::Fields groupViewFields(GroupViewRecorder& r, double screenWidth) {
    ReservationCalendarGroupView::Fields f;
    for (int d = 4; d < 11; ++d) f.layout.dates.push_back(groupViewDay(d));
    f.layout.tableIds = {11, 12};
    f.layout.bookings = {{groupViewDay(5, 10), {12}}, {groupViewDay(5, 12), {12}},
                         {groupViewDay(5, 18), {12}}};
    f.layout.mobile = true;
    f.layout.screenWidth = screenWidth;
    f.areaName = QStringLiteral("Sân vườn");
    f.tableNames = {QStringLiteral("B1"), QString()};
    f.onTapReservation = [&r](int booking, std::int64_t table) { r.opened.emplace_back(booking, table); };
    f.chooseFromCell = [&r](std::vector<int> bookings) -> QCoro::Task<std::optional<int>> {
        r.listed.push_back(bookings);
        co_return r.pick;
    };
    f.onLongTapCell = [&r](const QDateTime& date, std::int64_t table) { r.started.emplace_back(date, table); };
    f.notifyInvalidTime = [&r] { ++r.invalid; };
    return f;
}

TEST(ReservationCalendarGroupViewTest, NarrowTilesListTheirCellBeforeOpening) {
    for (double screen : {414.0, 650.0}) {
        SCOPED_TRACE(screen);
        GroupViewRecorder r;
        r.pick = 2;
        ReservationCalendarGroupView view(groupViewFields(r, screen));
        ASSERT_EQ(view.tileWidgets().size(), 3u);
        view.tapTile(0);
        widget_test::spin();
        if (screen == 414.0) {
            ASSERT_EQ(r.listed.size(), 1u);
            EXPECT_EQ(r.listed[0], (std::vector<int>{0, 1, 2}));
            EXPECT_EQ(r.opened, (std::vector<std::pair<int, std::int64_t>>{{2, 12}}));
        } else {
            EXPECT_TRUE(r.listed.empty());
            EXPECT_EQ(r.opened, (std::vector<std::pair<int, std::int64_t>>{{0, 12}}));
        }
    }
}

TEST(ReservationCalendarGroupViewTest, ALongPressStartsABookingFromTodayOnAndIgnoresPressesOffTheGrid) {
    ManualClock clock(groupViewDay(6, 15));
    ScopedClockOverride over(clock);
    GroupViewRecorder r;
    ReservationCalendarGroupView view(groupViewFields(r, 414));
    const double column = view.layout().cellWidth() + 1;
    view.longPressAt({column * 1 + 5, 10});  // yesterday
    view.longPressAt({column * 2 + 5, 70});  // today, second table
    view.longPressAt({view.layout().gridWidth() + 30, 10});
    view.longPressAt({5, view.layout().gridHeight() + 30});
    EXPECT_EQ(r.invalid, 1);
    ASSERT_EQ(r.started.size(), 1u);
    EXPECT_EQ(r.started[0].first, groupViewDay(6));  // the first date's time of day
    EXPECT_EQ(r.started[0].second, 12);
}

TEST(ReservationCalendarGroupViewTest, AnAreaWithoutTablesShowsNothing) {
    GroupViewRecorder r;
    auto fields = groupViewFields(r, 414);
    fields.layout.tableIds.clear();
    ReservationCalendarGroupView view(std::move(fields));
    EXPECT_EQ(view.grid(), nullptr);
    view.longPressAt({1, 1});
    EXPECT_TRUE(r.started.empty());
}

}  // namespace
