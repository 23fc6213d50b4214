#pragma once

#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

#include "data/entities/order/order.h"
#include "data/entities/order/order_status.h"

// How the order detail page shows its order; the order of the values is fixed.
enum class OrderDetailMode { normal, printPreview, waitingPayment };

// The order detail page's state: the shown order with a version that every replacement raises,
// the shop's statuses and tax mode read at init, and the bill preview of the print-preview mode.
struct OrderDetailState {
    bool isInit = true;
    std::int64_t taxType = -1;
    std::vector<OrderStatus> allStatus;
    Order order;
    int orderVersion = 0;
    OrderDetailMode mode = OrderDetailMode::normal;
    std::optional<QImage> contents;
    std::optional<std::int64_t> completedStatusId;

    bool isCompleted() const {
        return completedStatusId.has_value() && order.status == completedStatusId;
    }
    // The same state showing `next` at the next version.
    OrderDetailState withOrder(Order next) const;

    friend bool operator==(const OrderDetailState& a, const OrderDetailState& b);
};
