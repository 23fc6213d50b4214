#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

#include "common/enums/day_of_week.h"
#include "common/json.h"
#include "common/models/time_range.h"

struct RuleEventResponse;
struct RuleEventExceptionResponse;
struct RuleEventExceptionTableResponse;
struct Table;

// A rule the expansion cannot run: an interval below 1 would never advance.
class InvalidRecurrence : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The date at a time of day, by calendar fields: 24:00 is 00:00 of the next day, and no
// daylight-saving change moves it.
QDateTime dateAtTime(const QDate& date, const TimeOfDay& time);

// A weekly or monthly recurrence rule anchored on the first occurrence of its series. All
// date-times are wall-clock readings: they reach the rule engine as floating times, so no
// zone offset or daylight-saving change ever shifts an occurrence.
struct RecurrenceRule {
    RecurringDateType type = RecurringDateType::weekly;
    int interval = 1;
    QList<int> byWeekDays;  // weekday numbers, Monday 1 ... Sunday 7
    QList<int> byMonthDays;
    std::optional<QDateTime> until;
    std::optional<int> count;
    QDateTime dtstart;  // the series' first occurrence: the phase of the interval counts from it

    // Calls visit with every instance at or after `from` (from dtstart when none), in order,
    // until it returns false or the rule ends. Throws InvalidRecurrence for an interval below 1.
    void forEach(const std::optional<QDateTime>& from,
                 const std::function<bool(const QDateTime&)>& visit) const;
    // Whether an instance falls on the calendar day of `day`, the interval's phase included.
    bool hasInstanceOn(const QDate& day) const;
    // RFC 5545 text, weeks starting on Monday.
    QString toString() const;
};

// A table that one occurrence of a series uses instead of the booking's tables.
struct ExcludeTableDto {
    std::int64_t id = 0;
    std::int64_t areaId = 0;
    QString areaName;
    QString name;

    static ExcludeTableDto fromModel(const RuleEventExceptionTableResponse& model);
    static ExcludeTableDto fromEntity(const Table& table);
    Json toJson() const;
    bool operator==(const ExcludeTableDto&) const = default;
};

// One occurrence of a series moved to another time, or given other tables.
struct ExcludedDateDto {
    std::optional<std::int64_t> id;
    QDateTime start;
    QDateTime end;
    QDateTime replacedStart;
    std::optional<QList<ExcludeTableDto>> tables;

    static ExcludedDateDto fromModel(const RuleEventExceptionResponse& model);
    Json toJson() const;
    // New times keep id and replaced start; the table list is the given one, absent when none.
    ExcludedDateDto copyWith(std::optional<QDateTime> start, std::optional<QDateTime> end,
                             std::optional<QList<ExcludeTableDto>> tables = std::nullopt) const;
    // Changes tables only: same start as the replaced one, ending at the time frame's end.
    bool onlyForTable(const std::optional<TimeRange>& timeFrame) const;
    // Start time to end time; an end of 00:00 before the start reads 24:00.
    TimeRange timeRange() const;
    bool operator==(const ExcludedDateDto&) const = default;
};

// The date rule of a booking: one day, or every `interval` weeks or months from `start`.
struct RecurringDateDto {
    RecurringDateType type = RecurringDateType::noRepeat;
    int interval = 1;
    QDateTime start;
    std::optional<QDateTime> until;
    std::optional<int> count;
    QList<DayOfWeek> byWeekDays;
    QList<int> byMonthDays;
    QList<ExcludedDateDto> excludes;
    QList<QDateTime> cancelledStarts;

    // Reading never fails; a server interval below 1 is kept as read so that the operations
    // can refuse it (InvalidRecurrence) rather than loop on it.
    static RecurringDateDto fromModel(const RuleEventResponse& model);
    static RecurringDateDto once(const QDateTime& start);
    // The "rrule" object of a request body; null for a single day.
    Json toJson() const;
    RecurringDateDto copyWith(std::optional<QList<ExcludedDateDto>> excludes,
                              std::optional<QList<QDateTime>> cancelledStarts) const;

    bool isRepeating() const { return type != RecurringDateType::noRepeat; }
    bool isEndless() const { return isRepeating() && !until && !count; }
    bool isOnceTime() const;
    bool hasExceptions() const { return !excludes.isEmpty() || !cancelledStarts.isEmpty(); }
    // Throws InvalidRecurrence for a repeating rule with an interval below 1.
    void ensureValid() const;
    // The last day at 23:59:59.999 (the start itself for a single day); none when endless.
    // Computed once and kept.
    std::optional<QDateTime> end() const;
    // The rule of the series, bounded by `end`; none for a single day.
    std::optional<RecurrenceRule> toRRule() const;
    // Whether the day carries an occurrence, exceptions and cancellations included.
    bool includes(const QDate& day) const;

    bool operator==(const RecurringDateDto& o) const {
        return type == o.type && interval == o.interval && start == o.start && until == o.until &&
               count == o.count && byWeekDays == o.byWeekDays && byMonthDays == o.byMonthDays &&
               excludes == o.excludes && cancelledStarts == o.cancelledStarts;
    }

private:
    mutable std::optional<QDateTime> endCache_;
};
