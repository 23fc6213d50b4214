#include "payment_core/prepaid_card_request.h"

#include <QLocale>

#include <cmath>

#include "common/crypto/crypto_utils.h"
#include "common/utils/local_ids.h"
#include "data/entities/order/order_item.h"
#include "data/entities/order/order_item_attributes.h"
#include "payment_core/payment_core_utils.h"
#include "resources/s.h"

namespace {

QString prepaidOrderCode(const Order& order) {
    const QString code = order.code.value_or(QString());
    return code.isEmpty() ? order.codeLocal.value_or(QString()) : code;
}

}  // namespace

QString PrepaidCardRequest::amountText(double value) {
    if (std::isfinite(value) && value == std::trunc(value)) return QString::number(value, 'f', 0);
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

Json PrepaidCardRequest::body(const Input& input) {
    const Order& order = *input.order;
    Json items = Json::array();
    for (const OrderItem& item : order.orderItems.items()) {
        if (!OrderItemAttributeExt::isValid(item)) continue;
        const double quantity = item.number;
        const double total = item.grandTotal;
        Json line = Json::object();
        line["product_id"] = item.productId;
        line["product_name"] = item.productName.toStdString();
        line["product_category_id"] = item.orderProductCategoryId.value_or(0);
        line["product_category_name"] =
            item.orderProductCategoryName ? Json(item.orderProductCategoryName->toStdString()) : Json(nullptr);
        line["quantity"] = amountText(quantity).toStdString();
        line["price"] = amountText(quantity == 0 ? 0 : total / quantity).toStdString();
        line["grand_total"] = amountText(total).toStdString();
        items.push_back(std::move(line));
    }
    Json payment = Json::object();
    payment["scan_card_id"] = input.scanCardId.toStdString();
    payment["amount"] = amountText(input.amount).toStdString();
    payment["items"] = std::move(items);

    Json body = Json::object();
    body["order_id"] = order.localId.toStdString();
    body["order_info"] = (S::current().payOrder() + QLatin1Char(' ') + prepaidOrderCode(order)).toStdString();
    body["order_version"] = order.versionCode + (order.status.value_or(0) == -1 ? 0 : 1);
    body["payments"] = Json::array({payment});
    body["request_id"] = input.requestId.toStdString();
    body["shop_id"] = input.shopId;
    if (input.departmentId) body["department_id"] = *input.departmentId;
    return body;
}

QString PrepaidCardRequest::signedText(const Json& body) {
    std::map<std::string, Json> sorted;
    for (auto it = body.begin(); it != body.end(); ++it) sorted[it.key()] = it.value();
    Json ordered = Json::object();
    for (auto& [key, value] : sorted) ordered[key] = value;
    return PaymentCoreUtils::jsonToQueryString(ordered);
}

QString PrepaidCardRequest::signature(const Json& body, const QString& signingKey) {
    if (signingKey.isEmpty()) throw std::runtime_error("the prepaid-card signing key is not set");
    return CryptoUtils::hmacSha256(signingKey, signedText(body));
}

PrepaidCardRequestIds& PrepaidCardRequestIds::instance() {
    static PrepaidCardRequestIds ids;
    return ids;
}

QString PrepaidCardRequestIds::idFor(const QString& orderLocalId, const QString& scanCardId, double amount) {
    const Key key{orderLocalId, scanCardId.toUpper(), PrepaidCardRequest::amountText(amount)};
    auto it = ids_.find(key);
    if (it == ids_.end()) it = ids_.emplace(key, CommonFunc::randomId()).first;
    return it->second;
}

void PrepaidCardRequestIds::answered(const QString& orderLocalId, const QString& scanCardId, double amount) {
    ids_.erase(Key{orderLocalId, scanCardId.toUpper(), PrepaidCardRequest::amountText(amount)});
}
