#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/order_response.h"

// The number of orders in each payment state.
struct OrderCount {
    std::optional<std::int64_t> allOrders;
    std::optional<std::int64_t> unpaid;
    std::optional<std::int64_t> partialPayment;
    std::optional<std::int64_t> paymentCompleted;
    std::optional<std::int64_t> paymentConfirmed;

    static OrderCount fromJson(const Json& json);

    bool operator==(const OrderCount&) const = default;
};

// One page of server orders.
struct Orders {
    std::optional<std::int64_t> currentPage;
    std::optional<QList<OrderResponse>> data;
    std::optional<std::int64_t> lastPage;
    std::optional<std::int64_t> total;

    static Orders fromJson(const Json& json);

    bool operator==(const Orders&) const = default;
};

// One answer of the order list: a page of orders and the counts by payment state.
struct OrdersResponse {
    std::optional<OrderCount> orderCount;
    std::optional<Orders> orders;
    Json orderCountMap = Json::object();

    static OrdersResponse fromJson(const Json& json);

    bool operator==(const OrdersResponse&) const = default;
};
