#include "ordering/service/service_time_slots.h"

namespace ServiceTimeSlots {

namespace {

TimeOfDay serviceSlotBound(const std::optional<TimeOfDay>& time, TimeOfDay fallback) {
    if (!time) return fallback;
    if (time->hour == 0 && time->minute == 0) return TimeOfDay{24, 0};
    return *time;
}

}  // namespace

std::vector<TimeItem> calculateTime(const std::optional<ShopWorkingHourDto>& workingHour) {
    std::vector<TimeItem> items;
    if (!workingHour) return items;
    const int open = workingHour->openTime ? workingHour->openTime->totalMinutes() : 8 * 60;
    const int close = serviceSlotBound(workingHour->closeTime, TimeOfDay{22, 0}).totalMinutes();
    const bool hasBreak = workingHour->breakFlg && workingHour->breakTimeStart && workingHour->breakTimeEnd;
    const int breakStart = hasBreak ? workingHour->breakTimeStart->totalMinutes() : 0;
    const int breakEnd = hasBreak ? serviceSlotBound(workingHour->breakTimeEnd, TimeOfDay{}).totalMinutes() : 0;
    for (int minutes = open; minutes <= close; minutes += kSlotMinutes) {
        TimeItem item;
        item.time = TimeOfDay{minutes / 60, minutes % 60};
        item.isDisabled = hasBreak && breakStart <= minutes && minutes < breakEnd;
        items.push_back(item);
    }
    return items;
}

QDateTime startOf(const QDate& serviceDate, const TimeOfDay& slot) {
    const int minutes = slot.totalMinutes();
    return QDateTime(serviceDate.addDays(minutes / (24 * 60)),
                     QTime((minutes / 60) % 24, minutes % 60));
}

LineTimes lineTimes(const QDateTime& start, std::optional<int> durationMinutes) {
    const int duration = durationMinutes && *durationMinutes > 0 ? *durationMinutes : kSlotMinutes;
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return {start.toString(format), start.addSecs(qint64(duration) * 60).toString(format)};
}

}  // namespace ServiceTimeSlots
