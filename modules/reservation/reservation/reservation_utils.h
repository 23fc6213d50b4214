#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/models/time_range.h"
#include "data/entities/shop/shop_working_hour.h"
#include "reservation/reservation_setting_dto.h"

struct ReservationDto;
struct RecurringDateDto;

// What a booking occurrence shows: computed on the device each time it is drawn.
enum class ReservationDisplayStatus {
    booking,
    setUp,
    comingIn,
    received,
    comingOut,
    completed,
    overtime,
    cancelled,
    none
};

namespace ReservationDisplayStatuses {
QList<ReservationDisplayStatus> all();
QString displayName(ReservationDisplayStatus status);
QColor color(ReservationDisplayStatus status);
bool canReceived(ReservationDisplayStatus status);
bool canPayment(ReservationDisplayStatus status);
}  // namespace ReservationDisplayStatuses

namespace ReservationUtils {
inline constexpr std::int64_t kCancelledOrderStatus = 5;

// The shop's completed order status; -1 until it is known.
std::int64_t completedStatusId();
void setCompletedStatusId(std::optional<std::int64_t> id);

ReservationDisplayStatus getReservationStatus(const ReservationDto& booking,
                                              const ReservationSettingDto& setting,
                                              const QDateTime& now);
ReservationDisplayStatus getReservationStatus(const ReservationDto& booking,
                                              const ReservationSettingDto& setting);
// "Còn 1h 30p", "2 ngày trước".
QString getDisplayTimeStatus(const QDateTime& t, const QDateTime& now);
QString getDisplayTimeStatus(const QDateTime& t);

QList<TimeRange> getBreakTimesOfDays(const RecurringDateDto& recurrence,
                                     const QList<ShopWorkingHourDto>& hours);
std::optional<TimeRange> getGeneralWorkingTimePeriodOfDays(const RecurringDateDto& recurrence,
                                                           const QList<ShopWorkingHourDto>& hours);
// Weekday id (Monday 1 ... Sunday 7) to opening hours, and to breaks.
QMap<int, TimeRange> workingTimes(const QList<ShopWorkingHourDto>& hours);
QMap<int, TimeRange> breakTimes(const QList<ShopWorkingHourDto>& hours);

// The slot start times from `from` to `to`, both included; hours are not wrapped at 24.
QList<TimeOfDay> generateListTimeOfDay(ReservationTimeInterval interval, TimeOfDay from,
                                       TimeOfDay to);
}  // namespace ReservationUtils
