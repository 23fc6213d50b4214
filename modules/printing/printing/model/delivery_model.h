#pragma once

#include <QString>
#include <cstdint>

#include "common/json.h"

// The delivery record an order carries as JSON (`Order.orderDelivery`). Reading never fails: a
// missing or unreadable key takes its default.
struct DeliveryModel {
    std::int64_t receiverId = 0;
    QString receiverName;
    QString receiverTel;
    QString shippingAddress;
    double shippingFee = 0;
    double weight = 0;
    std::int64_t weightMeasure = 1;
    QString size;
    std::int64_t regionId = 0;
    QString regionName;
    std::int64_t townId = 0;
    QString townName;
    std::int64_t wardId = 0;
    QString wardName;
    std::int64_t freeshipFlg = 0;
    std::int64_t shipcodFlg = 0;
    std::int64_t status = 0;
    QString sharedLink;
    double cod = 0;

    static DeliveryModel fromJson(const Json& map);
    // All nineteen keys, in their fixed order.
    Json toJson() const;
    friend bool operator==(const DeliveryModel&, const DeliveryModel&) = default;
};
