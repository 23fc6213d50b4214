#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One carrier service with its fee estimate. Partner id 2 is the shop delivering by itself.
struct EstimateFeesDto {
    std::optional<std::int64_t> deliveryPartnerId;
    std::optional<QString> serviceId;
    std::optional<QString> serviceName;
    std::optional<double> estimateFeeOriginal;
    std::optional<double> estimateFee;
    std::optional<QString> estimatedPickupTime;
    std::optional<QString> estimatedDropoffTime;
    std::optional<double> duration;  // seconds
    std::optional<double> distance;

    static EstimateFeesDto fromJson(const Json& map);
    bool operator==(const EstimateFeesDto&) const = default;
};

// One partner with the estimates of its services.
struct DeliveryDto {
    std::optional<std::int64_t> deliveryPartnerId;
    std::optional<QString> deliveryPartnerName;
    QList<EstimateFeesDto> estimateFees;

    static DeliveryDto fromJson(const Json& map);
    bool operator==(const DeliveryDto&) const = default;
};

// One delivery service a partner offers at an address.
struct ServiceDelivery {
    QString serviceId;
    QString serviceName;

    static ServiceDelivery fromJson(const Json& map);
    Json toJson() const;
    bool operator==(const ServiceDelivery&) const = default;
};

// A partner's services at an address, and the shop's point there.
struct ServiceDeliveryDto {
    QList<ServiceDelivery> services;
    std::optional<double> lat;
    std::optional<double> lng;

    static ServiceDeliveryDto fromJson(const Json& map);
    bool operator==(const ServiceDeliveryDto&) const = default;
};
