#pragma once

#include <QString>

#include <optional>

#include "data/entities/order/order.h"
#include "socket_manager/link_enums.h"

// What a handheld's request yields to its caller; never sent on the wire.
struct MessageResponse {
    SocketStatus status = SocketStatus::timeout;
    std::optional<Order> order;
    std::optional<Order> order2;
    std::optional<QString> message;
    std::optional<QString> orderCode;
};
