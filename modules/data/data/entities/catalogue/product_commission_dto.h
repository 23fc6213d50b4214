#pragma once

#include <optional>

#include "common/json.h"

// The commission detail of a unit of sale ("commission_details" of the warehouse answers).
struct ProductCommissionDto {
    double productAmount = 0;
    double productPrice = 0;
    std::optional<double> inventoryNorm;
    std::optional<double> inventoryValue;

    static ProductCommissionDto fromResponse(const Json& map);
    bool operator==(const ProductCommissionDto&) const = default;
};
