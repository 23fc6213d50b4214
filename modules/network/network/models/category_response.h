#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// A product category.
struct CategoryResponse {
    std::int64_t categoryId = 0;
    std::optional<std::int64_t> shopId;
    std::optional<QString> categoryName;
    std::optional<std::int64_t> categoryGroup;
    std::optional<std::int64_t> status;
    std::optional<QString> categoryDesc;
    std::optional<QString> categoryThumbnail;
    std::optional<std::int64_t> parentId;
    std::optional<std::int64_t> isDefault;
    std::optional<std::int64_t> topFlg;
    std::optional<std::int64_t> categoryFlag;
    std::optional<std::int64_t> manageFlag;
    std::optional<QString> lastUpdate;
    std::optional<std::int64_t> orderIndexCategory;
    std::optional<std::int64_t> pricegroup;
    std::optional<std::int64_t> productCategoryRootId;
    std::optional<std::int64_t> place1;
    std::optional<std::int64_t> place2;
    std::optional<std::int64_t> place3;
    std::optional<std::int64_t> place4;
    std::optional<std::int64_t> place5;
    std::optional<std::int64_t> place6;
    std::optional<std::int64_t> productsCount;
    std::optional<std::int64_t> allowOnlineSale;
    std::optional<std::int64_t> allowRetailFlg;
    std::optional<QString> exciseTax;  // the value as JSON text, whatever its JSON type

    static CategoryResponse fromJson(const Json& json);

    bool operator==(const CategoryResponse&) const = default;
};
