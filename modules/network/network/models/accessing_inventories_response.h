#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/inventory_products_response.h"

// One row of the stock history of a product: one period.
struct AccessingInventoryResponse {
    std::optional<std::int64_t> issuedDate;
    std::optional<QString> date;
    std::optional<std::int64_t> productId;
    std::optional<double> openingBalance;
    std::optional<double> endingBalance;
    QList<std::pair<std::int64_t, double>> importQuantities;  // by sub-type id
    QList<std::pair<std::int64_t, double>> exportQuantities;

    static AccessingInventoryResponse fromJson(const Json& json);

    bool operator==(const AccessingInventoryResponse&) const = default;
};

// One page of the stock history of a product; "total" is the number of pages.
struct AccessingInventoriesResponse {
    std::optional<std::int64_t> currentPage;
    std::optional<std::int64_t> total;
    std::optional<std::int64_t> totalItem;
    std::optional<QList<AccessingInventoryResponse>> listItems;

    static AccessingInventoriesResponse fromJson(const Json& json);

    bool operator==(const AccessingInventoriesResponse&) const = default;
};
