#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <tuple>


struct StaffCollaboratorPartnerResponse;

namespace store {
template <class E>
struct EntityDef;
}

// One person the shop's commissions and cash-book vouchers can name (staff, collaborator,
// delivery partner, partner): store entity 57, keyed by `staffCollaboratorPartnerId`. A flag of
// -1 means the server's answer did not give it.
struct StaffCollaboratorPartner {
    std::optional<std::int64_t> id;
    std::int64_t staffCollaboratorPartnerId = 0;
    QString name;
    std::int64_t shippingFlg = 0;
    std::int64_t collaboratorFlg = 0;
    std::int64_t customerFlg = 0;
    std::int64_t staffFlg = 0;

    // One item of the server's partner list: its id and name as read (0 and empty when
    // missing), each flag -1 when the answer had none.
    static StaffCollaboratorPartner fromResponse(const StaffCollaboratorPartnerResponse& response);

    auto props() const {
        return std::tie(staffCollaboratorPartnerId, name, shippingFlg, collaboratorFlg,
                        customerFlg, staffFlg);
    }
    friend bool operator==(const StaffCollaboratorPartner& a, const StaffCollaboratorPartner& b) {
        return a.props() == b.props();
    }
    static const store::EntityDef<StaffCollaboratorPartner>& storeEntity();
};
