#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One of the shop's own order statuses.
struct OrderStatusResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> defaultCompleteFlg;
    std::optional<std::int64_t> defaultSubtractInventoryFlg;
    std::optional<std::int64_t> defaultCreateTransaction;
    std::optional<QString> color;
    std::optional<std::int64_t> inshopFlg;
    std::optional<std::int64_t> numericalOrder;
    std::optional<std::int64_t> scheduleDefaultFlg;
    std::optional<std::int64_t> newOrderDefaultFlg;
    std::optional<std::int64_t> orderType;
    std::optional<std::int64_t> defaultStatusFlg;
    std::optional<std::int64_t> arrivedFlg;
    std::optional<std::int64_t> startingServiceFlg;

    static OrderStatusResponse fromJson(const Json& json);

    bool operator==(const OrderStatusResponse&) const = default;
};
