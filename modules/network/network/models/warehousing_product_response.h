#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/product_warehouse_unit_response.h"

// A product that can be put on a stock document, with its units.
struct WarehousingProductResponse {
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> productMasterId;
    std::optional<QString> productCode;
    std::optional<QString> productBarcode;
    std::optional<QString> productName;
    std::optional<QList<ProductWarehouseUnitResponse>> units;

    static WarehousingProductResponse fromJson(const Json& json);

    bool operator==(const WarehousingProductResponse&) const = default;
};
