#pragma once

#include <QString>

struct Order;
struct OrderSession;

// Ordering a past order again from the history: a new local order that keeps the past order's
// customer, table, people, fund, channel, type and invoice customer data, and the past lines as
// a default-items list (`OrderItemSpec` in its current form) for the ordering screen.
class ReorderOrderFactory {
public:
    static Order create(const Order& pastOrder, const OrderSession& session);
    static QString createProductsText(const Order& pastOrder);
};
