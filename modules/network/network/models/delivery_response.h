#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One delivery partner with its fee estimates for a planned shipment.
struct DeliveryResponse {
    std::optional<std::int64_t> deliveryPartnerId;
    std::optional<QString> deliveryPartnerName;
    std::optional<QList<Json>>
        estimateFees;  // the estimates as sent; the delivery service's estimate model reads them

    static DeliveryResponse fromJson(const Json& json);

    bool operator==(const DeliveryResponse&) const = default;
};
