#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "common/models/time_of_day.h"
#include "data/entities/shop/shop_working_hour.h"

// One start slot of a service: a time of the shop's day (the closing slot may read 24:00) and
// whether it falls in the shop's break.
struct TimeItem {
    TimeOfDay time;
    bool isDisabled = false;
    friend bool operator==(const TimeItem&, const TimeItem&) = default;
};

// The start slots of a service day and the times a chosen slot gives a line.
namespace ServiceTimeSlots {

inline constexpr int kSlotMinutes = 15;

// Every 15 minutes from opening (08:00 without one) to closing (22:00 without one; 00:00 counts
// as 24:00), both included; slots from the break's start up to its end are disabled. A break
// flag without both bounds disables nothing: a half-set break must not close the day.
std::vector<TimeItem> calculateTime(const std::optional<ShopWorkingHourDto>& workingHour);

// The moment a slot stands for on the service date; 24:00 is midnight at the start of the next
// day, not an invalid time.
QDateTime startOf(const QDate& serviceDate, const TimeOfDay& slot);

// "yyyy-MM-dd HH:mm:ss" of the start and of the start plus the duration (15 minutes when none).
struct LineTimes {
    QString fromTime;
    QString toTime;
};
LineTimes lineTimes(const QDateTime& start, std::optional<int> durationMinutes);

}  // namespace ServiceTimeSlots
