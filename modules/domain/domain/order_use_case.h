#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/order/order_local.h"

struct LoadOrdersParam;
struct OrderStatus;
class GetOrderStatusesParam;
class OrderRepository;
class QObject;

namespace QCoro {
template <typename T>
class Task;
}

// The one door to orders stored on the device and to the shop's order statuses. Every call goes
// to the order repository; the use case adds the order-date report of a save, the unsynced-
// orders watch, the current shift of the shift query and the sync message after a status edit.
class OrderUseCase {
public:
    struct Hooks {
        // Sends a red error card to the team chat (not awaited); ErrorChatLog's unless given.
        std::function<void(const QString& title, const QString& message, const Json& details)>
            reportError;
        // Asks the shop's other devices to sync the order statuses again; none by default.
        std::function<void()> pushOrderStatusSync;
        // The current shift's local id; ShiftManager's unless given.
        std::function<std::optional<std::int64_t>()> shiftLocalId;
    };

    static constexpr std::chrono::seconds kUnsyncedAge{300};
    static constexpr std::chrono::seconds kUnsyncedRecount{60};
    // At most one date report per this long: a screen saving in a loop must not flood the chat.
    static constexpr std::chrono::seconds kDateReportInterval{60};

    explicit OrderUseCase(std::shared_ptr<OrderRepository> repository, Hooks hooks = {});
    ~OrderUseCase();

    // Stores the order with its lines and, when it has none and is no return, a code from the
    // pool. An order without a real date is saved as it is and reported by its ids only.
    Order saveOrder(Order order);
    void saveOrders(std::vector<Order> orders);
    Order safeUpdateOrder(const Order& order, const OrderLocal::UpdateFunction& update);
    std::optional<Order> loadOrder(const QString& localId);
    bool deleteOrder(const QString& localId);
    void removeOrder(const QString& localId);
    std::int64_t deleteAllOrder();
    std::int64_t deleteAllOrderItem();
    void deleteOldSyncedOrders(std::int64_t statusId);
    // Calls `listener` at once with the reading and then, every 60 s on the Clock, when it
    // changed: the number of orders not uploaded while one of them was last changed more than
    // 300 s ago, else 0. Stops when the returned object is destroyed.
    std::unique_ptr<QObject> countNotSyncedOrdersOlderThan(
        std::function<void(std::int64_t)> listener);

    std::vector<Order> loadOrders(const LoadOrdersParam& param);
    std::vector<Order> loadOrderBySynFlag(const std::vector<std::int64_t>& flags);
    // Unsent own orders of the current shift ("null" when no shift is open).
    std::vector<Order> loadOrdesrBySynFlagsAndShiftLocalId();
    std::vector<Order> loadOrdersNotPaymentNoDebt();
    std::optional<Order> loadOrderbyExternalOrderId(const QString& externalOrderId);

    std::optional<OrderStatus> loadCompletedOrderStatus();
    std::optional<OrderStatus> loadNewOrderStatus();
    std::optional<OrderStatus> loadDeliveredOrderStatus();
    std::vector<OrderStatus> loadAllOrderStatuses();
    std::vector<std::int64_t> saveAllOrderStatus(std::vector<OrderStatus> statuses);
    void removeAllOrderStatus();
    QCoro::Task<std::vector<OrderStatus>> getOrderStatuses(GetOrderStatusesParam param);
    QCoro::Task<void> syncOrderStatus();
    // Each asks the other devices to sync statuses once the server answered, true or false.
    QCoro::Task<bool> addOrderStatus(Json body);
    QCoro::Task<bool> updateOrderStatus(Json body);
    QCoro::Task<bool> deleteOrderStatus(Json body);
    QCoro::Task<bool> updateOrderStatusNumericalOrder(Json body);

private:
    void reportMissingDate(const Order& order);

    std::shared_ptr<OrderRepository> repository_;
    Hooks hooks_;
    std::optional<std::int64_t> lastDateReportMs_;
};
