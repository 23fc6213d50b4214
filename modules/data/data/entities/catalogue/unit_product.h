#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/entities/catalogue/product_commission_dto.h"
#include "data/entities/catalogue/product_material_dto.h"

namespace store {
template <class E>
struct EntityDef;
}

// One unit of sale of a product: which unit of measure, how many primary units it holds, its
// barcode, price and flags. Store entity 44, keyed by `compositeKey` (unit id "-" product id,
// replace on conflict), reached from a product through its relation `units`.
//
// The default constructor gives the blank unit the store reads into; every factory and copy
// computes the key, and the store computes it again from the current ids whenever the unit is
// written, so a changed id never leaves a row under its old key.
struct UnitProduct {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<double> unitExchange;
    std::optional<std::int64_t> productId;
    std::optional<QString> productBarcode;
    std::optional<std::int64_t> isPrimary;
    std::optional<double> price;
    std::optional<std::int64_t> laravelThroughKey;
    std::optional<std::int64_t> sellFlg;
    std::optional<double> oldPrice;
    std::optional<std::int64_t> defaultInventoryManagementFlg;
    mutable QString compositeKey;

    // Not stored: filled by the server conversions and the screens.
    std::optional<std::int64_t> serverId;
    std::optional<std::int64_t> alertFlg;
    std::optional<QString> regDate;
    std::optional<QString> lastPriceDate;
    std::optional<double> costPrice;
    std::optional<double> lastPrice;
    std::optional<double> lastInputPrice;
    std::optional<std::int64_t> available;
    std::vector<ProductMaterialDto> productMaterials;
    std::vector<ProductCommissionDto> commissions;
    std::optional<double> originalPrice;

    UnitProduct() = default;
    // A new unit with the given ids; its key is computed.
    UnitProduct(std::optional<std::int64_t> unitId, std::optional<std::int64_t> productId);

    static QString makeCompositeKey(const UnitProduct& unit);
    void rekey() { compositeKey = makeCompositeKey(*this); }
    // How many primary units one of this unit holds; an absent factor counts as 1.
    double exchangeOrOne() const { return unitExchange.value_or(1); }

    // The form a unit is sent to the server in ("id" ... "product_material").
    Json toJson(std::optional<std::int64_t> shopId = std::nullopt,
                std::optional<std::int64_t> productMasterId = std::nullopt) const;
    // A new unit for the store (no id, key recomputed); a null argument keeps the value.
    UnitProduct copyWith(std::optional<double> price = std::nullopt,
                         std::optional<double> oldPrice = std::nullopt,
                         std::optional<double> costPrice = std::nullopt,
                         std::optional<QString> productBarcode = std::nullopt) const;

    static UnitProduct fromUnitProductResponse(const Json& map);
    static UnitProduct fromProductMasterUnitResponse(const Json& map);
    static UnitProduct fromProductWarehouseUnitResponse(const Json& map);

    // Stored fields only.
    friend bool operator==(const UnitProduct& a, const UnitProduct& b);
    static const store::EntityDef<UnitProduct>& storeEntity();
};
