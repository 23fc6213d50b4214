#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

// The delivery record of an order (recipient, address, cash to collect, fee, partner and its
// status), kept as JSON text in `Order.orderDelivery`. Every key it reads is written back, and
// keys it does not know are kept, so reading, changing and writing the record loses nothing.
struct OrderDelivery {
    double shippingFee = 0;
    double cod = 0;
    QString receiverName;
    QString receiverTel;
    QString shippingAddress;
    bool isNewAddress = false;
    std::optional<QString> shippingPaymentTransactionId;
    std::optional<QString> deliveryTime;
    std::optional<QString> sharedLink;
    std::optional<QString> note;  // "order_delivery_note"
    std::optional<QString> deliveryUnitName;
    std::optional<QString> deliveryId;
    std::optional<QString> invoiceNo;
    std::optional<QString> receiptAddress;
    std::optional<std::int64_t> status;  // as the server reports it
    std::optional<double> lat;
    std::optional<double> lng;
    Json otherKeys = Json::object();  // keys of the record this version does not know

    static OrderDelivery fromMap(const Json& map);
    // The record in the value (an object or the JSON text of one); null for null, text that is
    // not JSON, anything but an object, and an empty object.
    static std::optional<OrderDelivery> fromJson(const Json& value);
    Json toMap() const;
    // The stored form: the JSON text of toMap.
    QString toString() const;

    struct Changes {
        std::optional<double> cod;
        std::optional<double> shippingFee;
        std::optional<QString> deliveryTime;
        std::optional<QString> note;
        std::optional<QString> deliveryUnitName;
        std::optional<QString> deliveryId;
        std::optional<QString> receiptAddress;
    };
    OrderDelivery copyWith(const Changes& changes) const;

    friend bool operator==(const OrderDelivery&, const OrderDelivery&);
};
