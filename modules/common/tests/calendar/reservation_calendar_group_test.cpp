#include <gtest/gtest.h>

#include "common/calendar/reservation_calendar_group.h"

namespace {

QDateTime calendarDay(int day, int hour = 9) {
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0));
}

std::vector<QDateTime> calendarWeek() {
    std::vector<QDateTime> days;
    for (int d = 4; d < 11; ++d) days.push_back(calendarDay(d));
    return days;
}

ReservationCalendarGroupLayout::Input calendarInput(std::vector<CalendarBookingRef> bookings,
                                                    std::vector<QDateTime> dates = calendarWeek()) {
    return {std::move(dates), {11, 12, 13, 14}, std::move(bookings), true, 414};
}

TEST(ReservationCalendarGroupTest, GeometryFollowsTheScreenAndKeepsAMinimumCellWidth) {
    struct Case {
        int columns;
        bool mobile;
        double cell;
    } cases[] = {
        {7, true, (414.0 - 54 - 1) / 7 - 1},
        {31, true, 25},
        {7, false, (414.0 - 70 - 1) / 7 - 1},
        {0, true, 25},  // no days: no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        EXPECT_NEAR(reservation_calendar::cellWidth(c.columns, 414, c.mobile), c.cell, 1e-9);
    }
    EXPECT_NEAR(reservation_calendar::gridWidth(7, (414.0 - 55) / 7 - 1), 360.0, 0.01);
    EXPECT_EQ(reservation_calendar::gridHeight(4, true), 245);
    EXPECT_EQ(reservation_calendar::gridHeight(4, false), 285);
}

TEST(ReservationCalendarGroupTest, BookingsOfOneTableAndDayShareTheCellInListOrder) {
    // Two bookings on table 12 on the same day at 10:00 and 18:00 (no overlap in time), one on
    // tables 11 and 13, and one holding a table of another area (99).
    ReservationCalendarGroupLayout layout(calendarInput({
        {calendarDay(5, 10), {12}},
        {calendarDay(5, 18), {12}},
        {calendarDay(6, 12), {11, 13}},
        {calendarDay(7, 12), {99, 14}},
    }));
    const double cell = layout.cellWidth();
    const auto& tiles = layout.tiles();
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_EQ(tiles[0].booking, 0);
    EXPECT_NEAR(tiles[0].width, cell / 2, 1e-9);
    EXPECT_NEAR(tiles[0].left, 1 * (cell + 1) + 1, 1e-9);
    EXPECT_NEAR(tiles[1].left, tiles[0].left + cell / 2, 1e-9);
    EXPECT_EQ(tiles[1].cellBookings, (std::vector<int>{0, 1}));
    EXPECT_EQ(tiles[0].top, 1 * 61 + 1);
    // One booking on two tables: a whole-width tile in each row.
    EXPECT_EQ(tiles[2].row, 0);
    EXPECT_EQ(tiles[3].row, 2);
    EXPECT_NEAR(tiles[3].width, cell, 1e-9);
    // The other area's table gives no tile here.
    EXPECT_EQ(tiles[4].tableId, 14);
}

TEST(ReservationCalendarGroupTest, ThreeBookingsInACellAreTooNarrowToOpenDirectly) {
    std::vector<CalendarBookingRef> three(3, CalendarBookingRef{calendarDay(4), {11}});
    for (double screen : {414.0, 650.0}) {
        SCOPED_TRACE(screen);
        auto input = calendarInput(three);
        input.screenWidth = screen;
        ReservationCalendarGroupLayout layout(input);
        ASSERT_EQ(layout.tiles().size(), 3u);
        const bool narrow = layout.tiles()[0].width < ReservationCalendarGroupLayout::kMinDirectTapWidth;
        EXPECT_EQ(narrow, screen == 414.0);
        EXPECT_EQ(layout.tiles()[2].cellBookings, (std::vector<int>{0, 1, 2}));
    }
}

TEST(ReservationCalendarGroupTest, BookingsOutsideTheRangeGiveNoTile) {
    ReservationCalendarGroupLayout layout(calendarInput({{calendarDay(3), {11}}, {calendarDay(20), {11}}, {QDateTime(), {11}}}));
    EXPECT_TRUE(layout.tiles().empty());
}

TEST(ReservationCalendarGroupTest, APressFindsItsCellAndOutsideTheGridNothing) {
    ReservationCalendarGroupLayout layout(calendarInput({}));
    struct Case {
        QPointF at;
        std::optional<int> column;
        std::optional<int> row;
    } cases[] = {
        {{5, 130}, 0, 2},
        {{layout.gridWidth() - 1, layout.gridHeight() - 1}, 6, 3},
        {{layout.gridWidth() + 40, 10}, std::nullopt, std::nullopt},
        {{10, layout.gridHeight() + 1}, std::nullopt, std::nullopt},
        {{-3, 10}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.at.x()).arg(c.at.y()).toStdString());
        const auto cell = layout.cellAt(c.at);
        ASSERT_EQ(cell.has_value(), c.column.has_value());
        if (!cell) continue;
        EXPECT_EQ(cell->column, *c.column);
        EXPECT_EQ(cell->row, *c.row);
        EXPECT_EQ(cell->date, calendarDay(4 + *c.column));  // the first date's time of day
    }
}

TEST(ReservationCalendarGroupTest, AnEmptyRangeOrAreaShowsNothingAndTakesNoPress) {
    for (bool noDates : {true, false}) {
        SCOPED_TRACE(noDates);
        auto input = calendarInput({{calendarDay(4), {11}}}, noDates ? std::vector<QDateTime>{} : calendarWeek());
        if (!noDates) input.tableIds.clear();
        ReservationCalendarGroupLayout layout(input);
        EXPECT_TRUE(layout.isEmpty());
        EXPECT_TRUE(layout.tiles().empty());
        EXPECT_FALSE(layout.cellAt({0, 0}).has_value());
    }
}

TEST(ReservationCalendarGroupTest, NewBookingsStartTodayOrLater) {
    const QDateTime now = calendarDay(6, 15);
    EXPECT_FALSE(ReservationCalendarGroupLayout::acceptsNewBooking(calendarDay(5, 23), now));
    EXPECT_TRUE(ReservationCalendarGroupLayout::acceptsNewBooking(calendarDay(6, 1), now));
    EXPECT_TRUE(ReservationCalendarGroupLayout::acceptsNewBooking(calendarDay(7, 1), now));
}

}  // namespace
