#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The commission and material settings of a unit.
struct ProductCommissionDetailResponse {
    std::optional<double> productAmount;
    std::optional<double> productPrice;
    std::optional<double> commissionPercent;
    std::optional<double> commissionPrice;
    std::optional<std::int64_t> priceEditableFlg;
    std::optional<double> inventoryNorm;
    std::optional<double> inventoryValue;

    static ProductCommissionDetailResponse fromJson(const Json& json);

    bool operator==(const ProductCommissionDetailResponse&) const = default;
};

// One unit of a product offered for a stock document.
struct ProductWarehouseUnitResponse {
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<double> unitExchange;
    std::optional<std::int64_t> isPrimary;
    std::optional<std::int64_t> sellFlg;
    std::optional<QString> productBarcode;
    std::optional<std::int64_t> defaultInventoryManagementFlg;
    std::optional<QList<ProductCommissionDetailResponse>> commissionDetails;

    static ProductWarehouseUnitResponse fromJson(const Json& json);

    bool operator==(const ProductWarehouseUnitResponse&) const = default;
};
