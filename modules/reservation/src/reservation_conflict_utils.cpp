#include "reservation/reservation_conflict_utils.h"

#include "data/reservation/reservation_dtos.h"
#include "reservation/reservation_date_utils.h"

namespace reservation_conflict_detail {

bool overlaps(const QDateTime& s1, const QDateTime& e1, const QDateTime& s2, const QDateTime& e2) {
    return s1 < e2 && s2 < e1;
}

bool anyOverlap(const Occurrence& o, const QList<Occurrence>& list) {
    for (const auto& p : list)
        if (overlaps(o.first, o.second, p.first, p.second)) return true;
    return false;
}

QSet<std::int64_t> exceptionTables(const ExcludedDateDto& e) {
    QSet<std::int64_t> ids;
    if (e.tables)
        for (const auto& t : *e.tables) ids.insert(t.id);
    return ids;
}

bool bothSingleClash(const ReservationMasterDto& a, const ReservationMasterDto& b) {
    return a.checkInDateTime && a.checkOutDateTime && b.checkInDateTime && b.checkOutDateTime &&
           overlaps(*a.checkInDateTime, *a.checkOutDateTime, *b.checkInDateTime,
                    *b.checkOutDateTime);
}

bool boundedCase(const ReservationMasterDto& a, const ReservationMasterDto& b,
                 const ReservationMasterDto& reported,
                 const ReservationConflictUtils::TableCallback& cb) {
    const RecurringDateDto& sa = *a.recurringDate;
    if (!b.recurringDate || !a.timeFrame || !b.timeFrame) return false;
    const RecurringDateDto& sb = *b.recurringDate;
    const QDateTime windowStart = std::max(sa.start, sb.start);
    std::optional<QDateTime> windowEnd;
    if (!sb.isEndless()) {
        windowEnd = sa.end();
        if (const auto be = sb.end(); be && windowEnd && *be < *windowEnd) windowEnd = be;
    } else if (const auto ae = sa.end()) {
        windowEnd = dateAtTime(ae->date(), a.timeFrame->end);
        const TimeOfDay endTime{windowEnd->time().hour(), windowEnd->time().minute()};
        if (windowEnd->date() == ae->date() && endTime < b.timeFrame->end)
            windowEnd = dateAtTime(ae->date(), b.timeFrame->end);
    }
    if (!windowEnd || windowStart > *windowEnd) return false;
    const auto occA = ReservationDateUtils::getListDateFromRecurringDate(windowStart, sa,
                                                                         *a.timeFrame, *windowEnd);
    const auto occB = ReservationDateUtils::getListDateFromRecurringDate(windowStart, sb,
                                                                         *b.timeFrame, *windowEnd);
    bool clash = false;
    for (const auto& o : occA)
        if (anyOverlap(o, occB)) {
            clash = true;
            break;
        }
    if (!clash) return false;
    QSet<std::int64_t> ids = reported.tableIdSet();
    const bool reportedIsA = &reported == &a;
    const auto& otherOcc = reportedIsA ? occB : occA;
    for (const auto& e : reported.recurringDate->excludes) {
        const auto extra = exceptionTables(e);
        if (extra.isEmpty() || ids.contains(extra)) continue;
        if (anyOverlap(Occurrence{e.start, e.end}, otherOcc)) ids.unite(extra);
    }
    if (cb) cb(ids);
    return true;
}

QSet<int> daySet(const RecurringDateDto& s) {
    QSet<int> days;
    if (s.type == RecurringDateType::weekly) {
        for (DayOfWeek d : s.byWeekDays) days.insert(int(enumId(d)));
        for (const auto& e : s.excludes) days.insert(e.start.date().dayOfWeek());
    } else {
        for (int d : s.byMonthDays) days.insert(d);
        for (const auto& e : s.excludes) days.insert(e.start.date().day());
    }
    return days;
}

QList<TimeRange> dailyRanges(const ReservationMasterDto& m) {
    QList<TimeRange> ranges{*m.timeFrame};
    for (const auto& e : m.recurringDate->excludes)
        if (!e.onlyForTable(m.timeFrame)) ranges << e.timeRange();
    return ranges;
}

bool endlessCase(const ReservationMasterDto& a, const ReservationMasterDto& b,
                 const ReservationMasterDto& reported,
                 const ReservationConflictUtils::TableCallback& cb) {
    const auto& sa = *a.recurringDate;
    const auto& sb = *b.recurringDate;
    bool clash = sa.type != sb.type;  // a weekly and a monthly series meet sooner or later
    if (!clash) {
        if (!daySet(sa).intersects(daySet(sb))) return false;
        for (const auto& ra : dailyRanges(a))
            for (const auto& rb : dailyRanges(b))
                if (ra.conflictWith(rb, true)) clash = true;
    }
    if (!clash) return false;
    QSet<std::int64_t> ids = reported.tableIdSet();
    for (const auto& e : reported.recurringDate->excludes) ids.unite(exceptionTables(e));
    if (cb) cb(ids);
    return true;
}

bool singleAndSeries(const ReservationMasterDto& a, const ReservationMasterDto& b,
                     const ReservationMasterDto& reported,
                     const ReservationConflictUtils::TableCallback& cb) {
    if (!a.checkInDateTime || !a.checkOutDateTime || !b.recurringDate) return false;
    const auto& sb = *b.recurringDate;
    if (!sb.isRepeating()) {
        // A one-off series is one stay on its day; it needs only its own time frame (the single
        // booking has none), else a single booking could share its table.
        if (!b.timeFrame) return false;
        const QDateTime s = dateAtTime(sb.start.date(), b.timeFrame->start);
        const QDateTime e = dateAtTime(sb.start.date(), b.timeFrame->end);
        if (!overlaps(*a.checkInDateTime, *a.checkOutDateTime, s, e)) return false;
        if (cb) cb(reported.tableIdSet());
        return true;
    }
    if (!b.timeFrame) return false;
    const QDateTime from(a.checkInDateTime->date(), QTime(0, 0));
    const QDateTime to(a.checkOutDateTime->date().addDays(1), QTime(0, 0));
    bool clash = false;
    for (const auto& o :
         ReservationDateUtils::getListDateFromRecurringDate(from, sb, *b.timeFrame, to))
        if (overlaps(o.first, o.second, *a.checkInDateTime, *a.checkOutDateTime)) clash = true;
    if (!clash) return false;
    QSet<std::int64_t> ids = reported.tableIdSet();
    if (&reported == &b)
        for (const auto& e : sb.excludes) {
            const auto extra = exceptionTables(e);
            if (!extra.isEmpty() &&
                overlaps(e.start, e.end, *a.checkInDateTime, *a.checkOutDateTime))
                ids = extra;
        }
    if (cb) cb(ids);
    return true;
}

}  // namespace reservation_conflict_detail

bool ReservationConflictUtils::checkConflictTwoReservations(const ReservationMasterDto& a,
                                                            const ReservationMasterDto& b,
                                                            bool otherSide,
                                                            const TableCallback& cb) {
    namespace d = reservation_conflict_detail;
    const ReservationMasterDto& reported = otherSide ? b : a;
    if (a.recurringFlg && !b.recurringFlg)
        return checkConflictTwoReservations(b, a, !otherSide, cb);
    if (a.recurringFlg && b.recurringFlg) {
        const auto& sa = a.recurringDate;
        const auto& sb = b.recurringDate;
        if (sa && !sa->isRepeating())
            return checkConflictTwoReservations(a.simplify(), b, otherSide, cb);
        if (sb && !sb->isRepeating())
            return checkConflictTwoReservations(a, b.simplify(), otherSide, cb);
        if (sa) sa->ensureValid();
        if (sb) sb->ensureValid();
        if (sa && !sa->isEndless()) return d::boundedCase(a, b, reported, cb);
        if (sa && sb && !sb->isEndless()) return checkConflictTwoReservations(b, a, !otherSide, cb);
        if (sa && sb && a.timeFrame && b.timeFrame) return d::endlessCase(a, b, reported, cb);
        return false;
    }
    if (!a.recurringFlg && b.recurringFlg) return d::singleAndSeries(a, b, reported, cb);
    if (!d::bothSingleClash(a, b)) return false;
    if (cb) cb(reported.tableIdSet());
    return true;
}

QCoro::Task<QList<std::int64_t>> ReservationConflictUtils::findOccupiedTablesForReservation(
    ReservationMasterDto booking, QList<std::int64_t> chosenTableIds, LoadMasters load) {
    std::optional<QDateTime> reference;
    if (booking.recurringFlg) {
        if (booking.recurringDate) reference = booking.recurringDate->start;
    } else {
        reference = booking.checkInDateTime;
    }
    QList<std::int64_t> result;
    if (!reference) co_return result;
    const QDateTime from = *reference;
    const QDateTime to = from.addDays(365);
    const QList<ReservationMasterDto> loaded = co_await load(from, to);
    const QSet<std::int64_t> chosen(chosenTableIds.begin(), chosenTableIds.end());
    for (const auto& other : loaded) {
        if (other.id == booking.id) continue;
        const auto ids = other.totalTableIds();
        if (!QSet<std::int64_t>(ids.begin(), ids.end()).intersects(chosen)) continue;
        QSet<std::int64_t> collected;
        if (checkConflictTwoReservations(booking, other, true,
                                         [&](const QSet<std::int64_t>& s) { collected.unite(s); }))
            for (auto id : collected) result << id;
    }
    co_return result;
}

QList<TimeRange> ReservationConflictUtils::findOccupiedTimeRangesFromReservation(
    const QSet<std::int64_t>& chosen, const RecurringDateDto& series,
    const ReservationMasterDto& other, const QList<TimeRange>& candidates) {
    QList<TimeRange> taken;
    for (const auto& candidate : candidates) {
        ReservationMasterDto temp;
        temp.id = -1;
        temp.recurringFlg = true;
        temp.recurringDate = series;
        temp.timeFrame = candidate;
        QSet<std::int64_t> collected;
        if (checkConflictTwoReservations(
                temp, other, true, [&](const QSet<std::int64_t>& s) { collected.unite(s); }) &&
            collected.intersects(chosen))
            taken << candidate;
    }
    return taken;
}
