#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One sellable unit of a product.
struct ProductMasterUnitResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<double> unitExchange;  // factor to the product's primary unit
    std::optional<double> price;
    std::optional<double> costPrice;
    std::optional<std::int64_t> alertFlg;
    std::optional<std::int64_t> isPrimary;
    std::optional<std::int64_t> sellFlg;
    std::optional<bool> defaultInventoryManagementFlg;
    std::optional<QString> regdate;
    std::optional<double> lastPrice;
    std::optional<QString> lastPricedate;
    std::optional<double> lastInputPrice;
    std::optional<QString> productBarcode;
    std::optional<double> oldPrice;
    std::optional<std::int64_t> available;
    std::optional<QString> productMaterial;

    static ProductMasterUnitResponse fromJson(const Json& json);

    bool operator==(const ProductMasterUnitResponse&) const = default;
};
