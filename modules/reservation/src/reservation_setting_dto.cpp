#include "reservation/reservation_setting_dto.h"

#include "common/utils/business_helper.h"
#include "common/utils/parse_utils.h"
#include "resources/s.h"

namespace reservation_setting_dto_detail {

std::optional<bool> readBool(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n == 1) return true;
        if (n == 0) return false;
        return std::nullopt;
    }
    if (v.is_string()) {
        const auto s = v.get<std::string>();
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return std::nullopt;
}

std::optional<int> readInt(const Json& v) {
    if (v.is_number_integer()) return int(v.get<std::int64_t>());
    if (v.is_number_float()) return int(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const QString s = QString::fromStdString(v.get<std::string>());
        bool ok = false;
        const int i = s.toInt(&ok);
        if (ok) return i;
        const double d = s.toDouble(&ok);
        if (ok) return int(d);
    }
    return std::nullopt;
}

std::optional<QString> readKey(const Json& v) {
    if (v.is_null()) return std::nullopt;
    const QString s = ParseUtils::textForm(v);
    if (s == u"null") return std::nullopt;
    return s;
}

Json at(const Json& map, const char* key) {
    return map.is_object() && map.contains(key) ? map[key] : Json();
}

}  // namespace reservation_setting_dto_detail

// ---- enums -----------------------------------------------------------------------------------

QString ReservationTimeUnits::key(ReservationTimeUnit u) {
    switch (u) {
        case ReservationTimeUnit::day:
            return QStringLiteral("day");
        case ReservationTimeUnit::hour:
            return QStringLiteral("hour");
        case ReservationTimeUnit::minute:
            return QStringLiteral("minute");
    }
    return {};
}

std::optional<ReservationTimeUnit> ReservationTimeUnits::fromKey(const QString& k) {
    for (auto u :
         {ReservationTimeUnit::day, ReservationTimeUnit::hour, ReservationTimeUnit::minute})
        if (key(u) == k) return u;
    return std::nullopt;
}

QString ReservationTimeUnits::displayName(ReservationTimeUnit u) {
    switch (u) {
        case ReservationTimeUnit::day:
            return S::current().day();
        case ReservationTimeUnit::hour:
            return S::current().hour();
        case ReservationTimeUnit::minute:
            return S::current().minute();
    }
    return {};
}

QList<int> ReservationTimeUnits::allValues(ReservationTimeUnit u) {
    switch (u) {
        case ReservationTimeUnit::day:
            return {1, 2, 3, 4, 5, 6, 7};
        case ReservationTimeUnit::hour:
            return {1, 2, 3, 4, 5, 6};
        case ReservationTimeUnit::minute:
            return {15, 30, 45};
    }
    return {};
}

int ReservationTimeUnits::resetValue(ReservationTimeUnit u) {
    switch (u) {
        case ReservationTimeUnit::day:
            return 3;
        case ReservationTimeUnit::hour:
            return 1;
        case ReservationTimeUnit::minute:
            return 15;
    }
    return 15;
}

QString ReservationDisplayDurations::key(ReservationDisplayDuration d) {
    switch (d) {
        case ReservationDisplayDuration::today:
            return QStringLiteral("today");
        case ReservationDisplayDuration::thisWeek:
            return QStringLiteral("this_week");
        case ReservationDisplayDuration::threeDays:
            return QStringLiteral("threeDays");
        case ReservationDisplayDuration::sevenDays:
            return QStringLiteral("seven_days");
    }
    return {};
}

std::optional<ReservationDisplayDuration> ReservationDisplayDurations::fromKey(const QString& k) {
    for (auto d : {ReservationDisplayDuration::today, ReservationDisplayDuration::thisWeek,
                   ReservationDisplayDuration::threeDays, ReservationDisplayDuration::sevenDays})
        if (key(d) == k) return d;
    return std::nullopt;
}

QString ReservationDisplayDurations::displayName(ReservationDisplayDuration d) {
    switch (d) {
        case ReservationDisplayDuration::today:
            return S::current().currentDay();
        case ReservationDisplayDuration::thisWeek:
            return S::current().thisWeek();
        case ReservationDisplayDuration::threeDays:
            return S::current().next3Days();
        case ReservationDisplayDuration::sevenDays:
            return S::current().next7Days();
    }
    return {};
}

bool ReservationDisplayModes::isCalendar(ReservationDisplayMode m) {
    return m == ReservationDisplayMode::calendarDateTime ||
           m == ReservationDisplayMode::calendarDateTable ||
           m == ReservationDisplayMode::calendarTableTime;
}

QString ReservationDisplayModes::displayName(ReservationDisplayMode m) {
    switch (m) {
        case ReservationDisplayMode::calendarDateTime:
            return S::current().byDateAndTimeFrame();
        case ReservationDisplayMode::calendarDateTable:
            return BusinessHelper::instance().getString(QStringLiteral("by_date_and"));
        case ReservationDisplayMode::calendarTableTime:
            return BusinessHelper::instance().getString(QStringLiteral("by_and_time_frame"));
        default:
            return {};
    }
}

int ReservationTimeIntervals::minutes(ReservationTimeInterval i) {
    switch (i) {
        case ReservationTimeInterval::five:
            return 5;
        case ReservationTimeInterval::quarter:
            return 15;
        case ReservationTimeInterval::half:
            return 30;
        case ReservationTimeInterval::oneHour:
            return 60;
    }
    return 15;
}

std::optional<ReservationTimeInterval> ReservationTimeIntervals::fromValue(std::optional<int> m) {
    if (!m) return std::nullopt;
    for (auto i : {ReservationTimeInterval::five, ReservationTimeInterval::quarter,
                   ReservationTimeInterval::half, ReservationTimeInterval::oneHour})
        if (minutes(i) == *m) return i;
    return std::nullopt;
}

// ---- the record --------------------------------------------------------------------------------

ReservationSettingDto ReservationSettingDto::fromJson(const Json& map) {
    namespace d = reservation_setting_dto_detail;
    ReservationSettingDto s;
    auto flag = [&](const char* key, bool& field) {
        if (auto v = d::readBool(d::at(map, key))) field = *v;
    };
    flag("time_frame_flg", s.timeFrameFlg);
    s.timeFrameInterval = d::readInt(d::at(map, "time_frame_interval"));
    flag("show_input_return_flg", s.showInputReturnFlg);
    flag("show_input_guest_count_flg", s.showInputGuestCountFlg);
    flag("show_input_room_count_flg", s.showInputRoomCountFlg);
    flag("room_table_display_mode_flg", s.roomTableDisplayModeFlg);
    flag("room_class_display_mode_flg", s.roomClassDisplayModeFlg);
    flag("display_by_date_time_flg", s.displayByDateTimeFlg);
    flag("display_by_date_room_flg", s.displayByDateRoomFlg);
    flag("display_by_room_time_flg", s.displayByRoomTimeFlg);
    if (auto k = d::readKey(d::at(map, "display_duration")))
        s.displayDuration = ReservationDisplayDurations::fromKey(*k).value_or(s.displayDuration);
    s.comingInValue = d::readInt(d::at(map, "coming_in_value")).value_or(15);
    if (auto k = d::readKey(d::at(map, "coming_in_unit")))
        s.comingInUnit = ReservationTimeUnits::fromKey(*k).value_or(s.comingInUnit);
    s.comingOutValue = d::readInt(d::at(map, "coming_out_value")).value_or(2);
    if (auto k = d::readKey(d::at(map, "coming_out_unit")))
        s.comingOutUnit = ReservationTimeUnits::fromKey(*k).value_or(s.comingOutUnit);
    return s;
}

Json ReservationSettingDto::mapFromOption(const std::optional<QString>& optionText) {
    if (!optionText) return Json::object();
    const Json parsed = Json::parse(optionText->toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return Json::object();
    return parsed;
}

Json ReservationSettingDto::toJson() const {
    return Json{
        {"time_frame_flg", timeFrameFlg},
        {"time_frame_interval", timeFrameInterval ? Json(*timeFrameInterval) : Json()},
        {"show_input_return_flg", showInputReturnFlg},
        {"show_input_guest_count_flg", showInputGuestCountFlg},
        {"show_input_room_count_flg", showInputRoomCountFlg},
        {"room_table_display_mode_flg", roomTableDisplayModeFlg},
        {"room_class_display_mode_flg", roomClassDisplayModeFlg},
        {"display_by_date_time_flg", displayByDateTimeFlg},
        {"display_by_date_room_flg", displayByDateRoomFlg},
        {"display_by_room_time_flg", displayByRoomTimeFlg},
        {"display_duration", ReservationDisplayDurations::key(displayDuration).toStdString()},
        {"coming_in_value", comingInValue},
        {"coming_in_unit", ReservationTimeUnits::key(comingInUnit).toStdString()},
        {"coming_out_value", comingOutValue},
        {"coming_out_unit", ReservationTimeUnits::key(comingOutUnit).toStdString()}};
}

std::chrono::minutes ReservationSettingDto::comingIn() const {
    return std::chrono::minutes(comingInUnit == ReservationTimeUnit::hour ? comingInValue * 60
                                                                          : comingInValue);
}

std::chrono::minutes ReservationSettingDto::comingOut() const {
    return std::chrono::minutes(comingOutUnit == ReservationTimeUnit::hour ? comingOutValue * 60
                                                                           : comingOutValue);
}

std::chrono::minutes ReservationSettingDto::expectedDuration() const {
    if (timeFrameFlg || showInputReturnFlg) return std::chrono::minutes(0);
    if (!expectedValue) return std::chrono::hours(1);
    return std::chrono::minutes(expectedUnit == ReservationTimeUnit::hour ? *expectedValue * 60
                                                                          : *expectedValue);
}

QList<ReservationDisplayMode> ReservationSettingDto::visibleDisplayModes() const {
    QList<ReservationDisplayMode> modes;
    if (displayByDateTimeFlg) modes << ReservationDisplayMode::calendarDateTime;
    if (displayByDateRoomFlg) modes << ReservationDisplayMode::calendarDateTable;
    if (displayByRoomTimeFlg) modes << ReservationDisplayMode::calendarTableTime;
    modes << ReservationDisplayMode::list;
    if (roomTableDisplayModeFlg) modes << ReservationDisplayMode::table;
    return modes;
}
