#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// Net revenue taken into one money fund.
struct NetRevenueByFundResponse {
    std::int64_t assetId = 0;
    QString assetName;
    std::int64_t orderCount = 0;
    double amount = 0.0;

    static NetRevenueByFundResponse fromJson(const Json& json);

    bool operator==(const NetRevenueByFundResponse&) const = default;
};
