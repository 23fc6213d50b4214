#include "network/models/facility_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<FacilityResponse>& facilityResponseTable() {
    using M = FacilityResponse;
    static const auto table = model_kit::ModelTable<M>("FacilityResponse")
                                  .integer("id", &M::id)
                                  .text("facility_name", &M::facilityName)
                                  .text("facility_address", &M::facilityAddress)
                                  .text("facility_code", &M::facilityCode)
                                  .text("regdate", &M::regdate)
                                  .integer("default_websale_flg", &M::defaultWebsaleFlg);
    return table;
}

}  // namespace

FacilityResponse FacilityResponse::fromJson(const Json& json) {
    return facilityResponseTable().read(json);
}
