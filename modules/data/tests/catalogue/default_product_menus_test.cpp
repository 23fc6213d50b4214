#include <gtest/gtest.h>

#include "data/catalogue/default_product_menus.h"
#include "data/entities/catalogue/menu.h"

namespace {

MenuDto defaultMenusMake(TimeOfDay start, TimeOfDay end,
                         std::optional<std::vector<DayOfWeek>> days, std::int64_t productId) {
    MenuDto menu;
    menu.applyTimes = TimeRange(start, end);
    menu.applyDates = std::move(days);
    menu.defaultProducts = {Json{{"product_id", productId}}};
    return menu;
}

// 2026-12-17 is a Thursday.
QDateTime defaultMenusAt(int day, int hour, int minute) {
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute));
}

TEST(DefaultProductMenus, MenusApplyOnTheirDaysFromTheirStartUpToTheirEnd) {
    using D = DayOfWeek;
    const MenuDto morning = defaultMenusMake({9, 0}, {11, 0}, std::nullopt, 1);
    const MenuDto allDay = defaultMenusMake({0, 0}, {23, 59}, std::nullopt, 2);
    const MenuDto early = defaultMenusMake({0, 0}, {23, 59}, std::vector{D::monday, D::tuesday,
                                                                          D::wednesday}, 3);
    struct Case {
        const char* name;
        const MenuDto& menu;
        QDateTime at;
        bool applies;
    };
    const std::vector<Case> cases = {
        {"a minute before the start", morning, defaultMenusAt(17, 8, 59), false},
        {"at the start", morning, defaultMenusAt(17, 9, 0), true},
        {"the last minute inside", morning, defaultMenusAt(17, 10, 59), true},
        {"at the end", morning, defaultMenusAt(17, 11, 0), false},
        {"all day at midnight", allDay, defaultMenusAt(17, 0, 0), true},
        {"all day during 23:59", allDay, defaultMenusAt(17, 23, 59), true},
        {"no days applies on a Sunday", allDay, defaultMenusAt(20, 12, 0), true},
        {"Monday to Wednesday on a Thursday", early, defaultMenusAt(17, 12, 0), false},
        {"Monday to Wednesday on a Wednesday", early, defaultMenusAt(16, 12, 0), true},
        {"Monday to Wednesday on a Monday at 23:59", early, defaultMenusAt(14, 23, 59), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(default_product_menus::appliesAt(c.menu, c.at), c.applies);
    }
}

TEST(DefaultProductMenus, EntriesOfEveryApplyingMenuFollowInListOrder) {
    const std::vector<MenuDto> menus = {
        defaultMenusMake({0, 0}, {23, 59}, std::nullopt, 1),
        defaultMenusMake({9, 0}, {11, 0}, std::nullopt, 2),
        defaultMenusMake({0, 0}, {23, 59}, std::nullopt, 1),
    };
    auto ids = [&](const QDateTime& at) {
        std::vector<std::int64_t> result;
        for (const Json& e : default_product_menus::entriesAt(menus, at)) {
            result.push_back(e["product_id"].get<std::int64_t>());
        }
        return result;
    };
    EXPECT_EQ(ids(defaultMenusAt(17, 10, 0)), (std::vector<std::int64_t>{1, 2, 1}));
    EXPECT_EQ(ids(defaultMenusAt(17, 12, 0)), (std::vector<std::int64_t>{1, 1}));
}

}  // namespace
