#include "network/models/business_group_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<BusinessGroupResponse>& businessGroupResponseTable() {
    using M = BusinessGroupResponse;
    static const auto table = model_kit::ModelTable<M>("BusinessGroupResponse")
                                  .integer("id", &M::id)
                                  .text("name", &M::name)
                                  .integer("type", &M::type)
                                  .real("vat_percent", &M::vatPercent)
                                  .real("pit_percent", &M::pitPercent);
    return table;
}

}  // namespace

BusinessGroupResponse BusinessGroupResponse::fromJson(const Json& json) {
    return businessGroupResponseTable().read(json);
}
