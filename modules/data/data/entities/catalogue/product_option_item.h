#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include <memory>

#include "common/json.h"
#include "data/entities/catalogue/unit_product.h"

namespace store {
template <class E>
struct EntityDef;
}
struct Product;

// One option of a product (topping, combo part, size or service-pack item) and, on an order line,
// one option chosen for that line. Store entity 55, keyed by `compositeId` (replace on conflict).
// Order lines need it for their `options`; the catalogue builds on the same class.
//
// The default constructor gives the blank object the store reads into (every optional field
// null); ProductOptionItem(name, price) gives a new item with its defaults. `compositeId` is
// computed when an item is made (constructor, readers, clone) and again from the current parts
// whenever the item is written to the store, so a stored key is never stale.
//
// Every reader of outside JSON bounds the nesting of "nested_options"
// (OrderDataLimits::kMaxNestedOptionDepth); deeper options are dropped.
struct ProductOptionItem {
    std::optional<std::int64_t> id;
    mutable std::optional<QString> compositeId;
    std::optional<QString> localId;
    std::optional<std::int64_t> parentProductId;
    std::optional<QString> parentOrderItemId;
    std::optional<QString> groupId;
    QString name;
    double quantity = 0;
    double price = 0;
    std::optional<double> productPrice;
    std::optional<std::int64_t> productMasterId;
    std::int64_t productId = 0;
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<double> unitExchange;
    std::optional<double> quantitative;
    std::optional<double> comboPrice;
    std::optional<double> vatPercent;
    std::optional<double> vatPrice;
    std::optional<bool> isUpsize;
    std::optional<bool> isUpsell;
    std::optional<QString> modelType;
    std::optional<QString> code;
    std::optional<bool> isProduct;
    std::optional<std::int64_t> editableFlg;
    std::optional<std::int64_t> discountId;
    std::optional<double> discountPrice;
    std::optional<double> discountPercent;
    std::optional<QString> discountReason;
    std::optional<std::int64_t> repeatType;
    std::optional<double> grandTotal;
    std::optional<std::int64_t> productType;
    // Not stored. The units the option's product is sold in ("product_master_unit").
    std::optional<std::vector<UnitProduct>> units;
    // Not stored. The option's own product (a suggested topping), shared with the catalogue.
    std::shared_ptr<const Product> product;
    // Options chosen for the option's own product; carried by the map form, not stored.
    std::optional<std::vector<ProductOptionItem>> nestedOptions;
    // Not stored: as ProductOptionGroup::ownerRowId, for the items of a product without an id.
    std::optional<std::int64_t> ownerRowId;

    ProductOptionItem() = default;
    ProductOptionItem(QString name, double price);

    // localId, "-", parentProductId, "-", parentOrderItemId; "null" for a missing part.
    static QString makeCompositeId(const std::optional<QString>& localId,
                                   const std::optional<std::int64_t>& parentProductId,
                                   const std::optional<QString>& parentOrderItemId);
    void rekey();

    // The map form: "local_id" (or "id" with fromSync) ... "editable_flg", then
    // "product_master_unit" when the item has units (each unit's toJson with the shop id, the
    // current shop when none is given) and "nested_options" when it has nested options. Reals
    // that are not finite are written as 0.
    Json toMap(std::optional<std::int64_t> shopId = std::nullopt, bool fromSync = false) const;
    // Never fails on missing values; nested options deeper than the order limits are dropped.
    static ProductOptionItem fromMap(const Json& map, std::optional<std::int64_t> parentProductId,
                                     std::optional<QString> parentOrderItemId = std::nullopt);
    // The legacy form of item setups (`OrderItemSpec`) ("productPrice" as a fallback; quantity 0).
    static ProductOptionItem fromOldMap(const Json& map,
                                        std::optional<std::int64_t> parentProductId);
    // The service-pack form: "local_id" ... "grand_total" (price x quantity), values as they are.
    Json toTreatmentJson() const;
    // An option of a server product answer ("options"[].products[]). Numbers the server leaves
    // out read as 0, except the unit factor and the recipe amount, which stay empty (they
    // multiply stock deductions, where empty counts as 1).
    static ProductOptionItem fromResponse(const Json& item,
                                          std::optional<std::int64_t> parentProductId);

    // A copy under other parents (each kept when not given). Units are copied, the product is
    // shared, nested options are copied under this option's own product. The copy keeps the
    // store id only while it stays under the same parents: an option moved under an order line
    // becomes a row of its own and never writes over the catalogue row it came from.
    ProductOptionItem clone(std::optional<QString> parentOrderItemId = std::nullopt,
                            std::optional<std::int64_t> parentProductId = std::nullopt) const;

    friend bool operator==(const ProductOptionItem& a, const ProductOptionItem& b);

    static const store::EntityDef<ProductOptionItem>& storeEntity();
};
