#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

struct ReservationMasterDto;
struct Table;

// Bookings running out: the history page's selection and the reminders' bookkeeping.
namespace ReservationExpiry {

// The last moment of a booking: its check-out for a dated booking; for a series its last day at
// the daily end time (none for an endless series or one without rule).
std::optional<QDateTime> getEnd(const ReservationMasterDto& booking);

// The bookings whose end lies from 00:00 of the period's first day to the end of the day after
// its last day, earliest end first.
QList<ReservationMasterDto> endingWithin(const QList<ReservationMasterDto>& bookings,
                                         const QDateTime& periodStart, const QDateTime& periodEnd);

// How often a reminder process would look: two thirds of its lead time, in whole minutes.
std::chrono::minutes checkPeriod(std::chrono::minutes leadTime);

// Whether a notified entry can go: its moment under `key` is missing, unreadable or before
// today's 00:00.
bool isStaleEntry(const QString& entry, const char* key, const QDateTime& now);

// " (Table 1, Table...)": the table names, cut after 15 characters; empty without tables.
QString tablesText(const QList<Table>& tables);

}  // namespace ReservationExpiry
