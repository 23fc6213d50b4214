#include "network/models/sync_order_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<CustomerCardResponse>& customerCardResponseTable() {
    using M = CustomerCardResponse;
    static const auto table = model_kit::ModelTable<M>("CustomerCardResponse")
                                  .integer("card_id", &M::cardId, std::int64_t(0))
                                  .real("card_amount_balance", &M::cardAmountBalance, 0.0);
    return table;
}

const model_kit::ModelTable<Transaction>& transactionTable() {
    using M = Transaction;
    static const auto table = model_kit::ModelTable<M>("Transaction")
                                  .real("prepaid_card_amount", &M::prepaidCardAmount, 0.0);
    return table;
}

}  // namespace

CustomerCardResponse CustomerCardResponse::fromJson(const Json& json) {
    return customerCardResponseTable().read(json);
}

Transaction Transaction::fromJson(const Json& json) {
    return transactionTable().read(json);
}

namespace {

std::optional<SyncOrderStatus> syncOrderStatusRead(const Json& value) {
    return syncOrderStatusFromValue(ParseUtils::getString(value).value_or(QString()));
}

std::optional<PrepaidCardIssuanceStatus> prepaidCardIssuanceStatusRead(const Json& value) {
    return prepaidCardIssuanceStatusFromValue(ParseUtils::getString(value).value_or(QString()));
}

const model_kit::ModelTable<SyncOrderResponse>& syncOrderResponseTable() {
    using M = SyncOrderResponse;
    static const auto table =
        model_kit::ModelTable<M>("SyncOrderResponse")
            .withReader<SyncOrderStatus>("server_status_return", &M::status, &syncOrderStatusRead)
            .integer("data_invalid_error_code", &M::dataInvalidErrorCode, std::int64_t(0))
            .text(model_kit::firstPresent({"msg", "message"}), &M::message, QString())
            .object<OrderResponse>("order", &M::order)
            .object<CustomerCardResponse>("customer_card", &M::customerCard)
            .list<Transaction>("transaction", &M::transactions, QList<Transaction>())
            .rawObjects("new_cards_info", &M::newCardsInfo, QList<Json>())
            .withReader<PrepaidCardIssuanceStatus>("prepaid_card_issuance_status",
                                                   &M::prepaidCardIssuanceStatus,
                                                   &prepaidCardIssuanceStatusRead)
            .text("app_show_message_warning", &M::appShowMessageWarning)
            .integer(model_kit::path({"order", "invalid"}), &M::orderInvalid, std::int64_t(0));
    return table;
}

}  // namespace

SyncOrderResponse SyncOrderResponse::fromJson(const Json& json) {
    const auto order = json.is_object() ? json.find("order") : json.end();
    if (order == json.end() || order->is_null()) return syncOrderResponseTable().read(json);
    if (!order->is_object()) {
        throw ModelParseError(QStringLiteral("SyncOrderResponse"), QStringLiteral("order"),
                              QStringLiteral("is neither an object nor null"));
    }
    // The uploaded order's lines stand beside it: move them into a copy of the answer's order,
    // replacing what it held there (null when the answer has none: the lines are then unknown).
    Json answer = json;
    const auto lines = json.find("order_product");
    answer["order"]["order_product"] = lines == json.end() ? Json() : *lines;
    return syncOrderResponseTable().read(answer);
}
