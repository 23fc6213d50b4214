#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "common/enums/day_of_week.h"

// A booking's or order cycle's schedule: one day, or a weekly or monthly repetition every
// `interval` weeks or months from `start`, ending on `until`, after `count` occurrences, or never.
struct RecurringDateChoice {
    RecurringDateType type = RecurringDateType::noRepeat;
    int interval = 1;
    QDateTime start;
    std::optional<QDateTime> until;
    std::optional<int> count;
    QList<DayOfWeek> weekdays;  // weekly: Monday first
    QList<int> monthDays;       // monthly: ascending
    QList<QDateTime> excludes;
    QList<QDateTime> cancelledStarts;
    std::optional<QDateTime> singleDate;  // non-repeating: the start

    bool operator==(const RecurringDateChoice&) const = default;

    // The rule in the calendar-exchange form ("FREQ=WEEKLY;INTERVAL=2;WKST=MO;BYDAY=MO,WE"),
    // weeks beginning on Monday; empty for a non-repeating schedule.
    QString toRRule() const;
    // "Thứ tư, 15-05-2024" without an end; "15-05-2024 ~ 30-06-2024" with one.
    QString displayTitle() const;
    // "Không lặp lại", or how it repeats ("Lặp lại 3 lần vào Thứ 2, Thứ 4 mỗi 2 tuần").
    QString displaySubtitle() const;
};

// Whether the schedule (its type, interval, weekdays or month days; not its end) has an
// occurrence on `day`. Weeks are calendar weeks from Monday and months calendar months, counted
// from those holding the start's day, whatever its time of day. Days before the start have none.
bool recurrenceReachesDay(const RecurringDateChoice& schedule, const QDate& day);
// The schedule's days from its start through `last`, its end and count applied; at most `limit`.
// Expanded by the calendar library, so the picker's rule and what calendars make of the
// exported rule are the same.
QList<QDate> recurrenceDays(const RecurringDateChoice& schedule, const QDate& last, int limit = 1000);
