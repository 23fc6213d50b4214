#pragma once

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

#include "common/json.h"

enum class ReservationTimeUnit { day, hour, minute };
enum class ReservationDisplayDuration { today, thisWeek, threeDays, sevenDays };
enum class ReservationDisplayMode {
    calendarDateTime,
    calendarDateTable,
    calendarTableTime,
    list,
    table
};
// The step between two bookable start times.
enum class ReservationTimeInterval { five, quarter, half, oneHour };

namespace ReservationTimeUnits {
QString key(ReservationTimeUnit unit);
std::optional<ReservationTimeUnit> fromKey(const QString& key);
QString displayName(ReservationTimeUnit unit);
QList<int> allValues(ReservationTimeUnit unit);
// What a lead time becomes when its unit is changed.
int resetValue(ReservationTimeUnit unit);
}  // namespace ReservationTimeUnits

namespace ReservationDisplayDurations {
QString key(ReservationDisplayDuration duration);
std::optional<ReservationDisplayDuration> fromKey(const QString& key);
QString displayName(ReservationDisplayDuration duration);
}  // namespace ReservationDisplayDurations

namespace ReservationDisplayModes {
bool isCalendar(ReservationDisplayMode mode);
QString displayName(ReservationDisplayMode mode);
}  // namespace ReservationDisplayModes

namespace ReservationTimeIntervals {
int minutes(ReservationTimeInterval interval);
std::optional<ReservationTimeInterval> fromValue(std::optional<int> minutes);
}  // namespace ReservationTimeIntervals

// The shop-wide reservation settings, kept as the JSON text of the shop option
// "appointment_setting".
struct ReservationSettingDto {
    bool timeFrameFlg = false;
    std::optional<int> timeFrameInterval;
    bool showInputReturnFlg = true;
    bool showInputGuestCountFlg = true;
    bool showInputRoomCountFlg = true;
    bool roomTableDisplayModeFlg = true;
    bool roomClassDisplayModeFlg = true;
    bool displayByDateTimeFlg = true;
    bool displayByDateRoomFlg = true;
    bool displayByRoomTimeFlg = true;
    ReservationDisplayDuration displayDuration = ReservationDisplayDuration::thisWeek;
    int comingInValue = 15;
    ReservationTimeUnit comingInUnit = ReservationTimeUnit::minute;
    int comingOutValue = 2;
    ReservationTimeUnit comingOutUnit = ReservationTimeUnit::hour;
    // The expected length of a new booking; no key carries it.
    std::optional<int> expectedValue;
    std::optional<ReservationTimeUnit> expectedUnit;

    // Never fails: every key falls back to its default on its own.
    static ReservationSettingDto fromJson(const Json& map);
    // The map that a shop option's value (JSON text or object) holds; empty for anything else.
    static Json mapFromOption(const std::optional<QString>& optionText);
    Json toJson() const;

    std::chrono::minutes comingIn() const;
    std::chrono::minutes comingOut() const;
    std::chrono::minutes expectedDuration() const;
    // The modes the board offers, calendar modes first, the list always.
    QList<ReservationDisplayMode> visibleDisplayModes() const;

    bool operator==(const ReservationSettingDto&) const = default;
};
