#include "network/models/delivery_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<DeliveryResponse>& deliveryResponseTable() {
    using M = DeliveryResponse;
    static const auto table = model_kit::ModelTable<M>("DeliveryResponse")
                                  .integer("delivery_partner_id", &M::deliveryPartnerId)
                                  .text("delivery_partner_name", &M::deliveryPartnerName)
                                  .rawObjects("estimate_fees", &M::estimateFees);
    return table;
}

}  // namespace

DeliveryResponse DeliveryResponse::fromJson(const Json& json) {
    return deliveryResponseTable().read(json);
}
