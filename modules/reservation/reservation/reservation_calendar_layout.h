#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QRectF>
#include <QString>

#include <functional>

#include "common/models/time_range.h"
#include "reservation/reservation_utils.h"

struct ReservationDto;

// Measures of the calendar grids: phones (up to 450 wide) are denser.
struct CalendarMetrics {
    double cellHeight = 70;
    double axisWidth = 70;
    double headerHeight = 80;
    static CalendarMetrics forScreen(double screenWidth, bool timeTableHeader = false);
};

// Columns and pages of the grids step by calendar days: a day across a daylight-saving change
// has 23 or 25 hours, and stepping by 24 hours would show one date twice or skip one.
namespace CalendarGeometry {
TimeOfDay minTime(const QMap<int, TimeRange>& workingTimes);
TimeOfDay maxTime(const QMap<int, TimeRange>& workingTimes);
QList<TimeOfDay> rows(const QMap<int, TimeRange>& workingTimes);
double cellWidth(int columns, double screenWidth, double axisWidth);
double gridHeight(int rows, double cellHeight);
double gridWidth(int columns, double columnWidth);
double columnLeft(int column, double columnWidth);
// Vertical position of a time of day, clamped to the grid's hours.
double timeToPosition(TimeOfDay time, TimeOfDay minTime, TimeOfDay maxTime, double cellHeight);
// One date per column, from the range's first day to its last, inclusive.
QList<QDate> days(const QDateTime& from, const QDateTime& to);
// The range `offset` pages away: both ends move by whole days, as many as the range covers.
QPair<QDateTime, QDateTime> pageRange(const QDateTime& from, const QDateTime& to, int offset);

// Tile keys grouped per column into clusters drawn side by side: a key joins the latest
// cluster that holds a key clashing with it.
using ClusterMap = QMap<int, QList<QList<QString>>>;
ClusterMap buildMapConflicts(const QList<QString>& keys,
                             const std::function<bool(const QString&, const QString&)>& clash,
                             const std::function<int(const QString&)>& column);
}  // namespace CalendarGeometry

struct CalendarTile {
    int booking = 0;  // index in the view's bookings
    QRectF rect;      // inside the grid
    ReservationDisplayStatus status = ReservationDisplayStatus::none;
    QList<int> cluster;  // bookings drawn side by side with this one
};

// The date-and-time grid laid out for one set of inputs: columns are days, rows hours.
struct DateTimeGridLayout {
    QList<QDate> days;
    QList<TimeOfDay> rows;
    TimeOfDay minTime;
    TimeOfDay maxTime;
    double columnWidth = 0;
    double gridWidth = 0;
    double gridHeight = 0;
    CalendarMetrics metrics;
    QList<CalendarTile> tiles;

    static DateTimeGridLayout build(const QDateTime& from, const QDateTime& to,
                                    const QMap<int, TimeRange>& workingTimes,
                                    const QList<ReservationDto>& bookings,
                                    const ReservationSettingDto& setting, double screenWidth,
                                    const QDateTime& now);
    // The tile under a point of the grid (the last drawn wins), or -1.
    int tileAt(const QPointF& point) const;
    // The day and hour row under a point of the grid.
    QPair<QDate, TimeOfDay> slotAt(const QPointF& point) const;
};
