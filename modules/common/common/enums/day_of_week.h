#pragma once

#include <QDate>
#include <optional>

#include "common/enums/enum_table.h"

// The days of the week numbered like dates (Monday 1 ... Sunday 7). `key` is the day's code in
// the recurrence "byday" lists (the RFC 5545 codes). The server's own weekday lists use 0 for
// Sunday: readers map 0 to sunday, writers write sunday as 0 (dayOfWeekServerId).
enum class DayOfWeek { monday, tuesday, wednesday, thursday, friday, saturday, sunday };

struct DayOfWeekRow {
    DayOfWeek value;
    const char* name;
    int id;
    const char* key;
    TextRef ee;
    TextRef eee;
    TextRef eeee;
};

template <>
struct EnumTable<DayOfWeek> {
    static constexpr std::string_view typeName = "DayOfWeek";
    using D = DayOfWeek;
    static constexpr std::array rows = {
        DayOfWeekRow{D::monday,
                     "monday",
                     1,
                     "MO",
                     {"mon", "T2"},
                     {"mondayShort", "Thứ 2"},
                     {"monday", "Thứ hai"}},
        DayOfWeekRow{D::tuesday,
                     "tuesday",
                     2,
                     "TU",
                     {"tue", "T3"},
                     {"tuesdayShort", "Thứ 3"},
                     {"tuesday", "Thứ ba"}},
        DayOfWeekRow{D::wednesday,
                     "wednesday",
                     3,
                     "WE",
                     {"wed", "T4"},
                     {"wednesdayShort", "Thứ 4"},
                     {"wednesday", "Thứ tư"}},
        DayOfWeekRow{D::thursday,
                     "thursday",
                     4,
                     "TH",
                     {"thu", "T5"},
                     {"thursdayShort", "Thứ 5"},
                     {"thursday", "Thứ năm"}},
        DayOfWeekRow{D::friday,
                     "friday",
                     5,
                     "FR",
                     {"fri", "T6"},
                     {"fridayShort", "Thứ 6"},
                     {"friday", "Thứ sáu"}},
        DayOfWeekRow{D::saturday,
                     "saturday",
                     6,
                     "SA",
                     {"sat", "T7"},
                     {"saturdayShort", "Thứ 7"},
                     {"saturday", "Thứ bảy"}},
        DayOfWeekRow{D::sunday,
                     "sunday",
                     7,
                     "SU",
                     {"sun", "CN"},
                     {"sundayShort", "Chủ nhật"},
                     {"sunday", "Chủ nhật"}},
    };
};

// sunday for 0; otherwise the day with that id, or null.
constexpr std::optional<DayOfWeek> dayOfWeekFromId(std::optional<std::int64_t> id) {
    if (id && *id == 0) return DayOfWeek::sunday;
    return enumFromId<DayOfWeek>(id);
}
// The weekday of a date; never null.
inline DayOfWeek dayOfWeekFromDate(const QDate& date) {
    return dayOfWeekFromId(date.dayOfWeek()).value_or(DayOfWeek::sunday);
}
inline std::optional<DayOfWeek> dayOfWeekFromCode(QStringView code) {
    return enumFromKey<DayOfWeek>(code);
}
// The number the server's weekday lists use: Sunday 0, the other days their id.
constexpr int dayOfWeekServerId(DayOfWeek day) {
    return day == DayOfWeek::sunday ? 0 : enumRow(day).id;
}
// The day's names in the current language ("T2", "Thứ 2", "Thứ hai" in Vietnamese).
inline QString formatEE(DayOfWeek day) {
    return Texts::text(enumRow(day).ee);
}
inline QString formatEEE(DayOfWeek day) {
    return Texts::text(enumRow(day).eee);
}
inline QString formatEEEE(DayOfWeek day) {
    return Texts::text(enumRow(day).eeee);
}

// How a booking repeats.
enum class RecurringDateType { noRepeat, weekly, monthly };
template <>
struct EnumTable<RecurringDateType> {
    static constexpr std::string_view typeName = "RecurringDateType";
    using R = RecurringDateType;
    static constexpr std::array rows = {
        EnumTitleRow<R>{R::noRepeat, "noRepeat", {"noRepeat", "Không lặp lại"}},
        EnumTitleRow<R>{R::weekly, "weekly", {"week", "Tuần"}},
        EnumTitleRow<R>{R::monthly, "monthly", {"month", "Tháng"}},
    };
};
constexpr bool isRepeat(RecurringDateType t) {
    return t != RecurringDateType::noRepeat;
}
