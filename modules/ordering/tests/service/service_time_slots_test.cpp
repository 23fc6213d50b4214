#include "ordering/service/service_time_slots.h"

#include <gtest/gtest.h>

namespace {

ShopWorkingHourDto serviceDay(std::optional<TimeOfDay> open, std::optional<TimeOfDay> close,
                              bool breakFlg = false, std::optional<TimeOfDay> from = std::nullopt,
                              std::optional<TimeOfDay> to = std::nullopt) {
    return ShopWorkingHourDto(DayOfWeek::monday, open, close, breakFlg, from, to);
}

TEST(ServiceTimeSlots, TheDayRunsFromOpeningToClosingInQuarterHours) {
    struct Case {
        const char* name;
        std::optional<ShopWorkingHourDto> day;
        std::size_t count;
        TimeOfDay last;
    } cases[] = {
        {"no row for the weekday", std::nullopt, 0, {}},
        {"no times: 08:00 to 22:00", serviceDay(std::nullopt, std::nullopt), 57, {22, 0}},
        {"closing at midnight", serviceDay(TimeOfDay{8, 0}, TimeOfDay{0, 0}), 65, {24, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TimeItem> items = ServiceTimeSlots::calculateTime(c.day);
        ASSERT_EQ(items.size(), c.count);
        if (c.count) EXPECT_EQ(items.back().time, c.last);
    }
}

TEST(ServiceTimeSlots, TheBreakDisablesItsSlotsAndAHalfSetBreakNone) {
    const auto disabled = [](const std::optional<ShopWorkingHourDto>& day) {
        std::vector<TimeOfDay> out;
        for (const TimeItem& item : ServiceTimeSlots::calculateTime(day))
            if (item.isDisabled) out.push_back(item.time);
        return out;
    };
    EXPECT_EQ(disabled(serviceDay(TimeOfDay{8, 0}, TimeOfDay{22, 0}, true, TimeOfDay{12, 0}, TimeOfDay{13, 0})),
              (std::vector<TimeOfDay>{{12, 0}, {12, 15}, {12, 30}, {12, 45}}));
    EXPECT_TRUE(disabled(serviceDay(TimeOfDay{8, 0}, TimeOfDay{22, 0}, true, TimeOfDay{12, 0}, std::nullopt)).empty());
    EXPECT_TRUE(disabled(serviceDay(TimeOfDay{8, 0}, TimeOfDay{22, 0}, false, TimeOfDay{12, 0}, TimeOfDay{13, 0})).empty());
}

TEST(ServiceTimeSlots, TheMidnightSlotStartsTheNextDay) {
    const QDate day(2024, 5, 14);
    EXPECT_EQ(ServiceTimeSlots::startOf(day, TimeOfDay{24, 0}), QDateTime(QDate(2024, 5, 15), QTime(0, 0)));
    EXPECT_EQ(ServiceTimeSlots::startOf(day, TimeOfDay{10, 15}), QDateTime(day, QTime(10, 15)));
    const auto times = ServiceTimeSlots::lineTimes(ServiceTimeSlots::startOf(day, TimeOfDay{24, 0}), std::nullopt);
    EXPECT_EQ(times.fromTime, QStringLiteral("2024-05-15 00:00:00"));
    EXPECT_EQ(times.toTime, QStringLiteral("2024-05-15 00:15:00"));
    EXPECT_EQ(ServiceTimeSlots::lineTimes(QDateTime(day, QTime(23, 30)), 60).toTime,
              QStringLiteral("2024-05-15 00:30:00"));
}

}  // namespace
