#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "data/entities/order/order.h"
#include "services/order_processing_queue.h"

namespace QCoro {
template <typename T>
class Task;
}

// The counter computer's answer to a handheld's request, as the order features read it.
struct CashierAnswer {
    enum class Status { success, fail, timeout, notConnected };
    Status status = Status::fail;
    std::optional<Order> order;
    std::optional<Order> secondOrder;
    std::optional<QString> message;
};

// Moves chosen quantities of an order's lines into a new order at the same table. One helper
// serves one split: its time, fixed at construction, is written on the split order and on every
// line the split touches.
//
// Both orders are stored together, in one write transaction, after the split is worked out:
// either the split order keeps its remaining lines and the new order holds the moved ones, or
// nothing changed. No moved line can end up in neither order.
class SplitOrderHelper {
public:
    struct Environment {
        OrderProcessingService* queue = nullptr;
        std::function<bool()> isPda;
        // A new local order of this device (CreateOrderHelper::newLocalOrder).
        std::function<Order()> newLocalOrder;
        std::function<std::optional<std::int64_t>()> newOrderStatusId;
        std::function<std::optional<std::int64_t>()> startingServiceStatusId;
        std::function<Order(const Order&)> recalculate;
        std::function<void(Order& newOrder, const QString& sourceOrderName)> logSplit;
        // CommonFunc::randomId unless given.
        std::function<QString()> newLocalId;
        // The handheld's request to the counter computer (quantities keyed by decimal text).
        std::function<QCoro::Task<CashierAnswer>(Order order, std::map<QString, double> quantities)>
            sendSplitToCashier;
    };

    // Quantity to move by line position (children included; only parents are read).
    using Quantities = std::map<int, double>;

    explicit SplitOrderHelper(Environment environment);

    // (the split order as stored, the new order as stored), or none when the split failed; the
    // caller's order is not changed.
    QCoro::Task<std::optional<std::pair<Order, Order>>> splitOrder(Quantities quantities,
                                                                   Order order);

    // The two orders a split makes, not stored: for the counter computer's reply to a handheld
    // and for tests. Throws std::invalid_argument for a line with a negative quantity.
    std::pair<Order, Order> prepareSplit(const Quantities& quantities, const Order& order) const;

    const QString& splitTime() const { return time_; }

private:
    QCoro::Task<std::optional<std::pair<Order, Order>>> splitOrderPda(Quantities quantities,
                                                                      Order order);
    void updateItemB(OrderItem& line, const Order& b, std::optional<std::int64_t> starting) const;
    void updateItemAAfterSplit(OrderItem& line, double moved) const;

    Environment env_;
    QString time_;
};
