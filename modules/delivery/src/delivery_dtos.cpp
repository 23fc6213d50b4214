#include "delivery/delivery_dtos.h"

#include "common/utils/parse_utils.h"

namespace {

template <class T>
std::optional<T> deliveryField(const Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key)) return std::nullopt;
    return ParseUtils::getPrimitive<T>(map[key]);
}

}  // namespace

EstimateFeesDto EstimateFeesDto::fromJson(const Json& map) {
    EstimateFeesDto dto;
    dto.deliveryPartnerId = deliveryField<std::int64_t>(map, "delivery_partner_id");
    dto.serviceId = deliveryField<QString>(map, "service_id");
    dto.serviceName = deliveryField<QString>(map, "service_name");
    dto.estimateFeeOriginal = deliveryField<double>(map, "estimate_fee_original");
    dto.estimateFee = deliveryField<double>(map, "estimate_fee");
    dto.estimatedPickupTime = deliveryField<QString>(map, "estimated_pickup_time");
    dto.estimatedDropoffTime = deliveryField<QString>(map, "estimated_dropoff_time");
    dto.duration = deliveryField<double>(map, "duration");
    dto.distance = deliveryField<double>(map, "distance");
    return dto;
}

DeliveryDto DeliveryDto::fromJson(const Json& map) {
    DeliveryDto dto;
    dto.deliveryPartnerId = deliveryField<std::int64_t>(map, "delivery_partner_id");
    dto.deliveryPartnerName = deliveryField<QString>(map, "delivery_partner_name");
    if (map.is_object() && map.contains("estimate_fees") && map["estimate_fees"].is_array()) {
        for (const Json& fee : map["estimate_fees"])
            if (fee.is_object()) dto.estimateFees << EstimateFeesDto::fromJson(fee);
    }
    return dto;
}

ServiceDelivery ServiceDelivery::fromJson(const Json& map) {
    return {deliveryField<QString>(map, "service_id").value_or(QString()),
            deliveryField<QString>(map, "service_name").value_or(QString())};
}

Json ServiceDelivery::toJson() const {
    return Json{{"service_id", serviceId.toStdString()}, {"service_name", serviceName.toStdString()}};
}

ServiceDeliveryDto ServiceDeliveryDto::fromJson(const Json& map) {
    ServiceDeliveryDto dto;
    if (map.is_object() && map.contains("services") && map["services"].is_array()) {
        for (const Json& service : map["services"])
            if (service.is_object()) dto.services << ServiceDelivery::fromJson(service);
    }
    dto.lat = deliveryField<double>(map, "lat");
    dto.lng = deliveryField<double>(map, "lng");
    return dto;
}
