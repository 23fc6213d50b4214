#include "network/models/unit_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<UnitResponse>& unitResponseTable() {
    using M = UnitResponse;
    static const auto table = model_kit::ModelTable<M>("UnitResponse")
                                  .integer("id", &M::id)
                                  .text("unitname", &M::unitname)
                                  .integer("unit_time", &M::unitTime)
                                  .integer("unit_value", &M::unitValue)
                                  .integer("unit_type", &M::unitType)
                                  .integer("unit_master_root_id", &M::unitMasterRootId)
                                  .text("unit_code", &M::unitCode);
    return table;
}

}  // namespace

UnitResponse UnitResponse::fromJson(const Json& json) {
    return unitResponseTable().read(json);
}
