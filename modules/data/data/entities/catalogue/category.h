#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/entities/catalogue/product_excise_tax_dto.h"

namespace store {
template <class E>
struct EntityDef;
}

// A product category as the device keeps it. Store entity 7, keyed by `categoryId` (replace on
// conflict), so a category built from an answer overwrites the stored copy. Every field may be
// empty; the default constructor sets nothing.
struct Category {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> categoryId;
    std::optional<std::int64_t> shopId;
    std::optional<QString> categoryName;
    std::optional<std::int64_t> categoryGroup;
    std::optional<std::int64_t> status;
    std::optional<QString> categoryDesc;
    std::optional<std::int64_t> parentId;
    std::optional<std::int64_t> isDefault;
    std::optional<std::int64_t> topFlg;
    std::optional<std::int64_t> categoryFlag;
    std::optional<std::int64_t> manageFlag;
    std::optional<QString> lastUpdate;
    std::optional<std::int64_t> orderIndexCategory;
    std::optional<std::int64_t> pricegroup;
    std::optional<std::int64_t> productCategoryRootId;
    std::optional<QString> thumbnail;
    std::optional<std::int64_t> allowRetailFlg;
    std::optional<std::int64_t> productsCount;
    std::optional<QString> exciseTaxJson;

    // Not stored: only an answer fills them.
    std::optional<std::int64_t> allowOnlineSale;
    std::optional<std::int64_t> place1;
    std::optional<std::int64_t> place2;
    std::optional<std::int64_t> place3;
    std::optional<std::int64_t> place4;
    std::optional<std::int64_t> place5;
    std::optional<std::int64_t> place6;

    // From one object of the server's category list; "category_id" 0 when absent.
    static Category fromResponse(const Json& map);
    static Category fake();
    static Category fromGiftExchange(std::int64_t categoryId, QString categoryName);
    // Decoded anew on each call; none for an empty, unreadable or empty-object text.
    std::optional<ProductExciseTaxDto> productExciseTax() const;

    // Stored fields only.
    friend bool operator==(const Category& a, const Category& b);
    static const store::EntityDef<Category>& storeEntity();
};
