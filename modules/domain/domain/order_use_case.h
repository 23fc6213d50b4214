#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"
#include "common/models/paged_list.h"
#include "data/order/order_local.h"
#include "data/order/server_order_page.h"
#include "domain/order/order_remote_params.h"
#include "domain/order/sync_order_result.h"

struct LoadOrdersParam;
struct MergeResult;
struct OrderMergeEnvironment;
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
        // Works out a merged order's amounts again; the merge leaves them as they are unless
        // given.
        std::function<Order(const Order&)> recalculate;
    };

    static constexpr std::chrono::seconds kUnsyncedAge{300};
    static constexpr std::chrono::seconds kUnsyncedRecount{60};
    // At most one date report per this long: a screen saving in a loop must not flood the chat.
    static constexpr std::chrono::seconds kDateReportInterval{60};

    // What the upload and the remote order calls read of the session and do beyond the store.
    // Each left empty takes the session's own (the signed-in device and shop, this computer's
    // id, the print option 1); the effects are installed by the upload driver.
    struct UploadHooks {
        SyncOrderEffects effects;
        std::function<QString()> deviceCode;
        std::function<std::optional<std::int64_t>()> shopId;
        std::function<QCoro::Task<QString>()> deviceId;
        std::function<std::int64_t()> printPrepaidCardInfo;
        // Whether the upload driver holds a schedule for the order (cancelling refuses then).
        std::function<bool(const QString& localId)> uploadScheduled;
        // Stores the server's copy of a cancelled order; the use case's saveOrder unless given.
        std::function<QCoro::Task<std::optional<Order>>(Order)> saveServerCopy;
        std::function<TopUpParams::Session()> topUpSession;
    };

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
    // The status a new order is saved with: the shop's new-order status, else the built-in "new
    // order" (16), so no order is ever stored with the never-saved status -1 or none.
    std::int64_t newOrderStatusId();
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

    // --- upload ---
    UploadHooks& uploadHooks() { return uploadHooks_; }
    // The upload object of the order (see OrderUploadRequest).
    QCoro::Task<Json> generaParam(Order order);
    // Uploads the order and acts on the answer (SyncOrderHelper). Client failures (transport,
    // time-out, HTTP status, error code) reach the caller: the driver decides about retrying.
    QCoro::Task<SyncOrderResult> syncOrder(Order order);
    // Uploads at once for a caller that needs the order on the server before it goes on; reads
    // only "success" and "old_version" and changes nothing in the store.
    QCoro::Task<SyncOrderResult> syncOrderDirectly(Order order);
    // Completes an order the server already holds. A 400 or 404 leaves the stored order waiting
    // for a full upload; a 5xx is a transient failure that reaches the caller.
    QCoro::Task<SyncOrderResult> syncOrderComplete(Order order);

    // --- single orders on the server ---
    QCoro::Task<Order> getOrderDetail(QString orderId,
                                      std::optional<std::int64_t> shopId = std::nullopt);
    // The server's copy of the order reconciled with the stored one (nothing is saved); none,
    // with the failure logged and shown, when the copy cannot be read.
    QCoro::Task<std::optional<MergeResult>> getOrderDetailAndMergeLocal(QString orderId);
    // What a merge with the stored copy reads through this use case (the stored order, the
    // completed status); who counts as the cashier and how amounts are worked out again are
    // the caller's. Used synchronously, while this use case lives.
    OrderMergeEnvironment mergeEnvironment(std::function<bool()> isCashier,
                                           std::function<Order(const Order&)> recalculate);
    // "zentil-<id>" is one of the system's own orders and is read by its id.
    QCoro::Task<std::optional<Order>> getExternalOrderDetail(QString id);
    QCoro::Task<void> cancelDelivery(QString orderId);
    QCoro::Task<bool> updateMultiPayMethods(UpdateMultiPayMethodParam param);
    QCoro::Task<bool> topUpPrepaidCard(TopUpParams params);
    // Cancels on the server, then stores the server's cancelled copy (or cancels the local copy
    // when the copy cannot be read). Refuses (CustomError "orderIsNotSynced") while the order
    // waits for upload, so a cancellation never overtakes an unsent version.
    QCoro::Task<std::optional<Order>> cancelOrder(QString orderId, QString reason,
                                                  std::optional<std::int64_t> shopId = std::nullopt);

    // --- server order lists (nothing is stored) ---
    QCoro::Task<PagedList<Order>> getListOrder(GetListOrderParam param);
    QCoro::Task<PagedList<Order>> getListOrderByAreaOrTable(Json map);
    QCoro::Task<OrdersDto> getOrdersByStatus(GetOrdersByStatusParam param);
    QCoro::Task<OrdersDto> getOrders(GetOrdersParam param);

private:
    void reportMissingDate(const Order& order);
    QCoro::Task<Json> uploadRequest(const Order& order);

    std::shared_ptr<OrderRepository> repository_;
    Hooks hooks_;
    UploadHooks uploadHooks_;
    std::optional<std::int64_t> lastDateReportMs_;
};
