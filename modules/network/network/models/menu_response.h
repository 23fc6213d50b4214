#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One product of a custom menu.
struct MenuDetailResponse {
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> productMasterId;
    std::optional<std::int64_t> productId;
    std::optional<QString> productName;
    std::optional<double> productPrice;
    std::optional<QString> productCode;
    std::optional<std::int64_t> inventoryManagementFlg;
    std::optional<std::int64_t> productManagementFlg;
    std::optional<std::int64_t> automaticallyCreateInventoryItems;
    std::optional<QString> productThumbnail1;
    std::optional<QString> productThumbnail2;
    std::optional<QString> productThumbnail3;
    std::optional<QString> productThumbnail4;
    std::optional<QString> productNameTranslations;

    static MenuDetailResponse fromJson(const Json& json);

    bool operator==(const MenuDetailResponse&) const = default;
};

// A custom menu: a product list offered on chosen weekdays and times.
struct MenuResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> menuGroupId;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<std::int64_t> status;
    std::optional<QString> thumbnail;
    std::optional<QString> applyDates;  // the menu's weekdays, as its users read them
    std::optional<QString> applyTimes;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    std::optional<std::int64_t> parentId;
    std::optional<QString> menuGroupName;
    std::optional<QList<MenuDetailResponse>> menuDetail;

    static MenuResponse fromJson(const Json& json);

    bool operator==(const MenuResponse&) const = default;
};
