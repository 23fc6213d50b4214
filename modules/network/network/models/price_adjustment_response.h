#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One time-frame price rule of a product; written back with the same seven keys.
struct PriceAdjustmentResponse {
    std::optional<QString> name;
    std::optional<std::int64_t> timeApplyType;
    std::optional<QString> timeFrom;
    std::optional<QString> timeTo;
    std::optional<double> adjustmentPercent;
    double adjustmentPrice = 0.0;
    std::optional<QList<std::int64_t>> dayOfWeek;

    static PriceAdjustmentResponse fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const PriceAdjustmentResponse&) const = default;
};
