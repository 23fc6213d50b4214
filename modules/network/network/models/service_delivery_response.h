#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The delivery services of a partner and the shop's pick-up point, as sent; the delivery service's
// own models read them.
struct ServiceDeliveryResponse {
    std::optional<QList<Json>> services;
    std::optional<Json> shop;

    static ServiceDeliveryResponse fromJson(const Json& json);

    bool operator==(const ServiceDeliveryResponse&) const = default;
};
