#include "network/models/integration_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<IntegrationResponse>& integrationResponseTable() {
    using M = IntegrationResponse;
    static const auto table = model_kit::ModelTable<M>("IntegrationResponse")
                                  .integer("id", &M::id)
                                  .text("name", &M::name)
                                  .integer("category_id", &M::categoryId)
                                  .text("logo_url", &M::logoUrl)
                                  .text("description", &M::description)
                                  .integer("authentication_type", &M::authenticationType)
                                  .integer("status", &M::status)
                                  .text("partner_shop_id", &M::partnerShopId)
                                  .texts("partner_shop_ids", &M::partnerShopIds)
                                  .rawObject("options", &M::options)
                                  .text("client_name", &M::clientName)
                                  .flag("is_sale_channel", &M::isSaleChannel);
    return table;
}

}  // namespace

IntegrationResponse IntegrationResponse::fromJson(const Json& json) {
    return integrationResponseTable().read(json);
}
