#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/base_param.h"
#include "data/order/order_local.h"
#include "data/order/server_order_page.h"

struct ApiResponse;
struct LoadOrdersParam;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// The statuses of the current shop: "default_flg" (null when unset), then the shop.
class GetOrderStatusesParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;
    std::optional<std::int64_t> defaultFlg;
};

// The order calls of the cloud service that this layer makes (system family, POST, the general
// body followed by the caller's map).
class OrderRemote {
public:
    virtual ~OrderRemote() = default;
    virtual QCoro::Task<ApiResponse> getListOrderStatus(Json map) = 0;
    virtual QCoro::Task<ApiResponse> addOrderStatus(Json map) = 0;
    virtual QCoro::Task<ApiResponse> updateOrderStatus(Json map) = 0;
    virtual QCoro::Task<ApiResponse> deleteOrderStatus(Json map) = 0;
    virtual QCoro::Task<ApiResponse> updateOrderStatusNumericalOrder(Json map) = 0;

    // The order upload ("/api/syncOrder", "/api/syncOrderComplete"): the request under the
    // general body, 60 s to send and 60 s to receive.
    virtual QCoro::Task<ApiResponse> syncOrder(Json request) = 0;
    virtual QCoro::Task<ApiResponse> syncOrderComplete(Json request) = 0;
    virtual QCoro::Task<ApiResponse> getOrderDetail(Json map) = 0;
    virtual QCoro::Task<ApiResponse> getExternalOrderDetail(Json map) = 0;
    // DELETE "/api/orders/<id>/cancel" and POST ".../delivery/cancel" with query parameters.
    virtual QCoro::Task<ApiResponse> cancelOrder(QString orderId, Json query) = 0;
    virtual QCoro::Task<ApiResponse> cancelDelivery(QString orderId, Json query) = 0;
    virtual QCoro::Task<ApiResponse> updateMultiPayMethods(Json map) = 0;  // PATCH
    virtual QCoro::Task<ApiResponse> topUpPrepaidCard(Json map) = 0;
    virtual QCoro::Task<ApiResponse> getListOrder(Json map) = 0;
    virtual QCoro::Task<ApiResponse> getOrdersByStatus(Json map) = 0;
    virtual QCoro::Task<ApiResponse> getOrdersByPaymentStatus(Json map) = 0;
};

class OrderRemoteImpl : public OrderRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    // The upload waits `uploadTimeout` to send and again to receive.
    explicit OrderRemoteImpl(ClientSource client = {},
                             std::chrono::milliseconds uploadTimeout = std::chrono::seconds(60));
    QCoro::Task<ApiResponse> getListOrderStatus(Json map) override;
    QCoro::Task<ApiResponse> addOrderStatus(Json map) override;
    QCoro::Task<ApiResponse> updateOrderStatus(Json map) override;
    QCoro::Task<ApiResponse> deleteOrderStatus(Json map) override;
    QCoro::Task<ApiResponse> updateOrderStatusNumericalOrder(Json map) override;
    QCoro::Task<ApiResponse> syncOrder(Json request) override;
    QCoro::Task<ApiResponse> syncOrderComplete(Json request) override;
    QCoro::Task<ApiResponse> getOrderDetail(Json map) override;
    QCoro::Task<ApiResponse> getExternalOrderDetail(Json map) override;
    QCoro::Task<ApiResponse> cancelOrder(QString orderId, Json query) override;
    QCoro::Task<ApiResponse> cancelDelivery(QString orderId, Json query) override;
    QCoro::Task<ApiResponse> updateMultiPayMethods(Json map) override;
    QCoro::Task<ApiResponse> topUpPrepaidCard(Json map) override;
    QCoro::Task<ApiResponse> getListOrder(Json map) override;
    QCoro::Task<ApiResponse> getOrdersByStatus(Json map) override;
    QCoro::Task<ApiResponse> getOrdersByPaymentStatus(Json map) override;

private:
    QCoro::Task<ApiResponse> post(const QString& path, Json map);
    QCoro::Task<ApiResponse> upload(const QString& path, Json request);
    RestApiClient& client();
    ClientSource client_;
    std::chrono::milliseconds uploadTimeout_;
};

// Joins the local store and the server for orders and order statuses. Holds no order state.
class OrderRepository {
public:
    virtual ~OrderRepository() = default;

    virtual Order saveOrder(Order order) = 0;
    virtual void saveOrders(std::vector<Order> orders) = 0;
    virtual Order safeUpdateOrder(const Order& order, const OrderLocal::UpdateFunction& update) = 0;
    virtual std::optional<Order> loadOrder(const QString& localId) = 0;
    virtual bool deleteOrder(const QString& localId) = 0;
    virtual std::int64_t deleteAllOrder() = 0;
    virtual std::int64_t deleteAllOrderItem() = 0;
    // Uploaded, paid or confirmed orders of the status unchanged for 5 days.
    virtual void deleteOldSyncedOrders(std::int64_t statusId) = 0;
    virtual std::int64_t countAllNotSyncedOrders() = 0;
    virtual std::int64_t countNotSyncedOrdersOlderThan(std::chrono::seconds age) = 0;
    virtual store::BoxNotifier* orderChanges() = 0;

    virtual std::vector<Order> loadOrders(const LoadOrdersParam& param) = 0;
    virtual std::vector<Order> loadOrderBySynFlag(const std::vector<std::int64_t>& flags) = 0;
    virtual std::vector<Order> loadOrdesrBySynFlagsAndShiftLocalId(const QString& shiftLocalId) = 0;
    virtual std::vector<Order> loadOrdersNotPaymentNoDebt() = 0;
    virtual std::optional<Order> loadOrderbyExternalOrderId(const QString& externalOrderId) = 0;

    virtual std::optional<OrderStatus> loadCompletedOrderStatus() = 0;
    virtual std::optional<OrderStatus> loadNewOrderStatus() = 0;
    virtual std::optional<OrderStatus> loadDeliveredOrderStatus() = 0;
    virtual std::vector<OrderStatus> loadAllOrderStatuses() = 0;
    virtual std::vector<std::int64_t> saveAllOrderStatus(std::vector<OrderStatus> statuses) = 0;
    virtual void removeAllOrderStatus() = 0;
    // The server's list; an empty list when its data is no list.
    virtual QCoro::Task<std::vector<OrderStatus>> getOrderStatuses(GetOrderStatusesParam param) = 0;
    // Downloads first, then replaces the stored statuses in one transaction.
    virtual QCoro::Task<void> syncOrderStatus() = 0;
    // True when the answer's data is not null.
    virtual QCoro::Task<bool> addOrderStatus(Json body) = 0;
    virtual QCoro::Task<bool> updateOrderStatus(Json body) = 0;
    virtual QCoro::Task<bool> deleteOrderStatus(Json body) = 0;
    virtual QCoro::Task<bool> updateOrderStatusNumericalOrder(Json body) = 0;

    // The data of an upload's answer; anything but a JSON object there throws ModelParseError.
    virtual QCoro::Task<Json> syncOrder(Json request) = 0;
    // The completion's answer data as it came (its content is not read).
    virtual QCoro::Task<Json> syncOrderComplete(Json request) = 0;
    // The server's order (not stored). Data that is no object throws ErrorHandler with error
    // code -1 and the "order not found" text.
    virtual QCoro::Task<Order> getOrderDetail(QString orderId, std::optional<std::int64_t> shopId) = 0;
    // An online order by its channel id; none when the answer holds no order.
    virtual QCoro::Task<std::optional<Order>> getExternalOrderDetail(QString externalOrderId) = 0;
    virtual QCoro::Task<void> cancelOrder(QString orderId, QString reason, std::int64_t shopId) = 0;
    virtual QCoro::Task<void> cancelDelivery(QString orderId) = 0;
    // True when the answer carries data.
    virtual QCoro::Task<bool> updateMultiPayMethods(Json map) = 0;
    virtual QCoro::Task<bool> topUpPrepaidCard(Json map) = 0;
    // Pages of server orders; the page's items stay the server's JSON objects.
    virtual QCoro::Task<ServerOrderPage> getListOrder(Json map) = 0;
    virtual QCoro::Task<ServerOrderPage> getOrdersByStatus(Json map) = 0;
    virtual QCoro::Task<ServerOrderPage> getOrdersByPaymentStatus(Json map) = 0;
};

class OrderRepositoryImpl : public OrderRepository {
public:
    // Local wall time "yyyy-MM-dd HH:mm:ss" of the moment `age` ago; the Clock's by default.
    using CutOff = std::function<QString(std::chrono::seconds age)>;

    OrderRepositoryImpl(std::shared_ptr<OrderRemote> remote, std::shared_ptr<OrderLocal> local,
                        CutOff cutOff = {});

    static constexpr std::chrono::seconds kHousekeepingAge{5 * 24 * 3600};

    Order saveOrder(Order order) override;
    void saveOrders(std::vector<Order> orders) override;
    Order safeUpdateOrder(const Order& order, const OrderLocal::UpdateFunction& update) override;
    std::optional<Order> loadOrder(const QString& localId) override;
    bool deleteOrder(const QString& localId) override;
    std::int64_t deleteAllOrder() override;
    std::int64_t deleteAllOrderItem() override;
    void deleteOldSyncedOrders(std::int64_t statusId) override;
    std::int64_t countAllNotSyncedOrders() override;
    std::int64_t countNotSyncedOrdersOlderThan(std::chrono::seconds age) override;
    store::BoxNotifier* orderChanges() override;

    std::vector<Order> loadOrders(const LoadOrdersParam& param) override;
    std::vector<Order> loadOrderBySynFlag(const std::vector<std::int64_t>& flags) override;
    std::vector<Order> loadOrdesrBySynFlagsAndShiftLocalId(const QString& shiftLocalId) override;
    std::vector<Order> loadOrdersNotPaymentNoDebt() override;
    std::optional<Order> loadOrderbyExternalOrderId(const QString& externalOrderId) override;

    std::optional<OrderStatus> loadCompletedOrderStatus() override;
    std::optional<OrderStatus> loadNewOrderStatus() override;
    std::optional<OrderStatus> loadDeliveredOrderStatus() override;
    std::vector<OrderStatus> loadAllOrderStatuses() override;
    std::vector<std::int64_t> saveAllOrderStatus(std::vector<OrderStatus> statuses) override;
    void removeAllOrderStatus() override;
    QCoro::Task<std::vector<OrderStatus>> getOrderStatuses(GetOrderStatusesParam param) override;
    QCoro::Task<void> syncOrderStatus() override;
    QCoro::Task<bool> addOrderStatus(Json body) override;
    QCoro::Task<bool> updateOrderStatus(Json body) override;
    QCoro::Task<bool> deleteOrderStatus(Json body) override;
    QCoro::Task<bool> updateOrderStatusNumericalOrder(Json body) override;
    QCoro::Task<Json> syncOrder(Json request) override;
    QCoro::Task<Json> syncOrderComplete(Json request) override;
    QCoro::Task<Order> getOrderDetail(QString orderId, std::optional<std::int64_t> shopId) override;
    QCoro::Task<std::optional<Order>> getExternalOrderDetail(QString externalOrderId) override;
    QCoro::Task<void> cancelOrder(QString orderId, QString reason, std::int64_t shopId) override;
    QCoro::Task<void> cancelDelivery(QString orderId) override;
    QCoro::Task<bool> updateMultiPayMethods(Json map) override;
    QCoro::Task<bool> topUpPrepaidCard(Json map) override;
    QCoro::Task<ServerOrderPage> getListOrder(Json map) override;
    QCoro::Task<ServerOrderPage> getOrdersByStatus(Json map) override;
    QCoro::Task<ServerOrderPage> getOrdersByPaymentStatus(Json map) override;

private:
    std::shared_ptr<OrderRemote> remote_;
    std::shared_ptr<OrderLocal> local_;
    CutOff cutOff_;
};
