#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/entities/catalogue/product_option_item.h"
#include "data/store/to_many.h"

namespace store {
template <class E>
struct EntityDef;
}

// One group of choices of one product (toppings, combo parts, service-pack contents) with its
// choice rule `selectType` (a ToppingChooseType id). Store entity 54, keyed by `compositeId`
// (groupLocalId "-" productId, replace on conflict); its items are the to-many relation
// `products` (relation 18).
//
// The default constructor gives the blank group the store reads into (`resellerFlg` 0, the value
// a record without it reads as); the full constructor gives a new group (`resellerFlg` 1). The
// key is computed on construction and again from the current values whenever the group is
// written.
struct ProductOptionGroup {
    std::optional<std::int64_t> id;
    mutable QString compositeId;
    QString groupLocalId;
    std::int64_t productId = 0;
    QString title;
    double maxChoose = 0;
    std::int64_t selectType = 0;
    std::int64_t showOption = 0;
    std::int64_t available = 0;
    std::int64_t resellerFlg = 0;
    std::optional<std::int64_t> toppingFlg;
    std::optional<std::int64_t> productMasterId;
    store::ToMany<ProductOptionItem> products;
    // Not stored: the row of an owning product that has no server id. A group built without a
    // product id (-1) is written under a key that ends in "@" and that row, so the groups of two
    // such products never replace each other.
    std::optional<std::int64_t> ownerRowId;

    ProductOptionGroup() = default;
    ProductOptionGroup(QString groupLocalId, std::int64_t productId, QString title,
                       double maxChoose, std::int64_t selectType, std::int64_t showOption,
                       std::int64_t available, std::optional<std::int64_t> toppingFlg,
                       std::optional<std::int64_t> productMasterId,
                       std::optional<std::int64_t> id = std::nullopt, std::int64_t resellerFlg = 1);

    static QString makeCompositeId(const QString& groupLocalId, std::int64_t productId);
    void rekey() { compositeId = makeCompositeId(groupLocalId, productId); }

    // "title" ... "product_master_id"; "reseller_flg" and "allow_online_sale" always 1.
    Json toMap(std::optional<std::int64_t> shopId = std::nullopt) const;
    // Never fails: missing values take their defaults (show 2, available 1, reseller 1).
    static ProductOptionGroup fromMap(const Json& map, std::int64_t productId);
    // "group_local_id", "title", "max_choose", "select_type", "products" (treatment forms).
    Json toTreatmentJson() const;
    // A group of a server product answer ("options"[]).
    static ProductOptionGroup fromResponse(const Json& response, std::int64_t productId);

    // A new group (no id) with clones of the items, which keep their ids.
    ProductOptionGroup clone() const;

    // Stored fields and the items.
    friend bool operator==(const ProductOptionGroup& a, const ProductOptionGroup& b);
    static const store::EntityDef<ProductOptionGroup>& storeEntity();
};
