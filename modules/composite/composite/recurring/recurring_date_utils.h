#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "data/reservation/recurring_date_dto.h"

// What the recurring-date picker shows and checks of a schedule, the booking's or order cycle's
// date rule: one day (its `start`), or a weekly or monthly repetition every `interval` weeks or
// months from `start`, ending on `until`, after `count` occurrences, or never.

// The rule in the calendar-exchange form ("FREQ=WEEKLY;INTERVAL=2;WKST=MO;BYDAY=MO,WE"),
// weeks beginning on Monday, without its end; empty for a non-repeating schedule.
QString recurrenceRuleText(const RecurringDateDto& schedule);
// "Thứ tư, 15-05-2024" without an end; "15-05-2024 ~ 30-06-2024" with one.
QString recurringDateTitle(const RecurringDateDto& schedule);
// "Không lặp lại", or how it repeats ("Lặp lại 3 lần vào Thứ 2, Thứ 4 mỗi 2 tuần").
QString recurringDateSubtitle(const RecurringDateDto& schedule);

// Whether the schedule (its type, interval, weekdays or month days; not its end) has an
// occurrence on `day`. Weeks are calendar weeks from Monday and months calendar months, counted
// from those holding the start's day, whatever its time of day. Days before the start have none.
bool recurrenceReachesDay(const RecurringDateDto& schedule, const QDate& day);
// The schedule's days from its start through `last`, its end and count applied; at most `limit`.
// Expanded by the calendar library, so the picker's rule and what calendars make of the
// exported rule are the same.
QList<QDate> recurrenceDays(const RecurringDateDto& schedule, const QDate& last, int limit = 1000);
