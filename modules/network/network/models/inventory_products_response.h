#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

#include "common/json.h"
#include "network/models/product_master_unit_response.h"

// The quantities of a stock row by sub-type id, from the keys "quantity_<kind>_<sub-type id>"
// (kind 1 for imports, 2 for exports), in the answer's key order. A key whose sub-type is not
// a number counts as sub-type 0, a value that is not a number as 0, and a later key for the
// same sub-type replaces the earlier value.
QList<std::pair<std::int64_t, double>> parseMapQuantity(const Json& json, int kind);

// One sub-type of stock document under one document kind.
struct InventorySubtypeResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> type;  // the stock-document kind it belongs to
    std::optional<QString> name;
    std::optional<bool> hidden;

    static InventorySubtypeResponse fromJson(const Json& json);

    bool operator==(const InventorySubtypeResponse&) const = default;
};

// The totals above the stock overview table.
struct InventoryProductOverviewResponse {
    std::optional<double> inventoryValue;
    std::optional<std::int64_t> inventoryExceedsTheNormNumber;
    std::optional<std::int64_t> inventoryBelowNormNumber;

    static InventoryProductOverviewResponse fromJson(const Json& json);

    bool operator==(const InventoryProductOverviewResponse&) const = default;
};

// One product row of the stock overview table.
struct InventoryProductResponse {
    std::optional<std::int64_t> productMasterId;
    std::optional<std::int64_t> productId;
    std::optional<QString> productName;
    std::optional<QString> productCode;
    std::optional<QString> productBarcode;
    std::optional<std::int64_t> productCategoryId;
    std::optional<double> productPrice;
    std::optional<double> avgprice;
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<double> qtyFinal;
    std::optional<double> qtyPrestock;
    std::optional<double> inventoryValue;
    QList<std::pair<std::int64_t, double>> importQuantities;  // by sub-type id
    QList<std::pair<std::int64_t, double>> exportQuantities;
    std::optional<QList<ProductMasterUnitResponse>> units;

    static InventoryProductResponse fromJson(const Json& json);

    bool operator==(const InventoryProductResponse&) const = default;
};

// One page of the stock overview table; "total" is the number of pages.
struct InventoryProductsResponse {
    std::optional<std::int64_t> currentPage;
    std::optional<std::int64_t> total;
    std::optional<InventoryProductOverviewResponse> overview;
    std::optional<QList<InventoryProductResponse>> listItems;
    std::optional<QList<InventorySubtypeResponse>> subTypes;

    static InventoryProductsResponse fromJson(const Json& json);

    bool operator==(const InventoryProductsResponse&) const = default;
};
