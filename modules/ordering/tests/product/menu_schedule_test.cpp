#include <gtest/gtest.h>

#include "data/entities/catalogue/menu.h"
#include "ordering/product/menu_schedule.h"

namespace {

TEST(MenuScheduleTest, ValidityAndNextChange) {
    const QDate monday(2026, 12, 14);
    struct Case {
        const char* name;
        std::optional<QString> days;
        std::optional<QString> times;
        QDateTime now;
        bool valid;
        std::optional<QDateTime> next;
    } cases[] = {
        {"lunch before it opens", {}, "11:00-14:00", QDateTime(monday, QTime(10, 30)), false,
         QDateTime(monday, QTime(11, 0, 1))},
        {"lunch while open", {}, "11:00-14:00", QDateTime(monday, QTime(12, 0)), true,
         QDateTime(monday, QTime(14, 0, 1))},
        {"lunch in its closing minute: the end is excluded", {}, "11:00-14:00",
         QDateTime(monday, QTime(14, 0, 1)), false, QDateTime(monday.addDays(1), QTime(11, 0, 1))},
        {"all day, every day", {}, "00:00-23:59", QDateTime(monday, QTime(9, 0)), true, {}},
        {"Sunday only, on Saturday", "0", {}, QDateTime(monday.addDays(5), QTime(9, 0)), false,
         QDateTime(monday.addDays(6), QTime(0, 0, 1))},
        {"Sunday only, on Sunday", "0", {}, QDateTime(monday.addDays(6), QTime(9, 0)), true,
         QDateTime(monday.addDays(7), QTime(0, 0, 1))},
        {"every weekday listed", "0,1,2,3,4,5,6", {}, QDateTime(monday, QTime(9, 0)), true, {}},
        {"Monday lunch after it closed", "1", "11:00-14:00", QDateTime(monday, QTime(15, 0)),
         false, QDateTime(monday.addDays(7), QTime(11, 0, 1))},
        {"a window until midnight", {}, "18:00-00:00", QDateTime(monday, QTime(23, 0)), true,
         QDateTime(monday.addDays(1), QTime(0, 0, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu menu;
        menu.applyDates = c.days;
        menu.applyTimes = c.times;
        EXPECT_EQ(MenuSchedule::isValidAt(menu, c.now), c.valid);
        EXPECT_EQ(MenuSchedule::nextChange(menu, c.now), c.next);
    }
}

}  // namespace
