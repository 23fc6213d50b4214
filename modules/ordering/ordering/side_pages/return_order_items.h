#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "data/entities/order/order.h"

// Turning returned quantities into cancelled lines of the same order. Nothing is refunded and no
// return order is made: a whole returned line becomes cancelled (status 5) with its money kept;
// a part of a line becomes a new cancelled line with a new local id and no money, and the rest
// stays on the line under its own id.
namespace ReturnOrderItems {

struct Stamp {
    QString now;  // "yyyy-MM-dd HH:mm:ss", one for every write of one return
    std::function<QString()> newLocalId;
    std::function<Order(const Order&)> recalculate;
};

struct Result {
    Order order;                     // recalculated, version raised, waiting for upload
    std::vector<OrderItem> returned;  // the cancelled lines, as in `order`
};

// `quantities` holds one entry per line in line order; missing entries count as 0.
Result build(const Order& order, const std::vector<double>& quantities, const Stamp& stamp);

}  // namespace ReturnOrderItems
