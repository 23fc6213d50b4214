#include "data/entities/staff/staff_collaborator_partner.h"

#include "network/models/staff_collaborator_partner_response.h"
#include "data/store/box.h"

StaffCollaboratorPartner StaffCollaboratorPartner::fromResponse(
    const StaffCollaboratorPartnerResponse& response) {
    StaffCollaboratorPartner partner;
    partner.staffCollaboratorPartnerId = response.id;
    partner.name = response.name;
    partner.shippingFlg = response.shippingFlg.value_or(-1);
    partner.collaboratorFlg = response.collaboratorFlg.value_or(-1);
    partner.customerFlg = response.customerFlg.value_or(-1);
    partner.staffFlg = response.staffFlg.value_or(-1);
    return partner;
}

const store::EntityDef<StaffCollaboratorPartner>& StaffCollaboratorPartner::storeEntity() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    static const store::EntityDef<StaffCollaboratorPartner> def{"StaffCollaboratorPartner", 57, {
            STORE_FIELD(StaffCollaboratorPartner, id, 1, 5115327313845580774ULL, kObjectId),
            STORE_FIELD(StaffCollaboratorPartner, staffCollaboratorPartnerId, 2, 7618525122658145342ULL, kLongKey),
            STORE_FIELD(StaffCollaboratorPartner, name, 3, 4505390686540326233ULL),
            STORE_FIELD(StaffCollaboratorPartner, shippingFlg, 4, 7238836932517519945ULL),
            STORE_FIELD(StaffCollaboratorPartner, collaboratorFlg, 5, 8546883399351147835ULL),
            STORE_FIELD(StaffCollaboratorPartner, customerFlg, 6, 1416505770181304976ULL),
            STORE_FIELD(StaffCollaboratorPartner, staffFlg, 7, 3201978987331087699ULL),        }, {}};
    return def;
}
