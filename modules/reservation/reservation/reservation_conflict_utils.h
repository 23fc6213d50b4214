#pragma once

#include <QList>
#include <QSet>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/models/time_range.h"

struct ReservationMasterDto;
struct RecurringDateDto;

// Whether two bookings hold the same time, and which tables of the other booking that involves.
// Only dates, times and tables count: status, order and payment do not.
namespace ReservationConflictUtils {

using TableCallback = std::function<void(const QSet<std::int64_t>&)>;

// With `otherSide` true the tables reported are those of `b`; the callback is called at most
// once, only on a clash.
bool checkConflictTwoReservations(const ReservationMasterDto& a, const ReservationMasterDto& b,
                                  bool otherSide, const TableCallback& onTables);

// Loads the bookings of a year from the booking's start and returns the table ids that the
// clashing ones hold (repeats kept).
using LoadMasters =
    std::function<QCoro::Task<QList<ReservationMasterDto>>(QDateTime from, QDateTime to)>;
QCoro::Task<QList<std::int64_t>> findOccupiedTablesForReservation(
    ReservationMasterDto booking, QList<std::int64_t> chosenTableIds, LoadMasters load);

// The candidates that clash with `other` on one of the chosen tables, in candidate order.
QList<TimeRange> findOccupiedTimeRangesFromReservation(const QSet<std::int64_t>& chosenTableIds,
                                                       const RecurringDateDto& series,
                                                       const ReservationMasterDto& other,
                                                       const QList<TimeRange>& candidates);
}  // namespace ReservationConflictUtils
