#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/store/condition.h"

struct Order;
struct OrderStatus;
class AppDatabase;
class OrderCodeSource;
namespace store {
class BoxNotifier;
}

// Every local operation on stored orders and the shop's order statuses. Each write is one
// transaction: an order and its lines are stored together or not at all. Orders returned are
// resolved (lines and their options loaded) and belong to the caller.
class OrderLocal {
public:
    using UpdateFunction = std::function<Order(Order)>;

    virtual ~OrderLocal() = default;

    // Gives a code from the pool, inside the transaction, when the order has none and is not a
    // return; stores the order, its lines, and links exactly its current line list.
    virtual Order saveOrder(Order order) = 0;
    // Every order with its lines in one transaction; no code is given.
    virtual void saveOrders(std::vector<Order> orders) = 0;
    // Applies `update` to the stored version of the order (the given one when none is stored)
    // and stores the result, all in one transaction. No code is given.
    virtual Order safeUpdateOrder(const Order& order, const UpdateFunction& update) = 0;
    virtual std::optional<Order> loadOrder(const QString& localId) = 0;
    // Removes every line ever stored for the order (by `orderId`, so lines dropped from its list
    // too) and the order; true when an order was removed.
    virtual bool deleteOrder(const QString& localId) = 0;
    virtual std::int64_t deleteAllOrder() = 0;
    virtual std::int64_t deleteAllOrderItem() = 0;
    // Removes the uploaded, paid or confirmed orders of `statusId` last changed strictly before
    // `cutOff` ("yyyy-MM-dd HH:mm:ss"), with all their lines, in one transaction.
    virtual void deleteOldSyncedOrders(std::int64_t statusId, const QString& cutOff) = 0;
    virtual std::int64_t countAllNotSyncedOrders() = 0;
    // Orders not uploaded and last changed strictly before `cutOff`.
    virtual std::int64_t countNotSyncedOrdersBefore(const QString& cutOff) = 0;
    // Told after every commit that touched the stored orders (other processes' too).
    virtual store::BoxNotifier* orderChanges() = 0;

    // Queries; lists are ordered by `regdateLocal` when `byRegdate`, else in store order.
    virtual std::vector<Order> loadOrders(const store::Condition& condition, bool byRegdate) = 0;
    virtual std::optional<Order> findFirstOrder(const store::Condition& condition) = 0;

    // The shop's order statuses.
    virtual std::optional<OrderStatus> findOrderStatus(const store::Condition& condition) = 0;
    virtual std::vector<OrderStatus> loadAllOrderStatuses() = 0;
    virtual std::vector<std::int64_t> saveAllOrderStatus(std::vector<OrderStatus> statuses) = 0;
    virtual void removeAllOrderStatus() = 0;
    // The old statuses give way to the new ones in one transaction.
    virtual std::vector<std::int64_t> replaceAllOrderStatus(std::vector<OrderStatus> statuses) = 0;
};

class OrderLocalImpl : public OrderLocal {
public:
    // The code source is asked at every save that needs a code; by default the OrderCodeSource
    // registered in the ServiceLocator (none: no code).
    using CodeSource = std::function<std::shared_ptr<OrderCodeSource>()>;

    explicit OrderLocalImpl(std::shared_ptr<AppDatabase> database, CodeSource codes = {});

    Order saveOrder(Order order) override;
    void saveOrders(std::vector<Order> orders) override;
    Order safeUpdateOrder(const Order& order, const UpdateFunction& update) override;
    std::optional<Order> loadOrder(const QString& localId) override;
    bool deleteOrder(const QString& localId) override;
    std::int64_t deleteAllOrder() override;
    std::int64_t deleteAllOrderItem() override;
    void deleteOldSyncedOrders(std::int64_t statusId, const QString& cutOff) override;
    std::int64_t countAllNotSyncedOrders() override;
    std::int64_t countNotSyncedOrdersBefore(const QString& cutOff) override;
    store::BoxNotifier* orderChanges() override;

    std::vector<Order> loadOrders(const store::Condition& condition, bool byRegdate) override;
    std::optional<Order> findFirstOrder(const store::Condition& condition) override;

    std::optional<OrderStatus> findOrderStatus(const store::Condition& condition) override;
    std::vector<OrderStatus> loadAllOrderStatuses() override;
    std::vector<std::int64_t> saveAllOrderStatus(std::vector<OrderStatus> statuses) override;
    void removeAllOrderStatus() override;
    std::vector<std::int64_t> replaceAllOrderStatus(std::vector<OrderStatus> statuses) override;

private:
    void putWithLines(Order& order);
    std::int64_t removeLinesOf(const std::vector<QString>& orderIds);

    std::shared_ptr<AppDatabase> database_;
    CodeSource codes_;
};
