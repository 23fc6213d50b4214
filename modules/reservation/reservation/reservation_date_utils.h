#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>

#include <optional>

#include "common/models/time_range.h"
#include "data/reservation/recurring_date_dto.h"

using Occurrence = QPair<QDateTime, QDateTime>;

// Operations on booking series. Series with an interval below 1 are refused with
// InvalidRecurrence wherever the rule would be walked.
namespace ReservationDateUtils {

// The occurrences inside [from, to], sorted by start. The list is cut at `to` but not at
// `from`: occurrences of the week or month where the walk stopped may precede `from`.
QList<Occurrence> getListDateFromRecurringDate(const QDateTime& from,
                                               const RecurringDateDto& series,
                                               const TimeRange& timeFrame, const QDateTime& to);

// Whether the rule has an occurrence on the date's day. With weekdayOnly (for endless series)
// the weekday or month day and the interval's phase decide, without walking the rule.
bool checkDateInRRule(const QDate& date, bool weekdayOnly, const RecurrenceRule& rule);

struct DateCheck {
    std::optional<QDateTime> start;
    std::optional<TimeRange> time;
    std::optional<TimeRange> masterTime;
    bool conflictTimeAlgo = false;
};
bool checkDateInRecurringDate(const QDateTime& date, const RecurringDateDto& series,
                              const DateCheck& check = {});

// The series after one occurrence was moved to newDate at newTime.
RecurringDateDto changeADateInRecurring(const TimeRange& seriesTime, const QDateTime& newDate,
                                        const TimeRange& newTime, const QDateTime& occurrenceStart,
                                        const RecurringDateDto& series);

// The range snapped inside the allowed slot starts; none when either end has no slot.
std::optional<TimeRange> findRoundedTimeRange(const TimeRange& range,
                                              const QList<TimeOfDay>& slotStarts);

}  // namespace ReservationDateUtils
