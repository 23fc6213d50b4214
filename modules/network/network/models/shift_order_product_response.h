#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One product line of a shift summary; the close-shift request writes its summaries in the same
// shape (the unit id before the product id).
struct ShiftOrderProductResponse {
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

    static ShiftOrderProductResponse fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const ShiftOrderProductResponse&) const = default;
};
