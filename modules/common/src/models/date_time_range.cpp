#include "common/models/date_time_range.h"

#include "common/utils/date_time_utils.h"

namespace {

bool dateRangeStartsADay(const QDateTime& t) {
    return t.time() == QTime(0, 0);
}

// The last moment of a day as the filters write it (23:59:59.999).
bool dateRangeEndsADay(const QDateTime& t) {
    return t.time() >= QTime(23, 59, 59, 999);
}

// Whole days: from a midnight to the last moment of a day, both read in the range's zone.
bool dateRangeIsWholeDays(const DateTimeRange& r) {
    return dateRangeStartsADay(r.start) && dateRangeEndsADay(r.end) &&
           r.start.date() <= r.end.date();
}

bool dateRangeIsWholeMonths(const DateTimeRange& r) {
    return dateRangeIsWholeDays(r) && r.start.date().day() == 1 &&
           r.end.date().day() == r.end.date().daysInMonth();
}

QDateTime dateRangeAt(const QDate& date, const QDateTime& like) {
    return QDateTime(date, like.time(), like.timeSpec());
}

DateTimeRange dateRangeShift(const DateTimeRange& r, int direction) {
    if (dateRangeIsWholeMonths(r)) {
        const QDate s = r.start.date();
        const QDate e = r.end.date();
        const int months = (e.year() - s.year()) * 12 + (e.month() - s.month()) + 1;
        const QDate newStart = s.addMonths(direction * months);
        const QDate lastMonth = newStart.addMonths(months - 1);
        const QDate newEnd(lastMonth.year(), lastMonth.month(), lastMonth.daysInMonth());
        return {dateRangeAt(newStart, r.start), dateRangeAt(newEnd, r.end)};
    }
    if (dateRangeIsWholeDays(r)) {
        const qint64 days = r.start.date().daysTo(r.end.date()) + 1;
        return {dateRangeAt(r.start.date().addDays(direction * days), r.start),
                dateRangeAt(r.end.date().addDays(direction * days), r.end)};
    }
    const qint64 step =
        DateTimeUtils::ceilToHour(r.start).msecsTo(DateTimeUtils::ceilToHour(r.end));
    return {r.start.addMSecs(direction * step), r.end.addMSecs(direction * step)};
}

}  // namespace

bool DateTimeRange::conflictWith(const DateTimeRange& other) const {
    return end > other.start && start < other.end;
}

bool DateTimeRange::enclose(const QDateTime& date) const {
    return !(date < start) && !(date > end);
}

DateTimeRange DateTimeRange::toNext() const {
    return dateRangeShift(*this, 1);
}

DateTimeRange DateTimeRange::toPrevious() const {
    return dateRangeShift(*this, -1);
}

QList<QDateTime> DateTimeRange::toDates() const {
    QList<QDateTime> out;
    for (QDateTime d = start; !(d > end); d = d.addDays(1)) {
        out.push_back(d);
        if (out.size() > 100000) break;  // a range of centuries is no list of days
    }
    return out;
}

QString DateTimeRange::formatDateTime(const QString& pattern) const {
    return DateTimeUtils::toStringWithFormat(start, pattern) + QStringLiteral(" ~ ") +
           DateTimeUtils::toStringWithFormat(end, pattern);
}
