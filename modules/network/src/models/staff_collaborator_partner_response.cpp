#include "network/models/staff_collaborator_partner_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<StaffCollaboratorPartnerResponse>&
staffCollaboratorPartnerResponseTable() {
    using M = StaffCollaboratorPartnerResponse;
    static const auto table = model_kit::ModelTable<M>("StaffCollaboratorPartnerResponse")
                                  .integer("id", &M::id, std::int64_t(0))
                                  .text("name", &M::name, QString())
                                  .integer("customer_flg", &M::customerFlg)
                                  .integer("staff_flg", &M::staffFlg)
                                  .integer("collaborator_flg", &M::collaboratorFlg)
                                  .integer("shipping_flg", &M::shippingFlg);
    return table;
}

}  // namespace

StaffCollaboratorPartnerResponse StaffCollaboratorPartnerResponse::fromJson(const Json& json) {
    return staffCollaboratorPartnerResponseTable().read(json);
}
