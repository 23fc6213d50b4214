#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One topping row of the top-selling toppings report.
struct ToppingRPResponse {
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> productCategoryId;
    std::optional<QString> productName;
    std::optional<QString> productCategoryName;
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<std::int64_t> productType;
    std::optional<double> revenue;
    std::optional<double> quantity;
    std::optional<double> profit;
    std::optional<double> originalPrice;

    static ToppingRPResponse fromJson(const Json& json);

    bool operator==(const ToppingRPResponse&) const = default;
};
