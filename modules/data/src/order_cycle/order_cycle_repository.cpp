#include "data/order_cycle/order_cycle_repository.h"

#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/models/model_parse_error.h"
#include "network/models/order_cycle_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {

const QString kOrderCyclesPath = QStringLiteral("/api/v2/order-cycles");

QString orderCyclePath(std::int64_t id) {
    return kOrderCyclesPath + QLatin1Char('/') + QString::number(id);
}

OrderCycleResponse orderCycleRead(const ApiResponse& answer) {
    if (!answer.data.is_object()) {
        throw ModelParseError(QStringLiteral("OrderCycleResponse"), QStringLiteral("data"),
                              QStringLiteral("is no object"));
    }
    return OrderCycleResponse::fromJson(answer.data);
}

}  // namespace

Json GetOrderCyclesParam::toMap() const {
    Json map = Json::object();
    map["get_type"] = byDate ? "by_date" : "";
    map["date_from"] = dateFrom.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    map["date_to"] = dateTo.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    map["filters[id]"] = id ? Json(*id) : Json();
    map["filters[customer_id]"] = customerId ? Json(*customerId) : Json();
    map["filters[keyword]"] = keyword ? Json(keyword->toStdString()) : Json();
    map["filters[relation_id]"] = relationId ? Json(*relationId) : Json();
    const Json base = BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    // The server reads an empty entry as a filter on nothing.
    Json kept = Json::object();
    for (auto it = map.begin(); it != map.end(); ++it) {
        const bool empty = it.value().is_null() ||
                           (it.value().is_string() && it.value().get<std::string>().empty());
        if (!empty) kept[it.key()] = it.value();
    }
    return kept;
}

OrderCycleRemoteImpl::OrderCycleRemoteImpl(ClientSource client) : client_(std::move(client)) {}

RestApiClient& OrderCycleRemoteImpl::client() {
    return client_ ? client_() : RestApiClient::instance();
}

QCoro::Task<ApiResponse> OrderCycleRemoteImpl::getOrderCycles(Json query) {
    InvokeArgs args;
    args.queryParameters = std::move(query);
    co_return co_await client().invoke(kOrderCyclesPath, RequestType::get, std::move(args));
}

QCoro::Task<ApiResponse> OrderCycleRemoteImpl::getOrderCycleById(std::int64_t id, Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(body));
    co_return co_await client().invoke(orderCyclePath(id), RequestType::get, std::move(args));
}

QCoro::Task<ApiResponse> OrderCycleRemoteImpl::createOrderCycle(Json json) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(json));
    co_return co_await client().invoke(kOrderCyclesPath, RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> OrderCycleRemoteImpl::updateOrderCycle(std::int64_t id, Json json) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(json));
    co_return co_await client().invoke(orderCyclePath(id), RequestType::put, std::move(args));
}

QCoro::Task<bool> OrderCycleRemoteImpl::deleteOrderCycle(std::int64_t id, Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(body));
    const ApiResponse answer =
        co_await client().invoke(orderCyclePath(id), RequestType::delete_, std::move(args));
    co_return !answer.data.is_null();
}

OrderCycleRepositoryImpl::OrderCycleRepositoryImpl(std::shared_ptr<OrderCycleRemote> remote)
    : remote_(std::move(remote)) {}

QCoro::Task<QList<OrderCycleByDateResponse>> OrderCycleRepositoryImpl::getOrderCyclesByDate(
    Json query) {
    const ApiResponse answer = co_await remote_->getOrderCycles(std::move(query));
    QList<OrderCycleByDateResponse> list;
    if (!answer.data.is_array()) co_return list;
    for (const Json& item : answer.data) {
        if (item.is_object()) list.push_back(OrderCycleByDateResponse::fromJson(item));
    }
    co_return list;
}

QCoro::Task<OrderCycleResponse> OrderCycleRepositoryImpl::getOrderCycleById(std::int64_t id,
                                                                            Json body) {
    co_return orderCycleRead(co_await remote_->getOrderCycleById(id, std::move(body)));
}

QCoro::Task<OrderCycleResponse> OrderCycleRepositoryImpl::createOrderCycle(Json json) {
    co_return orderCycleRead(co_await remote_->createOrderCycle(std::move(json)));
}

QCoro::Task<OrderCycleResponse> OrderCycleRepositoryImpl::updateOrderCycle(std::int64_t id,
                                                                           Json json) {
    co_return orderCycleRead(co_await remote_->updateOrderCycle(id, std::move(json)));
}

QCoro::Task<bool> OrderCycleRepositoryImpl::deleteOrderCycle(std::int64_t id, Json body) {
    co_return co_await remote_->deleteOrderCycle(id, std::move(body));
}
