#include "data/catalogue/default_product_menus.h"

#include "data/entities/catalogue/menu.h"

#include <algorithm>

namespace default_product_menus {

bool appliesAt(const MenuDto& menu, const QDateTime& localTime) {
    if (menu.applyDates) {
        // Qt counts Monday as 1, like the enumeration's order.
        const auto today = static_cast<DayOfWeek>(localTime.date().dayOfWeek() - 1);
        if (std::find(menu.applyDates->begin(), menu.applyDates->end(), today) ==
            menu.applyDates->end()) {
            return false;
        }
    }
    if (menu.applyTimes.isAllDay()) return true;
    const TimeOfDay now{localTime.time().hour(), localTime.time().minute()};
    return menu.applyTimes.start <= now && now < menu.applyTimes.end;
}

std::vector<Json> entriesAt(const std::vector<MenuDto>& menus, const QDateTime& localTime) {
    std::vector<Json> entries;
    for (const MenuDto& menu : menus) {
        if (!appliesAt(menu, localTime)) continue;
        entries.insert(entries.end(), menu.defaultProducts.begin(), menu.defaultProducts.end());
    }
    return entries;
}

}  // namespace default_product_menus
