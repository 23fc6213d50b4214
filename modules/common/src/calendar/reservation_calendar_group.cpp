#include "common/calendar/reservation_calendar_group.h"

#include <algorithm>
#include <cmath>

#include "common/utils/date_time_utils.h"

double reservation_calendar::rowHeight(bool mobile) {
    return mobile ? 60 : 70;
}

double reservation_calendar::sideWidth(bool mobile) {
    return mobile ? 54 : 70;
}

double reservation_calendar::cellWidth(int columnCount, double screenWidth, bool mobile) {
    constexpr double kMinCellWidth = 25;
    if (columnCount <= 0) return kMinCellWidth;
    return std::max(kMinCellWidth, (screenWidth - sideWidth(mobile) - 1) / columnCount - 1);
}

double reservation_calendar::gridWidth(int columnCount, double cellWidth) {
    return columnCount + 1 + columnCount * cellWidth;
}

double reservation_calendar::gridHeight(int rowCount, bool mobile) {
    return rowCount + 1 + rowCount * rowHeight(mobile);
}

std::vector<reservation_calendar::KeyColumn> reservation_calendar::buildMapConflicts(
    const std::vector<QString>& keys,
    const std::function<bool(const QString&, const QString&)>& overlaps,
    const std::function<int(const QString&)>& columnOf) {
    std::vector<KeyColumn> columns;
    for (const QString& key : keys) {
        const int column = columnOf(key);
        auto slot = std::find_if(columns.begin(), columns.end(),
                                 [column](const KeyColumn& c) { return c.column == column; });
        if (slot == columns.end()) {
            columns.push_back({column, {}});
            slot = std::prev(columns.end());
        }
        auto& clusters = slot->clusters;
        auto joined = std::find_if(clusters.rbegin(), clusters.rend(), [&](const auto& cluster) {
            return std::any_of(cluster.begin(), cluster.end(),
                               [&](const QString& other) { return overlaps(key, other); });
        });
        if (joined == clusters.rend()) {
            clusters.push_back({key});
        } else {
            joined->push_back(key);
        }
    }
    return columns;
}

namespace {

// The table part of a key: what follows its last "-".
QString calendarKeyTable(const QString& key) {
    return key.mid(key.lastIndexOf(QLatin1Char('-')) + 1);
}

// The booking part of a key: what precedes its first "-".
int calendarKeyBooking(const QString& key) {
    return key.left(key.indexOf(QLatin1Char('-'))).toInt();
}

}  // namespace

ReservationCalendarGroupLayout::ReservationCalendarGroupLayout(Input input) : in_(std::move(input)) {
    namespace rc = reservation_calendar;
    if (isEmpty()) return;
    cellWidth_ = rc::cellWidth(columnCount(), in_.screenWidth, in_.mobile);
    gridWidth_ = rc::gridWidth(columnCount(), cellWidth_);
    gridHeight_ = rc::gridHeight(rowCount(), in_.mobile);

    std::vector<QString> keys;
    std::vector<int> columns;  // by booking
    for (std::size_t b = 0; b < in_.bookings.size(); ++b) {
        columns.push_back(columnOf(in_.bookings[b].start).value_or(-1));
        for (std::int64_t table : in_.bookings[b].tableIds) keys.push_back(key(int(b), table));
    }
    const auto conflicts = rc::buildMapConflicts(
        keys,
        [](const QString& a, const QString& b) { return calendarKeyTable(a) == calendarKeyTable(b); },
        [&columns](const QString& k) { return columns[std::size_t(calendarKeyBooking(k))]; });

    for (std::size_t b = 0; b < in_.bookings.size(); ++b) {
        const int c = columns[b];
        if (c < 0 || c >= columnCount()) continue;  // outside the range: nothing to draw
        const auto column = std::find_if(conflicts.begin(), conflicts.end(),
                                         [c](const auto& k) { return k.column == c; });
        if (column == conflicts.end()) continue;
        for (std::int64_t table : in_.bookings[b].tableIds) {
            const auto top = itemOffsetDy(table);
            if (!top) continue;  // a table of another area
            const QString k = key(int(b), table);
            const auto cluster = std::find_if(column->clusters.begin(), column->clusters.end(),
                                              [&k](const auto& cl) {
                                                  return std::find(cl.begin(), cl.end(), k) != cl.end();
                                              });
            if (cluster == column->clusters.end()) continue;
            const auto position = std::find(cluster->begin(), cluster->end(), k) - cluster->begin();
            Tile tile;
            tile.booking = int(b);
            tile.tableId = table;
            tile.column = c;
            tile.row = int((*top - 1) / (rowHeight() + 1));
            tile.width = cellWidth_ / double(cluster->size());
            tile.left = c * (cellWidth_ + 1) + 1 + double(position) * tile.width;
            tile.top = *top;
            tile.height = rowHeight();
            for (const QString& member : *cluster) tile.cellBookings.push_back(calendarKeyBooking(member));
            tiles_.push_back(std::move(tile));
        }
    }
}

bool ReservationCalendarGroupLayout::isEmpty() const {
    return in_.tableIds.empty() || in_.dates.empty();
}

double ReservationCalendarGroupLayout::rowHeight() const {
    return reservation_calendar::rowHeight(in_.mobile);
}

double ReservationCalendarGroupLayout::sideWidth() const {
    return reservation_calendar::sideWidth(in_.mobile);
}

QString ReservationCalendarGroupLayout::key(int booking, std::int64_t tableId) {
    return QString::number(booking) + QLatin1Char('-') + QString::number(tableId);
}

std::optional<int> ReservationCalendarGroupLayout::columnOf(const QDateTime& start) const {
    if (in_.dates.empty() || !start.isValid()) return std::nullopt;
    return DateTimeUtils::daysBetween(DateTimeUtils::toBeginningOfDay(in_.dates.front()),
                                      DateTimeUtils::toBeginningOfDay(start));
}

std::optional<double> ReservationCalendarGroupLayout::itemOffsetDy(std::int64_t tableId) const {
    const auto it = std::find(in_.tableIds.begin(), in_.tableIds.end(), tableId);
    if (it == in_.tableIds.end()) return std::nullopt;
    return double(it - in_.tableIds.begin()) * (rowHeight() + 1) + 1;
}

std::optional<ReservationCalendarGroupLayout::Cell> ReservationCalendarGroupLayout::cellAt(
    QPointF position) const {
    if (isEmpty() || gridWidth_ <= 0 || gridHeight_ <= 0) return std::nullopt;
    if (position.x() < 0 || position.y() < 0) return std::nullopt;
    const int column = int(std::floor(position.x() * columnCount() / gridWidth_));
    const int row = int(std::floor(position.y() * rowCount() / gridHeight_));
    if (column >= columnCount() || row >= rowCount()) return std::nullopt;
    Cell cell;
    cell.column = column;
    cell.row = row;
    cell.date = in_.dates.front().addDays(column);
    cell.tableId = in_.tableIds[std::size_t(row)];
    return cell;
}

bool ReservationCalendarGroupLayout::acceptsNewBooking(const QDateTime& date, const QDateTime& now) {
    return DateTimeUtils::toBeginningOfDay(date) >= DateTimeUtils::toBeginningOfDay(now);
}
