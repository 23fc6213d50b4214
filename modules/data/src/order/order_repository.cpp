#include "data/order/order_repository.h"

#include "common/clock.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_status.h"
#include "data/order/load_orders_param.h"
#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {

QString orderRepositoryCutOff(std::chrono::seconds age) {
    return Clock::instance()
        .now()
        .addSecs(-age.count())
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

Json GetOrderStatusesParam::toMap() const {
    Json map = Json::object();
    map["default_flg"] = defaultFlg ? Json(*defaultFlg) : Json();
    const Json base = BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    return map;
}

OrderRemoteImpl::OrderRemoteImpl(ClientSource client, std::chrono::milliseconds uploadTimeout)
    : client_(std::move(client)), uploadTimeout_(uploadTimeout) {}

QCoro::Task<ApiResponse> OrderRemoteImpl::post(const QString& path, Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    RestApiClient& client = client_ ? client_() : RestApiClient::instance();
    co_return co_await client.invoke(path, RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> OrderRemoteImpl::getListOrderStatus(Json map) {
    return post(QStringLiteral("/api/getListOrderStatus"), std::move(map));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::addOrderStatus(Json map) {
    return post(QStringLiteral("/api/addOrderStatus"), std::move(map));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::updateOrderStatus(Json map) {
    return post(QStringLiteral("/api/updateOrderStatus"), std::move(map));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::deleteOrderStatus(Json map) {
    return post(QStringLiteral("/api/deleteOrderStatus"), std::move(map));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::updateOrderStatusNumericalOrder(Json map) {
    return post(QStringLiteral("/api/updateOrderStatusNumericalOrder"), std::move(map));
}

OrderRepositoryImpl::OrderRepositoryImpl(std::shared_ptr<OrderRemote> remote,
                                         std::shared_ptr<OrderLocal> local, CutOff cutOff)
    : remote_(std::move(remote)), local_(std::move(local)), cutOff_(std::move(cutOff)) {
    if (!cutOff_) cutOff_ = &orderRepositoryCutOff;
}

Order OrderRepositoryImpl::saveOrder(Order order) {
    return local_->saveOrder(std::move(order));
}
void OrderRepositoryImpl::saveOrders(std::vector<Order> orders) {
    local_->saveOrders(std::move(orders));
}
Order OrderRepositoryImpl::safeUpdateOrder(const Order& order,
                                           const OrderLocal::UpdateFunction& update) {
    return local_->safeUpdateOrder(order, update);
}
std::optional<Order> OrderRepositoryImpl::loadOrder(const QString& localId) {
    return local_->loadOrder(localId);
}
bool OrderRepositoryImpl::deleteOrder(const QString& localId) {
    return local_->deleteOrder(localId);
}
std::int64_t OrderRepositoryImpl::deleteAllOrder() {
    return local_->deleteAllOrder();
}
std::int64_t OrderRepositoryImpl::deleteAllOrderItem() {
    return local_->deleteAllOrderItem();
}
void OrderRepositoryImpl::deleteOldSyncedOrders(std::int64_t statusId) {
    local_->deleteOldSyncedOrders(statusId, cutOff_(kHousekeepingAge));
}
std::int64_t OrderRepositoryImpl::countAllNotSyncedOrders() {
    return local_->countAllNotSyncedOrders();
}
std::int64_t OrderRepositoryImpl::countNotSyncedOrdersOlderThan(std::chrono::seconds age) {
    return local_->countNotSyncedOrdersBefore(cutOff_(age));
}
store::BoxNotifier* OrderRepositoryImpl::orderChanges() {
    return local_->orderChanges();
}

std::vector<Order> OrderRepositoryImpl::loadOrders(const LoadOrdersParam& param) {
    return local_->loadOrders(param.getCondition(), true);
}
std::vector<Order> OrderRepositoryImpl::loadOrderBySynFlag(const std::vector<std::int64_t>& flags) {
    return local_->loadOrders(OrderQuery::synFlag.oneOf(flags), false);
}
std::vector<Order> OrderRepositoryImpl::loadOrdesrBySynFlagsAndShiftLocalId(
    const QString& shiftLocalId) {
    return local_->loadOrders(OrderConditions::unsyncedOwnOrdersOfShift(shiftLocalId), false);
}
std::vector<Order> OrderRepositoryImpl::loadOrdersNotPaymentNoDebt() {
    return local_->loadOrders(OrderConditions::notPaymentNoDebt(), false);
}
std::optional<Order> OrderRepositoryImpl::loadOrderbyExternalOrderId(
    const QString& externalOrderId) {
    return local_->findFirstOrder(OrderQuery::externalOrderId.equals(externalOrderId));
}

std::optional<OrderStatus> OrderRepositoryImpl::loadCompletedOrderStatus() {
    return local_->findOrderStatus(OrderStatusQuery::defaultCompleteFlg.equals(1));
}
std::optional<OrderStatus> OrderRepositoryImpl::loadNewOrderStatus() {
    return local_->findOrderStatus(OrderStatusQuery::newOrderDefaultFlg.equals(1));
}
std::optional<OrderStatus> OrderRepositoryImpl::loadDeliveredOrderStatus() {
    return local_->findOrderStatus(OrderStatusQuery::arrivedFlg.equals(1));
}
std::vector<OrderStatus> OrderRepositoryImpl::loadAllOrderStatuses() {
    return local_->loadAllOrderStatuses();
}
std::vector<std::int64_t> OrderRepositoryImpl::saveAllOrderStatus(
    std::vector<OrderStatus> statuses) {
    return local_->saveAllOrderStatus(std::move(statuses));
}
void OrderRepositoryImpl::removeAllOrderStatus() {
    local_->removeAllOrderStatus();
}

QCoro::Task<std::vector<OrderStatus>> OrderRepositoryImpl::getOrderStatuses(
    GetOrderStatusesParam param) {
    const ApiResponse answer = co_await remote_->getListOrderStatus(param.toMap());
    std::vector<OrderStatus> statuses;
    if (answer.data.is_array()) {
        statuses.reserve(answer.data.size());
        for (const Json& item : answer.data) statuses.push_back(OrderStatusMapper::mapToEntity(item));
    }
    co_return statuses;
}

QCoro::Task<void> OrderRepositoryImpl::syncOrderStatus() {
    // Readers never see the box empty between removing the old list and putting the new one.
    std::vector<OrderStatus> statuses = co_await getOrderStatuses(GetOrderStatusesParam());
    local_->replaceAllOrderStatus(std::move(statuses));
}

QCoro::Task<bool> OrderRepositoryImpl::addOrderStatus(Json body) {
    co_return !(co_await remote_->addOrderStatus(std::move(body))).data.is_null();
}
QCoro::Task<bool> OrderRepositoryImpl::updateOrderStatus(Json body) {
    co_return !(co_await remote_->updateOrderStatus(std::move(body))).data.is_null();
}
QCoro::Task<bool> OrderRepositoryImpl::deleteOrderStatus(Json body) {
    co_return !(co_await remote_->deleteOrderStatus(std::move(body))).data.is_null();
}
QCoro::Task<bool> OrderRepositoryImpl::updateOrderStatusNumericalOrder(Json body) {
    co_return !(co_await remote_->updateOrderStatusNumericalOrder(std::move(body))).data.is_null();
}
