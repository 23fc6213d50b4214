#include "reservation/reservation_calendar_layout.h"

#include <algorithm>
#include <cmath>

#include "data/reservation/reservation_dtos.h"

CalendarMetrics CalendarMetrics::forScreen(double screenWidth, bool timeTableHeader) {
    const bool phone = screenWidth <= 450;
    CalendarMetrics m;
    m.cellHeight = phone ? 60 : 70;
    m.axisWidth = phone ? 54 : 70;
    m.headerHeight = timeTableHeader ? (phone ? 50 : 60) : (phone ? 70 : 80);
    return m;
}

TimeOfDay CalendarGeometry::minTime(const QMap<int, TimeRange>& w) {
    if (w.isEmpty()) return {0, 0};
    TimeOfDay m{24, 0};
    for (const auto& r : w) m = std::min(m, r.start);
    return {m.hour, 0};
}

TimeOfDay CalendarGeometry::maxTime(const QMap<int, TimeRange>& w) {
    if (w.isEmpty()) return {23, 0};
    TimeOfDay m{0, 0};
    for (const auto& r : w) m = std::max(m, r.end);
    if (m.hour >= 23) return {24, 0};
    if (m.minute == 0) return m;
    return {m.hour + 1, 0};
}

QList<TimeOfDay> CalendarGeometry::rows(const QMap<int, TimeRange>& w) {
    QList<TimeOfDay> out;
    for (int h = minTime(w).hour; h <= maxTime(w).hour; ++h) out << TimeOfDay{h, 0};
    return out;
}

double CalendarGeometry::cellWidth(int columns, double screenWidth, double axisWidth) {
    if (columns <= 0) return 25;
    return std::max(25.0, (screenWidth - axisWidth - 1) / columns - 1);
}

double CalendarGeometry::gridHeight(int rows, double cellHeight) {
    return rows + 1 + rows * cellHeight;
}

double CalendarGeometry::gridWidth(int columns, double columnWidth) {
    return columns + 1 + columns * columnWidth;
}

double CalendarGeometry::columnLeft(int c, double columnWidth) {
    return c * columnWidth + (c + 1);
}

double CalendarGeometry::timeToPosition(TimeOfDay t, TimeOfDay minT, TimeOfDay maxT,
                                        double cellHeight) {
    if (t < minT) t = minT;
    if (maxT <= t) t = maxT;
    const double h = t.difference(minT).count() / 60.0;
    return h + 1 + cellHeight * h;
}

QList<QDate> CalendarGeometry::days(const QDateTime& from, const QDateTime& to) {
    QList<QDate> out;
    for (QDate d = from.date(); d <= to.date(); d = d.addDays(1)) out << d;
    return out;
}

QPair<QDateTime, QDateTime> CalendarGeometry::pageRange(const QDateTime& from, const QDateTime& to,
                                                        int offset) {
    const qint64 span = from.date().daysTo(to.date()) + 1;
    return {from.addDays(offset * span), to.addDays(offset * span)};
}

CalendarGeometry::ClusterMap CalendarGeometry::buildMapConflicts(
    const QList<QString>& keys, const std::function<bool(const QString&, const QString&)>& clash,
    const std::function<int(const QString&)>& column) {
    QMap<int, QList<QString>> byColumn;
    for (const auto& k : keys) byColumn[column(k)] << k;
    ClusterMap out;
    for (auto it = byColumn.begin(); it != byColumn.end(); ++it) {
        QList<QList<QString>> clusters;
        for (const auto& key : it.value()) {
            int target = -1;
            for (int c = clusters.size() - 1; c >= 0 && target < 0; --c)
                for (const auto& other : clusters[c])
                    if (clash(key, other)) {
                        target = c;
                        break;
                    }
            if (target < 0)
                clusters << QList<QString>{key};
            else
                clusters[target] << key;
        }
        out.insert(it.key(), clusters);
    }
    return out;
}

DateTimeGridLayout DateTimeGridLayout::build(const QDateTime& from, const QDateTime& to,
                                             const QMap<int, TimeRange>& workingTimes,
                                             const QList<ReservationDto>& bookings,
                                             const ReservationSettingDto& setting,
                                             double screenWidth, const QDateTime& now) {
    namespace g = CalendarGeometry;
    DateTimeGridLayout l;
    l.metrics = CalendarMetrics::forScreen(screenWidth);
    l.days = g::days(from, to);
    l.rows = g::rows(workingTimes);
    l.minTime = g::minTime(workingTimes);
    l.maxTime = g::maxTime(workingTimes);
    l.columnWidth = g::cellWidth(int(l.days.size()), screenWidth, l.metrics.axisWidth);
    l.gridWidth = g::gridWidth(int(l.days.size()), l.columnWidth);
    l.gridHeight = g::gridHeight(int(l.rows.size()), l.metrics.cellHeight);

    const QDate first = from.date();
    QList<QString> keys;
    QList<TimeRange> ranges;
    keys.reserve(bookings.size());
    for (int i = 0; i < bookings.size(); ++i) {
        keys << QString::number(i);
        ranges << bookings[i].timeRange();
    }
    auto indexOf = [](const QString& k) { return k.toInt(); };
    const auto clusters = g::buildMapConflicts(
        keys,
        [&](const QString& a, const QString& b) {
            return ranges[indexOf(a)].conflictWith(ranges[indexOf(b)], false);
        },
        [&](const QString& k) { return int(first.daysTo(bookings[indexOf(k)].start.date())); });

    const double totalSeconds = (l.maxTime.difference(l.minTime).count() + 60) * 60.0;
    for (auto it = clusters.begin(); it != clusters.end(); ++it) {
        const int column = it.key();
        if (column < 0 || column >= l.days.size()) continue;
        for (const auto& cluster : it.value()) {
            const double width = l.columnWidth / cluster.size();
            QList<int> members;
            for (const auto& k : cluster) members << indexOf(k);
            for (int pos = 0; pos < cluster.size(); ++pos) {
                const ReservationDto& b = bookings[members[pos]];
                const double startSecs =
                    b.fromTime().difference(l.minTime).count() * 60.0 + b.start.time().second();
                const double lengthSecs = double(b.start.secsTo(b.end));
                CalendarTile tile;
                tile.booking = members[pos];
                tile.rect = QRectF(g::columnLeft(column, l.columnWidth) + pos * width,
                                   l.gridHeight * startSecs / totalSeconds, width,
                                   l.gridHeight * lengthSecs / totalSeconds);
                tile.status = ReservationUtils::getReservationStatus(b, setting, now);
                tile.cluster = members;
                l.tiles << tile;
            }
        }
    }
    return l;
}

int DateTimeGridLayout::tileAt(const QPointF& p) const {
    for (int i = int(tiles.size()) - 1; i >= 0; --i)
        if (tiles[i].rect.contains(p)) return i;
    return -1;
}

QPair<QDate, TimeOfDay> DateTimeGridLayout::slotAt(const QPointF& p) const {
    const int column =
        std::clamp(int(std::floor(p.x() * days.size() / gridWidth)), 0, int(days.size()) - 1);
    const int row =
        std::clamp(int(std::floor(p.y() * rows.size() / gridHeight)), 0, int(rows.size()) - 1);
    return {days.value(column), rows.value(row)};
}
