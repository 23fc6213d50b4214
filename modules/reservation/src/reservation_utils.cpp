#include "reservation/reservation_utils.h"

#include "common/clock.h"
#include "common/utils/business_helper.h"
#include "data/reservation/reservation_dtos.h"
#include "resources/s.h"

namespace reservation_utils_detail {
std::optional<std::int64_t> completedId;

TimeRange breakRange(const ShopWorkingHourDto& row) {
    return TimeRange(*row.breakTimeStart, *row.breakTimeEnd);
}
bool hasBreak(const ShopWorkingHourDto& row) {
    return row.breakFlg && row.breakTimeStart && row.breakTimeEnd;
}
}  // namespace reservation_utils_detail

QList<ReservationDisplayStatus> ReservationDisplayStatuses::all() {
    using R = ReservationDisplayStatus;
    return {R::booking,   R::setUp,    R::comingIn,  R::received, R::comingOut,
            R::completed, R::overtime, R::cancelled, R::none};
}

QString ReservationDisplayStatuses::displayName(ReservationDisplayStatus s) {
    const S t = S::current();
    switch (s) {
        case ReservationDisplayStatus::booking:
            return t.reservation();
        case ReservationDisplayStatus::setUp:
            return BusinessHelper::instance().getString(QStringLiteral("arranged"));
        case ReservationDisplayStatus::comingIn:
            return t.comingIn();
        case ReservationDisplayStatus::received:
            return t.guestReceived();
        case ReservationDisplayStatus::comingOut:
            return t.comingOut();
        case ReservationDisplayStatus::completed:
            return t.complete();
        case ReservationDisplayStatus::overtime:
            return t.overtimeNotComing();
        case ReservationDisplayStatus::cancelled:
            return t.cancelled();
        case ReservationDisplayStatus::none:
            return t.undefined();
    }
    return {};
}

QColor ReservationDisplayStatuses::color(ReservationDisplayStatus s) {
    switch (s) {
        case ReservationDisplayStatus::booking:
            return QColor(0x27, 0x9A, 0xC7);
        case ReservationDisplayStatus::setUp:
            return QColor(0x1D, 0xA9, 0x93);
        case ReservationDisplayStatus::comingIn:
            return QColor(0xFF, 0x78, 0x62);
        case ReservationDisplayStatus::received:
            return QColor(0x47, 0x7F, 0xD6);
        case ReservationDisplayStatus::comingOut:
            return QColor(0xDF, 0x67, 0xC1);
        case ReservationDisplayStatus::completed:
            return QColor(0x92, 0x91, 0x91);
        case ReservationDisplayStatus::overtime:
            return QColor(0xFD, 0x9C, 0x1D);
        case ReservationDisplayStatus::cancelled:
            return QColor(0xE3, 0x56, 0x56);
        case ReservationDisplayStatus::none:
            return QColor(0x9E, 0x9E, 0x9E);
    }
    return QColor(0x9E, 0x9E, 0x9E);
}

bool ReservationDisplayStatuses::canReceived(ReservationDisplayStatus s) {
    return s == ReservationDisplayStatus::booking || s == ReservationDisplayStatus::setUp ||
           s == ReservationDisplayStatus::comingIn || s == ReservationDisplayStatus::overtime;
}

bool ReservationDisplayStatuses::canPayment(ReservationDisplayStatus s) {
    return s == ReservationDisplayStatus::received || s == ReservationDisplayStatus::comingOut;
}

std::int64_t ReservationUtils::completedStatusId() {
    return reservation_utils_detail::completedId.value_or(-1);
}

void ReservationUtils::setCompletedStatusId(std::optional<std::int64_t> id) {
    reservation_utils_detail::completedId = id;
}

ReservationDisplayStatus ReservationUtils::getReservationStatus(
    const ReservationDto& b, const ReservationSettingDto& setting, const QDateTime& now) {
    using R = ReservationDisplayStatus;
    if (b.order && b.order->status == kCancelledOrderStatus) return R::cancelled;
    if (b.isCompleted(completedStatusId())) return R::completed;
    if (!b.order || !b.order->checkinTime) {
        const auto lead = std::chrono::duration_cast<std::chrono::seconds>(setting.comingIn());
        if (now < b.start.addSecs(-lead.count())) return b.tables.isEmpty() ? R::booking : R::setUp;
        if (now < b.start) return R::comingIn;
        return R::overtime;
    }
    if (now < b.end.addSecs(-15 * 60)) return R::received;
    if (b.isPaidByReceipt()) return R::completed;
    return R::comingOut;
}

ReservationDisplayStatus ReservationUtils::getReservationStatus(const ReservationDto& b,
                                                                const ReservationSettingDto& s) {
    return getReservationStatus(b, s, Clock::instance().now());
}

QString ReservationUtils::getDisplayTimeStatus(const QDateTime& t, const QDateTime& now) {
    const S s = S::current();
    const bool ahead = t > now;
    const qint64 secs = ahead ? now.secsTo(t) : t.secsTo(now);
    const qint64 days = secs / 86400;
    const qint64 hours = secs / 3600;
    const qint64 minutes = secs / 60 - hours * 60;
    if (ahead) {
        if (days >= 1) return s.daysLeft(days);
        if (hours > 0) return s.hourMinuteLeft(hours, minutes);
        return s.minuteLeft(minutes);
    }
    if (days >= 1) return s.daysAgo(days);
    if (hours > 0) return s.hourMinuteAgo(hours, minutes);
    return s.minuteAgo(minutes);
}

QString ReservationUtils::getDisplayTimeStatus(const QDateTime& t) {
    return getDisplayTimeStatus(t, Clock::instance().now());
}

QList<TimeRange> ReservationUtils::getBreakTimesOfDays(const RecurringDateDto& r,
                                                       const QList<ShopWorkingHourDto>& hours) {
    namespace d = reservation_utils_detail;
    QList<TimeRange> out;
    if (r.type == RecurringDateType::noRepeat) {
        const int weekday = r.start.date().dayOfWeek();
        for (const auto& row : hours)
            if (enumId(row.dayOfWeek) == weekday) {
                if (d::hasBreak(row)) out << d::breakRange(row);
                break;
            }
        return out;
    }
    for (const auto& row : hours) {
        if (r.type == RecurringDateType::weekly && !r.byWeekDays.contains(row.dayOfWeek)) continue;
        if (d::hasBreak(row)) out << d::breakRange(row);
    }
    return out;
}

std::optional<TimeRange> ReservationUtils::getGeneralWorkingTimePeriodOfDays(
    const RecurringDateDto& r, const QList<ShopWorkingHourDto>& hours) {
    const int weekday = r.start.date().dayOfWeek();
    for (const auto& row : hours)
        if (enumId(row.dayOfWeek) == weekday) {
            if (row.openTime && row.closeTime) return TimeRange(*row.openTime, *row.closeTime);
            return std::nullopt;
        }
    return std::nullopt;
}

QMap<int, TimeRange> ReservationUtils::workingTimes(const QList<ShopWorkingHourDto>& hours) {
    QMap<int, TimeRange> out;
    for (const auto& row : hours)
        out.insert(int(enumId(row.dayOfWeek)), TimeRange(row.openTime.value_or(TimeOfDay{0, 0}),
                                                         row.closeTime.value_or(TimeOfDay{24, 0})));
    return out;
}

QMap<int, TimeRange> ReservationUtils::breakTimes(const QList<ShopWorkingHourDto>& hours) {
    QMap<int, TimeRange> out;
    for (const auto& row : hours)
        if (reservation_utils_detail::hasBreak(row))
            out.insert(int(enumId(row.dayOfWeek)), reservation_utils_detail::breakRange(row));
    return out;
}

QList<TimeOfDay> ReservationUtils::generateListTimeOfDay(ReservationTimeInterval interval,
                                                         TimeOfDay from, TimeOfDay to) {
    QList<TimeOfDay> out;
    const int step = ReservationTimeIntervals::minutes(interval);
    for (TimeOfDay t = from; t <= to;
         t = TimeOfDay{(t.totalMinutes() + step) / 60, (t.totalMinutes() + step) % 60})
        out << t;
    return out;
}
