#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

struct ShiftOrderProductResponse;

// One line of a shift's sales breakdown (by unit, by product or by product category): the
// screens show the name that fits the breakdown beside the quantity and amount.
struct ShiftOrderProductDto {
    std::optional<std::int64_t> categoryId;
    std::optional<QString> categoryName;
    std::optional<std::int64_t> status;
    std::optional<double> sumNum;
    std::optional<double> sumPrice;
    std::optional<QString> productName;
    std::optional<double> percent;
    std::optional<QString> unitName;
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> unitId;

    static ShiftOrderProductDto fromJson(const Json& map);
    static ShiftOrderProductDto fromResponse(const ShiftOrderProductResponse& response);
    // Ten keys, "unit_id" before "product_id", absent values as null (the close request's form).
    Json toJson() const;

    bool operator==(const ShiftOrderProductDto&) const = default;
};
