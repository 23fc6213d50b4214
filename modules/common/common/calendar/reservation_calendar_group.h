#pragma once

#include <QDateTime>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One booking as an area's group of the date-by-table calendar reads it: when it starts and the
// tables it holds. The booking board maps its own records onto these, keeping their order.
struct CalendarBookingRef {
    QDateTime start;
    std::vector<std::int64_t> tableIds;
};

// The geometry shared by the booking board's calendars.
namespace reservation_calendar {
double rowHeight(bool mobile);  // 60 on a phone, 70 otherwise
double sideWidth(bool mobile);  // the row-label column: 54 on a phone, 70 otherwise
// (screen width − side width − 1) ÷ columns − 1, at least 25; 25 for no columns at all.
double cellWidth(int columnCount, double screenWidth, bool mobile);
double gridWidth(int columnCount, double cellWidth);
double gridHeight(int rowCount, bool mobile);
// For each column in order of first appearance, the clusters of its keys in list order: a key
// joins the last cluster holding a key it overlaps, otherwise it starts a new one.
struct KeyColumn {
    int column = 0;
    std::vector<std::vector<QString>> clusters;
};
std::vector<KeyColumn> buildMapConflicts(const std::vector<QString>& keys,
                                         const std::function<bool(const QString&, const QString&)>& overlaps,
                                         const std::function<int(const QString&)>& columnOf);
}  // namespace reservation_calendar

// The layout of one area's group: a column per day of the range, a row per table of the area, and
// a tile per pair of a booking and one of its tables in this area. All bookings of one table on
// one day share the cell's width side by side, in list order, whether or not their times overlap.
class ReservationCalendarGroupLayout {
public:
    struct Input {
        std::vector<QDateTime> dates;          // column i is dates[i]
        std::vector<std::int64_t> tableIds;    // row r is tableIds[r]
        std::vector<CalendarBookingRef> bookings;
        bool mobile = false;
        double screenWidth = 0;  // the whole window's width, not the group's
    };

    struct Tile {
        int booking = 0;
        std::int64_t tableId = 0;
        int column = 0;
        int row = 0;
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
        // The bookings of the tile's cell, in cluster order: what a too-narrow tile lists.
        std::vector<int> cellBookings;
    };

    // Where a long press ended: the day and the table, or none outside the grid.
    struct Cell {
        QDateTime date;
        std::int64_t tableId = 0;
        int column = 0;
        int row = 0;
    };

    // A tile narrower than this lists its cell's bookings before opening one.
    static constexpr double kMinDirectTapWidth = 20;

    explicit ReservationCalendarGroupLayout(Input input);

    // No tables or no days: the group shows nothing at all.
    bool isEmpty() const;
    int columnCount() const { return int(in_.dates.size()); }
    int rowCount() const { return int(in_.tableIds.size()); }
    double cellWidth() const { return cellWidth_; }
    double gridWidth() const { return gridWidth_; }
    double gridHeight() const { return gridHeight_; }
    double rowHeight() const;
    double sideWidth() const;

    static QString key(int booking, std::int64_t tableId);
    // Whole days from the first date's midnight to the booking's; none without dates.
    std::optional<int> columnOf(const QDateTime& start) const;
    // r × (row height + 1) + 1 for the table's row; none for a table that is no row here.
    std::optional<double> itemOffsetDy(std::int64_t tableId) const;

    // Only tiles that lie inside the grid: a table of another area or a day outside the range
    // gives none.
    const std::vector<Tile>& tiles() const { return tiles_; }
    // The cell under a point of the grid; none outside the grid (a press that ended after the
    // finger moved off it).
    std::optional<Cell> cellAt(QPointF position) const;
    // Whether a new booking may start on that day: not before today.
    static bool acceptsNewBooking(const QDateTime& date, const QDateTime& now);

private:
    Input in_;
    double cellWidth_ = 0;
    double gridWidth_ = 0;
    double gridHeight_ = 0;
    std::vector<Tile> tiles_;
};
