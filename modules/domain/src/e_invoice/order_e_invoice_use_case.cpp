#include "domain/e_invoice/order_e_invoice_use_case.h"

#include <QCoro/QCoroTask>

#include "data/e_invoice/e_invoice_orders_dto.h"
#include "data/e_invoice/e_invoice_remote.h"
#include "data/entities/order/order.h"
#include "network/api_response.h"

OrderEInvoiceUseCase::OrderEInvoiceUseCase(std::shared_ptr<EInvoiceRemote> remote, ShopIdentity shopIdentity)
    : remote_(std::move(remote)), shopIdentity_(std::move(shopIdentity)) {}

QString OrderEInvoiceUseCase::orderLocalData(const Order& order) const {
    Json map = order.toMap(true);
    const auto [name, code] = shopIdentity_ ? shopIdentity_() : std::pair<QString, QString>{};
    map["shop_name"] = name.toStdString();
    map["shop_code"] = code.toStdString();
    return QString::fromStdString(map.dump());
}

Json OrderEInvoiceUseCase::publishRequest(const Order& order) const {
    const std::optional<EInvoiceInfo> record = EInvoiceInfo::fromText(order.eInvoice);
    Json body = Json::object();
    body["order_local_data"] = orderLocalData(order).toStdString();
    body["send_email_to_customer"] = record && record->sendEmailToCustomer ? *record->sendEmailToCustomer : true;
    body["publish_type"] = record && record->publishType ? *record->publishType : 1;
    body["order_id"] = order.localId.toStdString();
    if (record && record->batchId) body["batch_id"] = record->batchId->toStdString();
    if (record && record->customer) {
        const Json buyer = record->customer->toJson();
        for (const auto& [key, value] : buyer.items()) body[key] = value;
    }
    return body;
}

QCoro::Task<EInvoiceInfo> OrderEInvoiceUseCase::publishEInvoice(Order order) {
    const ApiResponse response = co_await remote_->publishEInvoice(publishRequest(order));
    co_return EInvoiceInfo::fromResPublish(response.data.is_object() ? response.data : Json::object());
}

QCoro::Task<bool> OrderEInvoiceUseCase::publishDraftEInvoice(std::int64_t externalAppIdentifyId,
                                                             QString orderId, std::int64_t shopId) {
    Json body = {{"order_id", orderId.toStdString()},
                 {"shop_id", shopId},
                 {"external_app_identify_id", externalAppIdentifyId}};
    const ApiResponse response = co_await remote_->publishDraftEInvoice(std::move(body));
    co_return response.errorCode == 0;
}

QCoro::Task<bool> OrderEInvoiceUseCase::createDraftEInvoice(CreateDraftEInvoiceParam param) {
    const ApiResponse response = co_await remote_->createDraftEInvoice(param.toMap());
    co_return response.errorCode == 0;
}

QCoro::Task<std::optional<QString>> OrderEInvoiceUseCase::previewEInvoice(Json map) {
    const ApiResponse response = co_await remote_->previewEInvoice(std::move(map));
    if (response.data.is_object() && response.data.value("data_base64", Json()).is_string()) {
        co_return QString::fromStdString(response.data["data_base64"].get<std::string>());
    }
    co_return std::nullopt;
}
