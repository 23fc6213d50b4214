#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One excise-tax class.
struct ProductExciseTaxResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<QString> code;
    std::optional<QString> effectiveDate;
    std::optional<double> exciseTaxPercent;  // a percentage of the price
    std::optional<double> exciseTaxPerUnit;  // an amount per unit
    std::optional<QString> note;

    static ProductExciseTaxResponse fromJson(const Json& json);

    bool operator==(const ProductExciseTaxResponse&) const = default;
};
