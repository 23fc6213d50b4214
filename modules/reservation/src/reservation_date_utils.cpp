#include "reservation/reservation_date_utils.h"

#include <algorithm>

namespace reservation_date_utils_detail {

QDate mondayOf(const QDate& d) {
    return d.addDays(1 - d.dayOfWeek());
}

qint64 floorMod(qint64 a, qint64 b) {
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

bool sameDay(const QDateTime& a, const QDate& b) {
    return a.date() == b;
}

// Where the walk of the rule begins so that a series started long ago is not walked from its
// start; the engine keeps the interval's phase from the series' first occurrence.
QDateTime seekPoint(const RecurringDateDto& series, const RecurrenceRule& rule,
                    const QDateTime& from, const QDateTime& to) {
    if (series.start >= from) return series.start;
    QList<QDate> candidates;
    QDate periodStart;
    if (rule.type == RecurringDateType::weekly) {
        periodStart = mondayOf(from.date());
        for (int i = 0; i < 7; ++i) {
            const QDate day = periodStart.addDays(i);
            if (rule.byWeekDays.contains(day.dayOfWeek())) candidates << day;
        }
    } else {
        periodStart = QDate(from.date().year(), from.date().month(), 1);
        for (int d : rule.byMonthDays)
            if (d >= 1 && d <= periodStart.daysInMonth()) candidates << periodStart.addDays(d - 1);
    }
    for (const QDate& day : candidates) {
        const QDateTime t(day, QTime(0, 0));
        if (t >= series.start && t >= from && t < to)
            return std::max(series.start, QDateTime(periodStart, QTime(0, 0)));
    }
    return from;
}

bool equalTimes(const std::optional<TimeRange>& a, const std::optional<TimeRange>& b) {
    return a == b;
}

}  // namespace reservation_date_utils_detail

QList<Occurrence> ReservationDateUtils::getListDateFromRecurringDate(const QDateTime& from,
                                                                     const RecurringDateDto& series,
                                                                     const TimeRange& timeFrame,
                                                                     const QDateTime& to) {
    namespace d = reservation_date_utils_detail;
    const auto rule = series.toRRule();
    if (!rule) {
        const QDateTime s = dateAtTime(series.start.date(), timeFrame.start);
        const QDateTime e = dateAtTime(series.start.date(), timeFrame.end);
        if (s >= from && e <= to) return {{s, e}};
        return {};
    }
    QList<Occurrence> list;
    rule->forEach(d::seekPoint(series, *rule, from, to), [&](const QDateTime& instance) {
        const QDateTime e = dateAtTime(instance.date(), timeFrame.end);
        if (e > to) return false;
        list << Occurrence{dateAtTime(instance.date(), timeFrame.start), e};
        return true;
    });
    for (const auto& ex : series.excludes) {
        if (ex.onlyForTable(timeFrame)) continue;
        const auto found = std::find_if(list.begin(), list.end(), [&](const Occurrence& o) {
            return o.first.date() == ex.replacedStart.date();
        });
        const bool inWindow = ex.start >= from && ex.end <= to;
        if (found != list.end()) {
            if (inWindow)
                *found = Occurrence{ex.start, ex.end};
            else
                list.erase(found);
        } else if (inWindow) {
            list << Occurrence{ex.start, ex.end};
        }
    }
    list.removeIf([&](const Occurrence& o) { return series.cancelledStarts.contains(o.first); });
    std::stable_sort(list.begin(), list.end(),
                     [](const Occurrence& a, const Occurrence& b) { return a.first < b.first; });
    return list;
}

bool ReservationDateUtils::checkDateInRRule(const QDate& date, bool weekdayOnly,
                                            const RecurrenceRule& rule) {
    namespace d = reservation_date_utils_detail;
    if (rule.interval < 1)
        throw InvalidRecurrence("A recurrence interval must be at least 1, got " +
                                std::to_string(rule.interval));
    if (!weekdayOnly) return rule.hasInstanceOn(date);
    const QDate first = rule.dtstart.date();
    if (rule.type == RecurringDateType::weekly && !rule.byWeekDays.isEmpty()) {
        if (!rule.byWeekDays.contains(date.dayOfWeek())) return false;
        const qint64 weeks = d::mondayOf(first).daysTo(d::mondayOf(date)) / 7;
        return d::floorMod(weeks, rule.interval) == 0;
    }
    if (rule.type == RecurringDateType::monthly && !rule.byMonthDays.isEmpty()) {
        if (!rule.byMonthDays.contains(date.day())) return false;
        const qint64 months =
            qint64(date.year() - first.year()) * 12 + (date.month() - first.month());
        return d::floorMod(months, rule.interval) == 0;
    }
    return false;
}

bool ReservationDateUtils::checkDateInRecurringDate(const QDateTime& date,
                                                    const RecurringDateDto& series,
                                                    const DateCheck& c) {
    const QDate day = date.date();
    if (c.start && day < c.start->date()) return false;
    if (!series.isRepeating()) {
        if (series.start.date() != day) return false;
        if (!c.time) return true;
        if (c.conflictTimeAlgo) return c.masterTime && c.time->conflictWith(*c.masterTime, true);
        return c.time == c.masterTime;
    }
    for (const auto& cancelled : series.cancelledStarts) {
        if (cancelled.date() != day) continue;
        if (!c.conflictTimeAlgo) {
            if (c.time == c.masterTime) return false;
        } else if (c.time && c.masterTime && c.time->conflictWith(*c.masterTime, true)) {
            return false;
        }
        break;
    }
    auto skipped = [&](const ExcludedDateDto& e) {
        return c.masterTime && e.onlyForTable(c.masterTime);
    };
    for (const auto& e : series.excludes) {
        if (skipped(e) || e.start.date() != day) continue;
        if (!c.time) return true;
        const TimeRange range = e.timeRange();
        if (c.conflictTimeAlgo ? c.time->conflictWith(range, true) : *c.time == range) return true;
    }
    for (const auto& e : series.excludes)
        if (!skipped(e) && e.replacedStart.date() == day) return false;
    if (c.time) {
        if (c.conflictTimeAlgo) {
            if (!c.masterTime || !c.time->conflictWith(*c.masterTime, true)) return false;
        } else if (c.time != c.masterTime) {
            return false;
        }
    }
    const auto rule = series.toRRule();
    if (!rule) return false;
    return checkDateInRRule(day, series.isEndless(), *rule);
}

RecurringDateDto ReservationDateUtils::changeADateInRecurring(const TimeRange& seriesTime,
                                                              const QDateTime& newDate,
                                                              const TimeRange& newTime,
                                                              const QDateTime& occurrenceStart,
                                                              const RecurringDateDto& series) {
    if (!series.isRepeating()) {
        if (series.start.date() != occurrenceStart.date()) return series;
        return RecurringDateDto::once(newDate);
    }
    if (!checkDateInRecurringDate(occurrenceStart, series)) return series;

    QList<ExcludedDateDto> excludes = series.excludes;
    QList<QDateTime> cancelled = series.cancelledStarts;
    const QDate target = newDate.date();
    const QDateTime newStart = dateAtTime(target, newTime.start);
    const QDateTime newEnd = dateAtTime(target, newTime.end);
    const QDateTime regularStart = dateAtTime(occurrenceStart.date(), seriesTime.start);

    const auto ownIt = std::find_if(
        excludes.begin(), excludes.end(),
        [&](const ExcludedDateDto& e) { return e.start.date() == occurrenceStart.date(); });
    const auto targetIt =
        std::find_if(excludes.begin(), excludes.end(),
                     [&](const ExcludedDateDto& e) { return e.start.date() == target; });
    const auto cancelIt = std::find_if(cancelled.begin(), cancelled.end(),
                                       [&](const QDateTime& t) { return t.date() == target; });
    const auto rule = series.toRRule();
    const bool regularTarget = rule && checkDateInRRule(target, series.isEndless(), *rule);
    const bool seriesTimeKept = newTime == seriesTime;

    auto addNewExclude = [&] {
        excludes << ExcludedDateDto{std::nullopt, newStart, newEnd, regularStart, std::nullopt};
        return series.copyWith(excludes, std::nullopt);
    };

    if (ownIt == excludes.end()) {
        if (cancelIt != cancelled.end()) {
            if (!seriesTimeKept) return addNewExclude();
            cancelled.erase(cancelIt);
            cancelled << regularStart;
            return series.copyWith(std::nullopt, cancelled);
        }
        if (targetIt == excludes.end()) {
            if ((regularTarget && seriesTimeKept) ||
                (target == occurrenceStart.date() && seriesTimeKept))
                return series;
            return addNewExclude();
        }
        if (newTime == targetIt->timeRange()) return series;
        *targetIt = targetIt->copyWith(newStart, newEnd);
        return series.copyWith(excludes, std::nullopt);
    }

    if (cancelIt == cancelled.end()) {
        if (regularTarget && seriesTimeKept) {
            if (ownIt->start.date() == target) {
                excludes.erase(ownIt);
                return series.copyWith(excludes, std::nullopt);
            }
            cancelled.removeIf([&](const QDateTime& t) { return t.date() == target; });
            cancelled << occurrenceStart;
            excludes.erase(ownIt);
            return series.copyWith(excludes, cancelled);
        }
        *ownIt = ownIt->copyWith(newStart, newEnd);
        return series.copyWith(excludes, std::nullopt);
    }
    if (seriesTimeKept) {
        if (ownIt->start.date() == target) return series;
        *cancelIt = regularStart;
        excludes.erase(ownIt);
        return series.copyWith(excludes, cancelled);
    }
    *ownIt = ownIt->copyWith(dateAtTime(ownIt->start.date(), newTime.start),
                             dateAtTime(ownIt->end.date(), newTime.end));
    return series.copyWith(excludes, std::nullopt);
}

std::optional<TimeRange> ReservationDateUtils::findRoundedTimeRange(
    const TimeRange& range, const QList<TimeOfDay>& slotStarts) {
    std::optional<TimeOfDay> start;
    std::optional<TimeOfDay> end;
    if (slotStarts.contains(range.start))
        start = range.start;
    else
        for (const auto& s : slotStarts)
            if (s > range.start) {
                start = s;
                break;
            }
    if (slotStarts.contains(range.end))
        end = range.end;
    else
        for (const auto& s : slotStarts)
            if (s <= range.end) end = s;
    if (!start || !end) return std::nullopt;
    return TimeRange(*start, *end);
}
