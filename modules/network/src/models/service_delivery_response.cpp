#include "network/models/service_delivery_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ServiceDeliveryResponse>& serviceDeliveryResponseTable() {
    using M = ServiceDeliveryResponse;
    static const auto table = model_kit::ModelTable<M>("ServiceDeliveryResponse")
                                  .rawObjects("services", &M::services)
                                  .rawObject("shop", &M::shop);
    return table;
}

}  // namespace

ServiceDeliveryResponse ServiceDeliveryResponse::fromJson(const Json& json) {
    return serviceDeliveryResponseTable().read(json);
}
