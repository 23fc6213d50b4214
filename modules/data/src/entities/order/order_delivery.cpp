#include "data/entities/order/order_delivery.h"

#include "bounded_json.h"
#include "data/entities/order/order.h"
#include "embedded_record.h"
#include "entity_table.h"

namespace {

using entity_table::kDefaultWhenMissing;
using entity_table::kOmitWhenNull;

const entity_table::Table<OrderDelivery>& deliveryTable() {
    using D = OrderDelivery;
    static const entity_table::Table<D> table(
        "OrderDelivery",
        {
            TABLE_FIELD(D, receiverName, "receiver_name"),
            TABLE_FIELD(D, receiverTel, "receiver_tel"),
            TABLE_FIELD(D, shippingAddress, "shipping_address"),
            TABLE_FIELD(D, isNewAddress, "is_new_address"),
            TABLE_FIELD(D, sharedLink, "shared_link").with(kDefaultWhenMissing),
            TABLE_FIELD(D, cod, "cod"),
            TABLE_FIELD(D, shippingFee, "shipping_fee"),
            TABLE_FIELD(D, shippingPaymentTransactionId, "shipping_payment_transaction_id")
                .with(kDefaultWhenMissing),
            TABLE_FIELD(D, deliveryTime, "delivery_time"),
            TABLE_FIELD(D, note, "order_delivery_note").with(kDefaultWhenMissing),
            TABLE_FIELD(D, deliveryUnitName, "delivery_unit_name"),
            TABLE_FIELD(D, deliveryId, "delivery_id"),
            TABLE_FIELD(D, invoiceNo, "invoice_no"),
            TABLE_FIELD(D, receiptAddress, "receipt_address").with(kDefaultWhenMissing),
            TABLE_FIELD(D, lat, "lat").with(kOmitWhenNull),
            TABLE_FIELD(D, lng, "lng").with(kOmitWhenNull),
            TABLE_FIELD(D, status, "status").with(kOmitWhenNull),
        });
    return table;
}

}  // namespace

OrderDelivery OrderDelivery::fromMap(const Json& map) {
    OrderDelivery delivery;
    deliveryTable().read(map, delivery);
    if (map.is_object()) {
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (!deliveryTable().row(it.key())) {
                BoundedJson::putNew(delivery.otherKeys, it.key().c_str(), Json(it.value()));
            }
        }
    }
    return delivery;
}

std::optional<OrderDelivery> OrderDelivery::fromJson(const Json& value) {
    const std::optional<Json> map = BoundedJson::decodeIfText(EmbeddedRecord::safeValue(value));
    if (!map || !map->is_object() || map->empty()) return std::nullopt;
    if (BoundedJson::deeperThan(*map, OrderDataLimits::kMaxJsonDepth)) return std::nullopt;
    return fromMap(*map);
}

Json OrderDelivery::toMap() const {
    Json out = Json::object();
    deliveryTable().write(*this, out, false);
    for (auto it = otherKeys.begin(); it != otherKeys.end(); ++it) {
        if (!out.contains(it.key())) BoundedJson::putNew(out, it.key().c_str(), Json(it.value()));
    }
    return out;
}

QString OrderDelivery::toString() const {
    return BoundedJson::dumpText(toMap());
}

OrderDelivery OrderDelivery::copyWith(const Changes& changes) const {
    OrderDelivery copy = *this;
    if (changes.cod) copy.cod = *changes.cod;
    if (changes.shippingFee) copy.shippingFee = *changes.shippingFee;
    if (changes.deliveryTime) copy.deliveryTime = changes.deliveryTime;
    if (changes.note) copy.note = changes.note;
    if (changes.deliveryUnitName) copy.deliveryUnitName = changes.deliveryUnitName;
    if (changes.deliveryId) copy.deliveryId = changes.deliveryId;
    if (changes.receiptAddress) copy.receiptAddress = changes.receiptAddress;
    return copy;
}

bool operator==(const OrderDelivery& a, const OrderDelivery& b) {
    return deliveryTable().equal(a, b) && a.otherKeys == b.otherKeys;
}

std::optional<OrderDelivery> Order::getOrderDelivery() const {
    if (!orderDelivery) return std::nullopt;
    return OrderDelivery::fromJson(Json(BoundedJson::toStd(*orderDelivery)));
}

std::optional<Json> Order::getEInvoice() const {
    const EmbeddedRecord::Parsed parsed = EmbeddedRecord::parseObject(eInvoice);
    if (parsed.state != EmbeddedRecord::State::Readable || parsed.value.empty())
        return std::nullopt;
    return parsed.value;
}
