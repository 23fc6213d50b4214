#include "data/entities/order/order_info_ext.h"

#include "bounded_json.h"
#include "common/enums/order_enums.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_delivery.h"
#include "data/entities/order/order_item_attributes.h"
#include "data/entities/order/payment_method_dto.h"
#include "embedded_record.h"

namespace {

using EmbeddedRecord::valueAt;

bool infoIs(const std::optional<std::int64_t>& value, std::initializer_list<std::int64_t> ids) {
    if (!value) return false;
    for (std::int64_t id : ids) {
        if (*value == id) return true;
    }
    return false;
}

bool infoBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

bool infoAnyLinePending(const Order& order) {
    for (const OrderItem& line : order.orderItems) {
        if (OrderItemAttributeExt::isPending(line)) return true;
    }
    return false;
}

Json infoTaxSettings(const Order& order) {
    EmbeddedRecord::Parsed parsed = EmbeddedRecord::parseObject(order.tax);
    if (parsed.state == EmbeddedRecord::State::Readable) return std::move(parsed.value);
    return Json::object();
}

// The customer part of the order's e-invoice record, when it has a non-empty one.
std::optional<Json> infoEInvoiceCustomer(const Order& order) {
    const std::optional<Json> record = order.getEInvoice();
    if (!record) return std::nullopt;
    const std::optional<Json> customer = BoundedJson::decodeIfText(valueAt(*record, "customer"));
    if (!customer || !customer->is_object() || customer->empty()) return std::nullopt;
    return customer;
}

QString infoText(const char* key, const char* vi) {
    return Texts::text(TextRef{key, vi});
}

}  // namespace

namespace OrderInfoExt {

bool isExternalOrder(const Order& o) {
    return o.externalAppIdentifyId && *o.externalAppIdentifyId != 0;
}
bool isZentilManagedOrder(const Order& o) {
    return infoIs(o.externalAppIdentifyId, {2, 49});
}
bool usesPartnerOrderFlow(const Order& o) {
    return ::usesPartnerOrderFlow(o.externalAppIdentifyId);
}
bool usesPartnerDeliveryFlow(const Order& o) {
    return isZentilManagedOrder(o) && ::usesPartnerOrderFlow(o.deliveryExternalAppIdentifyId);
}
bool isQrTable(const Order& o) {
    return infoIs(o.type, {3}) && isZentilManagedOrder(o);
}
bool isPickUp(const Order& o) {
    return infoIs(o.type, {2}) && isZentilManagedOrder(o);
}

bool isDelivery(const Order& o) {
    if (o.deliveryExternalAppIdentifyId && *o.deliveryExternalAppIdentifyId != 0) return true;
    return isZentilManagedOrder(o) && infoIs(o.type.value_or(0), {4, 5});
}

bool isDeliveryOrPickup(const Order& o) {
    if (infoIs(o.type, {4, 5})) {
        const EmbeddedRecord::Parsed record = EmbeddedRecord::parseObject(o.orderDelivery);
        if (record.state != EmbeddedRecord::State::Readable || record.value.empty()) return false;
    }
    return infoIs(o.type, {5, 4, 2});
}

bool isExistPrepaidCard(const Order& o) {
    for (const OrderItem& line : o.orderItems) {
        if (line.productType == 3 && line.cardType != 0) return true;
    }
    return false;
}

bool isPending(const Order& o) {
    if (infoIs(o.status, {0, 1})) return true;
    if (infoIs(o.status, {2, 5, 8})) return false;
    return infoAnyLinePending(o);
}

bool hasPendingQrTableItems(const Order& o) {
    return isQrTable(o) && !infoIs(o.status, {2, 5, 8}) && infoAnyLinePending(o);
}

bool needsExternalConfirmation(const Order& o) {
    return infoIs(o.status, {0, 1}) || hasPendingQrTableItems(o);
}

bool isCancelOrRejected(const Order& o) {
    return infoIs(o.status, {5, 2});
}

std::optional<bool> isCompleted(const Order& o) {
    return ParseUtils::getBool(valueAt(OrderBillInfoExt::mapBillInfo(o), "is_completed"));
}

bool isDebt(const Order& o) {
    return infoIs(o.paidType, {2}) && !o.isPaid();
}

bool isOrderWaitingForPayment(const Order& o) {
    return o.eWalletType.has_value() && !infoBlank(o.appTransId) && !o.isPaid() &&
           !isCancelOrRejected(o) && !infoIs(o.status, {8});
}

bool canCompleteByOrderStatusAutomation(const Order& o) {
    return o.isPaid() && !isCancelOrRejected(o) && !infoIs(o.status, {8});
}

bool canReturnOrder(const Order& o) {
    bool returnable = false;
    for (const OrderItem& line : o.orderItems) {
        if (line.number > line.totalReturnedQuantity) returnable = true;
    }
    return returnable && !isCancelOrRejected(o) && !infoIs(o.sourceType, {4, 5}) && o.isPaid();
}

bool isShowDetail(const Order& o) {
    return o.isPaid() || infoIs(o.paidType, {2}) || infoIs(o.status, {8}) ||
           isCancelOrRejected(o) || usesPartnerOrderFlow(o) || usesPartnerDeliveryFlow(o);
}

bool hasPublishedEInvoice(const Order& o) {
    const std::optional<Json> record = o.getEInvoice();
    return record && ParseUtils::getInt(valueAt(*record, "status")) == 1;
}

double remainingAmount(const Order& o) {
    double paid = 0;
    for (const PaymentMethodDto& line : OrderPaymentMethodExt::getPaymentMethods(o))
        paid += line.pay;
    return o.grandTotal - paid;
}

double debtAmount(const Order& o) {
    if (o.isPaid()) return 0;
    const double debt = o.grandTotal - o.paidTotal;
    return debt < 0 ? 0 : debt;
}

double totalQuanity(const Order& o) {
    double total = 0;
    for (const OrderItem& line : o.orderItems) {
        if (OrderItemAttributeExt::isValid(line)) total += line.number;
    }
    return total;
}

bool showPartnerInfo(const Order& o) {
    return o.partnerDiscount != 0 && infoIs(o.partnerDiscountCreateDebtFlg, {0});
}

bool isTaxByProduct(const Order& o) {
    return ParseUtils::getInt(valueAt(infoTaxSettings(o), "calculating_tax_according_to")) == 2;
}

bool sellingPriceIncludedTax(const Order& o) {
    return ParseUtils::getBool(valueAt(infoTaxSettings(o), "selling_price_includes_tax"))
        .value_or(false);
}

bool showDriverPayment(const Order& o) {
    return !infoIs(o.deliveryExternalAppIdentifyId.value_or(0), {0, 2}) &&
           o.getOrderDelivery().has_value();
}

bool isCod(const Order& o) {
    const std::optional<OrderDelivery> record = o.getOrderDelivery();
    return record && record->cod > 0;
}

bool isShippingPaid(const Order& o) {
    const std::optional<OrderDelivery> record = o.getOrderDelivery();
    return record && !infoBlank(record->shippingPaymentTransactionId);
}

std::optional<QString> shippingAddress(const Order& o) {
    const std::optional<OrderDelivery> record = o.getOrderDelivery();
    if (!record) return std::nullopt;
    return record->shippingAddress;
}

std::optional<QString> receiverTel(const Order& o) {
    const std::optional<OrderDelivery> record = o.getOrderDelivery();
    if (!record) return std::nullopt;
    return record->receiverTel;
}

QList<TipInfo> tipInfos(const Order& o) {
    QList<TipInfo> tips;
    const EmbeddedRecord::Parsed parsed = EmbeddedRecord::parseArray(o.tip);
    if (parsed.state != EmbeddedRecord::State::Readable) return tips;
    for (const Json& element : EmbeddedRecord::objectElements(parsed.value)) {
        tips.push_back(TipInfo::fromJson(element));
    }
    return tips;
}

}  // namespace OrderInfoExt

bool Order::isPaid() const {
    return paymentStatus == 2 || paymentStatus == 3;
}

bool Order::isReservation() const {
    return infoIs(sourceType, {4, 5});
}

bool Order::isTopup() const {
    return note && note->size() >= 6 && note->left(5) == QLatin1String("Topup");
}

bool Order::isExchangeGift() const {
    const Json record = OrderBillInfoExt::mapBillInfo(*this);
    return !record.empty() && !valueAt(record, "exchange_infor").is_null();
}

bool Order::needSaveExternalOrder(bool isCompletedStatus, const QStringList& pushOptions) const {
    const bool closed = infoIs(status, {5, 6});
    const bool quiet = infoIs(pushType, {0});
    const bool external = OrderInfoExt::isExternalOrder(*this);
    if (external && quiet) return closed ? false : !isCompletedStatus;
    if (OrderInfoExt::usesPartnerOrderFlow(*this)) {
        Json options = Json::array();
        for (const QString& option : pushOptions) options.push_back(BoundedJson::toStd(option));
        const QList<std::int64_t> ids =
            ParseUtils::getPrimitiveList<std::int64_t>(options).value_or(QList<std::int64_t>{});
        return (infoIs(status, {12}) && ids.contains(10)) ||
               (infoIs(status, {13}) && ids.contains(11));
    }
    if (!external) return false;
    if (OrderInfoExt::isPending(*this) || infoIs(status, {9})) return true;
    if (infoIs(pushType, {1})) return closed ? false : !isCompletedStatus;
    return false;
}

QString Order::displayOrderType() const {
    const OrderOrigin origin = enumFromId<OrderOrigin>(type).value_or(OrderOrigin::atShop);
    const bool external = OrderInfoExt::isExternalOrder(*this);
    switch (origin) {
        case OrderOrigin::shopDelivery:
        case OrderOrigin::partnerDelivery: {
            if (!external) return infoText("delivery", "Giao hàng");
            const std::optional<std::int64_t> partner = OrderInfoExt::isZentilManagedOrder(*this)
                                                            ? deliveryExternalAppIdentifyId
                                                            : externalAppIdentifyId;
            if (const std::optional<ExternalAppType> app = enumFromId<ExternalAppType>(partner)) {
                return deliveryName(*app);
            }
            return infoText("storeSelfDelivery", "Cửa hàng tự giao");
        }
        case OrderOrigin::atTable:
            if (external) return infoText("tableQr", "QR bàn");
            if (tableName) return *tableName;
            return infoText("atStore", "Tại cửa hàng");
        case OrderOrigin::atShop:
            if (external || (infoIs(type, {1}) && infoIs(channelId, {24}))) {
                return infoText("takeAway", "Mang đi");
            }
            return infoText("atStore", "Tại cửa hàng");
        case OrderOrigin::booking:
            if (external) return infoText("pickup1", "Đến lấy");
            if (infoIs(sourceType, {4, 5})) return infoText("reservation", "Đặt lịch");
            return infoText("pickup1", "Đến lấy");
    }
    return infoText("atStore", "Tại cửa hàng");
}

namespace OrderNameExt {

QString orderName(const Order& o) {
    QStringList place;
    if (o.areaName && !o.areaName->isEmpty()) place.push_back(*o.areaName);
    if (o.tableName && !o.tableName->isEmpty()) place.push_back(*o.tableName);
    const QString joined = place.join(QStringLiteral(" - "));
    QString name = joined.isEmpty() ? QString() : QStringLiteral(" [") + joined + QLatin1Char(']');
    if (!infoBlank(o.code)) name += QStringLiteral(" [") + *o.code + QLatin1Char(']');
    return name;
}

}  // namespace OrderNameExt

namespace OrderCustomerInfoExt {

QString displayCustomerName(const Order& o) {
    if (!infoBlank(o.customerName)) return *o.customerName;
    const QString retail = infoText("retailCustomer", "Khách lẻ");
    const std::optional<Json> customer = infoEInvoiceCustomer(o);
    if (!customer) return retail;
    const std::optional<QString> name = ParseUtils::getString(valueAt(*customer, "customer_name"));
    if (ParseUtils::getInt(valueAt(*customer, "type_customer")) == 0) return name.value_or(retail);
    if (name) return *name;
    return ParseUtils::getString(valueAt(*customer, "customer_company_name")).value_or(QString());
}

std::optional<QString> displayCustomerPhone(const Order& o) {
    if (!infoBlank(o.customerPhoneNumber)) return o.customerPhoneNumber;
    const std::optional<Json> customer = infoEInvoiceCustomer(o);
    if (!customer) return std::nullopt;
    return ParseUtils::getString(valueAt(*customer, "customer_phone_number"));
}

}  // namespace OrderCustomerInfoExt

namespace OrderOriginExt {

void setAtShop(Order& o) {
    o.type = enumId(OrderOrigin::atShop);
    o.typeName = enumTitle(OrderOrigin::atShop);
}

void setAtTable(Order& o) {
    o.type = enumId(OrderOrigin::atTable);
    o.typeName = enumTitle(OrderOrigin::atTable);
}

}  // namespace OrderOriginExt

namespace OrderRelationsExt {

void resolveRelations(const Order& order) {
    for (const OrderItem& line : order.orderItems) line.options.load();
}

void resolveRelations(const std::vector<Order>& orders) {
    for (const Order& order : orders) resolveRelations(order);
}

}  // namespace OrderRelationsExt
