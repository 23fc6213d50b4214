// The order calls of the cloud service beyond the statuses: the upload, single orders, order
// pages, cancellations, payment changes and prepaid-card top-ups.
#include "data/entities/order/order.h"
#include "data/entities/order/order_mapper.h"
#include "data/order/order_repository.h"
#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/error_handler.h"
#include "network/models/model_parse_error.h"
#include "network/rest_api_client.h"
#include "resources/s.h"

#include <QCoro/QCoroTask>

namespace {

Json orderUploadObject(const ApiResponse& answer, const char* model) {
    if (!answer.data.is_object()) {
        throw ModelParseError(QString::fromLatin1(model), QStringLiteral("data"),
                              QStringLiteral("is no JSON object"));
    }
    return answer.data;
}

}  // namespace

RestApiClient& OrderRemoteImpl::client() {
    return client_ ? client_() : RestApiClient::instance();
}

QCoro::Task<ApiResponse> OrderRemoteImpl::upload(const QString& path, Json request) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(request));
    RequestOptions options;
    options.responseType = ResponseType::json;
    // The upload waits long for a busy server: a cut-off answer is worse than a slow one,
    // because the driver then has to send the order again.
    options.sendTimeout = uploadTimeout_;
    options.receiveTimeout = uploadTimeout_;
    args.options = std::move(options);
    co_return co_await client().invoke(path, RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> OrderRemoteImpl::syncOrder(Json request) {
    return upload(QStringLiteral("/api/syncOrder"), std::move(request));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::syncOrderComplete(Json request) {
    return upload(QStringLiteral("/api/syncOrderComplete"), std::move(request));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::getOrderDetail(Json map) {
    return post(QStringLiteral("/api/getOrderDetail"), std::move(map));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::getExternalOrderDetail(Json map) {
    return post(QStringLiteral("/api/getExternalOrderDetail"), std::move(map));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::cancelOrder(QString orderId, Json query) {
    InvokeArgs args;
    args.queryParameters = std::move(query);
    co_return co_await client().invoke(QStringLiteral("/api/orders/%1/cancel").arg(orderId),
                                       RequestType::delete_, std::move(args));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::cancelDelivery(QString orderId, Json query) {
    InvokeArgs args;
    args.queryParameters = std::move(query);
    co_return co_await client().invoke(
        QStringLiteral("/api/orders/%1/delivery/cancel").arg(orderId), RequestType::post,
        std::move(args));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::updateMultiPayMethods(Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    co_return co_await client().invoke(QStringLiteral("/api/order/multipay_methods"),
                                       RequestType::patch, std::move(args));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::topUpPrepaidCard(Json map) {
    return post(QStringLiteral("/api/topup"), std::move(map));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::getListOrder(Json map) {
    return post(QStringLiteral("/api/getListOrder"), std::move(map));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::getOrdersByStatus(Json map) {
    return post(QStringLiteral("/api/getOrdersByStatus"), std::move(map));
}
QCoro::Task<ApiResponse> OrderRemoteImpl::getOrdersByPaymentStatus(Json map) {
    return post(QStringLiteral("/api/getOrdersByPaymentStatus"), std::move(map));
}

QCoro::Task<Json> OrderRepositoryImpl::syncOrder(Json request) {
    co_return orderUploadObject(co_await remote_->syncOrder(std::move(request)),
                                "SyncOrderResponse");
}

QCoro::Task<Json> OrderRepositoryImpl::syncOrderComplete(Json request) {
    // Only the call's success counts: the completion answer carries nothing the client reads.
    co_return (co_await remote_->syncOrderComplete(std::move(request))).data;
}

QCoro::Task<Order> OrderRepositoryImpl::getOrderDetail(QString orderId,
                                                         std::optional<std::int64_t> shopId) {
    const Json general = RequestPayloadExtensions::withGeneralParams(Json::object());
    Json body = Json::object();
    body["shop_id"] = general.value("shop_id", Json());
    body["with_transaction"] = 0;
    body["with_inventory_transaction"] = 0;
    body["with_custom_commission"] = 0;
    body["order_id"] = orderId.toStdString();
    body["created_shop_id"] = shopId ? Json(*shopId) : general.value("shop_id", Json());
    body["with_e_invoice"] = true;
    body["with_transaction_pushes"] = true;
    const ApiResponse answer = co_await remote_->getOrderDetail(std::move(body));
    if (!answer.data.is_object()) {
        throw ErrorHandler(Failure{-1, S::current().orderNotFound()});
    }
    co_return OrderMapper().mapToEntity(answer.data);
}

QCoro::Task<std::optional<Order>> OrderRepositoryImpl::getExternalOrderDetail(
    QString externalOrderId) {
    Json body = Json::object();
    body["external_order_id"] = externalOrderId.toStdString();
    const ApiResponse answer = co_await remote_->getExternalOrderDetail(std::move(body));
    Json data = answer.data;
    if (data.is_string()) data = Json::parse(data.get<std::string>(), nullptr, false);
    if (!data.is_object() || data.empty()) co_return std::nullopt;
    co_return OrderMapper().mapToEntity(data);
}

QCoro::Task<void> OrderRepositoryImpl::cancelOrder(QString orderId, QString reason,
                                                    std::int64_t shopId) {
    Json query = Json::object();
    query["cancel_reason"] = reason.toStdString();
    query["shop_id"] = shopId;
    co_await remote_->cancelOrder(std::move(orderId), std::move(query));
}

QCoro::Task<void> OrderRepositoryImpl::cancelDelivery(QString orderId) {
    co_await remote_->cancelDelivery(std::move(orderId),
                                     RequestPayloadExtensions::withGeneralParams(Json::object()));
}

QCoro::Task<bool> OrderRepositoryImpl::updateMultiPayMethods(Json map) {
    co_return !(co_await remote_->updateMultiPayMethods(std::move(map))).data.is_null();
}

QCoro::Task<bool> OrderRepositoryImpl::topUpPrepaidCard(Json map) {
    co_return !(co_await remote_->topUpPrepaidCard(std::move(map))).data.is_null();
}

QCoro::Task<ServerOrderPage> OrderRepositoryImpl::getListOrder(Json map) {
    co_return ServerOrderPage::fromPagedJson((co_await remote_->getListOrder(std::move(map))).data);
}

QCoro::Task<ServerOrderPage> OrderRepositoryImpl::getOrdersByStatus(Json map) {
    co_return ServerOrderPage::fromOrdersJson(
        (co_await remote_->getOrdersByStatus(std::move(map))).data);
}

QCoro::Task<ServerOrderPage> OrderRepositoryImpl::getOrdersByPaymentStatus(Json map) {
    co_return ServerOrderPage::fromOrdersJson(
        (co_await remote_->getOrdersByPaymentStatus(std::move(map))).data);
}
