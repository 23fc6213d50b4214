#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One product row of the best-seller report.
struct ProductBSApi {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<double> revenue;
    std::optional<double> quantity;
    std::optional<double> profit;

    static ProductBSApi fromJson(const Json& json);

    bool operator==(const ProductBSApi&) const = default;
};

// The best-seller report's totals.
struct OtherSummaryBSApi {
    std::optional<double> revenue;
    std::optional<double> quantity;
    std::optional<double> profit;

    static OtherSummaryBSApi fromJson(const Json& json);

    bool operator==(const OtherSummaryBSApi&) const = default;
};

// The best-seller report. "other_product" sums the products beyond the rows asked for.
struct BestSellerApiResponse {
    QList<ProductBSApi> products;
    OtherSummaryBSApi summary;  // always present
    std::optional<ProductBSApi> otherProduct;
    std::optional<double> revenue;
    std::optional<double> quantity;
    std::optional<double> profit;

    static BestSellerApiResponse fromJson(const Json& json);

    bool operator==(const BestSellerApiResponse&) const = default;
};
