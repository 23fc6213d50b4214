#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The stock level of one product.
struct ProductStockResponse {
    std::optional<std::int64_t> productId;
    std::optional<double> quantityInStock;
    std::optional<std::int64_t> allowOverselling;
    std::optional<QString> partnerWarehouseCode;

    static ProductStockResponse fromJson(const Json& json);

    bool operator==(const ProductStockResponse&) const = default;
};
