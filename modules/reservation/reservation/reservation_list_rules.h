#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "reservation/reservation_setting_dto.h"

struct ReservationDto;
struct Table;

// The booking board's rules for what it asks and what each view shows.
namespace ReservationListRules {
inline constexpr int kTablesPerPage = 7;

// The search text as sent: a leading "0" dropped (phones are searched without it); none when
// nothing is left. Not trimmed.
std::optional<QString> keyword(const QString& searchText);
int tableTimePageCount(int tableCount);
// The ids of the tables on a page of the table/time grid (tables without id left out).
QList<std::int64_t> tablePageIds(const QList<Table>& tables, int pageIndex);
// The table page a swipe of `delta` pages lands on, wrapping at both ends.
int tablePageAfter(int pageIndex, int delta, int pageCount);
// What a load keeps: the table mode drops completed and cancelled bookings.
QList<ReservationDto> keptForMode(const QList<ReservationDto>& bookings,
                                  ReservationDisplayMode mode, const ReservationSettingDto& setting,
                                  const QDateTime& now);
// The list view's tabs: 0 coming in, 1 without table, 2 all.
QList<ReservationDto> listTab(const QList<ReservationDto>& bookings, int tab,
                              const ReservationSettingDto& setting, const QDateTime& now);
// The table view's tile: the table's bookings, and the one nearest to now (earlier on a tie).
QList<ReservationDto> bookingsOfTable(const QList<ReservationDto>& bookings, std::int64_t tableId);
std::optional<ReservationDto> shownBooking(const QList<ReservationDto>& tableBookings,
                                           const QDateTime& now);
}  // namespace ReservationListRules
