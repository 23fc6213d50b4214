#include "reservation/reservation_list_rules.h"

#include "data/reservation/reservation_dtos.h"
#include "reservation/reservation_utils.h"

std::optional<QString> ReservationListRules::keyword(const QString& text) {
    const QString k = text.startsWith(u'0') ? text.mid(1) : text;
    if (k.isEmpty()) return std::nullopt;
    return k;
}

int ReservationListRules::tableTimePageCount(int tableCount) {
    return (tableCount + kTablesPerPage - 1) / kTablesPerPage;
}

QList<std::int64_t> ReservationListRules::tablePageIds(const QList<Table>& tables, int pageIndex) {
    QList<std::int64_t> ids;
    for (int i = pageIndex * kTablesPerPage;
         i < tables.size() && i < (pageIndex + 1) * kTablesPerPage; ++i)
        if (i >= 0 && tables[i].tableId) ids << *tables[i].tableId;
    return ids;
}

int ReservationListRules::tablePageAfter(int pageIndex, int delta, int pageCount) {
    if (pageCount <= 0) return 0;
    int k = pageIndex + delta;
    k %= pageCount;
    return k < 0 ? k + pageCount : k;
}

QList<ReservationDto> ReservationListRules::keptForMode(const QList<ReservationDto>& bookings,
                                                        ReservationDisplayMode mode,
                                                        const ReservationSettingDto& setting,
                                                        const QDateTime& now) {
    if (mode != ReservationDisplayMode::table) return bookings;
    QList<ReservationDto> out;
    for (const auto& b : bookings) {
        const auto s = ReservationUtils::getReservationStatus(b, setting, now);
        if (s != ReservationDisplayStatus::completed && s != ReservationDisplayStatus::cancelled)
            out << b;
    }
    return out;
}

QList<ReservationDto> ReservationListRules::listTab(const QList<ReservationDto>& bookings, int tab,
                                                    const ReservationSettingDto& setting,
                                                    const QDateTime& now) {
    QList<ReservationDto> out;
    if (tab == 2) return bookings;
    for (const auto& b : bookings) {
        if (tab == 0 && ReservationUtils::getReservationStatus(b, setting, now) ==
                            ReservationDisplayStatus::comingIn)
            out << b;
        if (tab == 1 && b.tables.isEmpty()) out << b;
    }
    return out;
}

QList<ReservationDto> ReservationListRules::bookingsOfTable(const QList<ReservationDto>& bookings,
                                                            std::int64_t tableId) {
    QList<ReservationDto> out;
    for (const auto& b : bookings)
        if (b.hasTable(tableId)) out << b;
    return out;
}

std::optional<ReservationDto> ReservationListRules::shownBooking(
    const QList<ReservationDto>& tableBookings, const QDateTime& now) {
    std::optional<ReservationDto> best;
    qint64 bestDistance = 0;
    for (const auto& b : tableBookings) {
        const qint64 distance = std::abs(now.msecsTo(b.start));
        if (!best || distance < bestDistance) {
            best = b;
            bestDistance = distance;
        }
    }
    return best;
}
