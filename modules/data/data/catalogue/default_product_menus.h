#pragma once

#include <QDateTime>

#include <vector>

#include "common/json.h"

struct MenuDto;

// Which default-product entries a new order receives at a given local time: the entries of every
// menu that applies then, menu after menu, in list order (duplicates stay). A menu applies on
// its days (all days when it names none) from its start minute up to, not including, its end
// minute; an all-day menu (00:00 to 23:59) applies through the last minute of the day too, so a
// shop open past midnight keeps its default products at 23:59.
namespace default_product_menus {

bool appliesAt(const MenuDto& menu, const QDateTime& localTime);
std::vector<Json> entriesAt(const std::vector<MenuDto>& menus, const QDateTime& localTime);

}  // namespace default_product_menus
