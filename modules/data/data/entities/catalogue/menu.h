#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/enums/day_of_week.h"
#include "common/json.h"
#include "common/models/time_range.h"
#include "data/entities/catalogue/product.h"

namespace store {
template <class E>
struct EntityDef;
}

struct MenuDto;

// A shop menu as the server keeps it: a named list of products shown as a tab of its own on some
// weekdays within a daily window. Store entity 16, keyed by `menuId` (replace on conflict).
struct Menu {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> menuId;
    std::optional<std::int64_t> shopId;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<std::int64_t> status;
    std::optional<QString> thumbnail;
    // Day ids joined by "," (Sunday 0); empty or absent: every day.
    std::optional<QString> applyDates;
    // "HH:mm-HH:mm"; absent or unreadable: the whole day.
    std::optional<QString> applyTimes;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    std::optional<std::int64_t> parentId;
    QList<qint64> productIds;

    static Menu fromMenuResponse(const Json& map);
    // A device menu shown as a Menu; it carries no time window.
    static Menu fromMenuDto(const MenuDto& dto);
    std::optional<TimeRange> applyTimeRange() const;
    // The day numbers of `applyDates` (unreadable parts dropped); none when empty or absent.
    std::optional<QList<std::int64_t>> applyWeekdays() const;

    friend bool operator==(const Menu& a, const Menu& b);
    static const store::EntityDef<Menu>& storeEntity();
};

// A group of menus as the settings screens list it.
struct MenuGroupDto {
    std::int64_t id = 0;
    QString name;

    static MenuGroupDto fromResponse(const Json& map);
    bool operator==(const MenuGroupDto&) const = default;
};

// A menu as the settings screens edit it and as it travels as JSON (menu API, device
// preferences, the shop's default products).
struct MenuDto {
    std::optional<std::int64_t> id;
    QString name;
    std::optional<std::int64_t> menuGroupId;
    std::optional<QString> menuGroupName;
    std::optional<std::vector<DayOfWeek>> applyDates;
    TimeRange applyTimes{TimeOfDay{0, 0}, TimeOfDay{23, 59}};
    std::vector<Product> menuDetail;
    std::int64_t status = 0;
    std::optional<std::int64_t> shopId;
    // The products a new order receives automatically, each as its shop-option entry ("unit_id",
    // "quantity", "price", "options", ..., "product_id", "product_name", ...).
    std::vector<Json> defaultProducts;
    std::optional<std::int64_t> shiftId;
    std::optional<QString> shiftName;
    std::optional<std::int64_t> parentId;

    // "id" ... "new_format". A window ending at midnight is written "HH:mm-00:00", the form the
    // readers take back as ending at 24:00.
    Json toJson() const;
    static MenuDto fromJson(const Json& map);
    // The old single-menu form: one JSON list of product entries.
    static MenuDto fromOldJson(const QString& text);
    static MenuDto fromResponse(const Json& map);
    static MenuDto fake();
    // A stored text: the new form (it names "new_format") as a list of menus, any other
    // non-empty text as the one menu of the old form; nothing for an empty text.
    static std::vector<MenuDto> listFromStoredText(const QString& text);
};
