#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/entities/shop/branch_role.h"

namespace store {
template <class E>
struct EntityDef;
}

// One staff account of the signed-in shop: store entity 39, keyed by `staffId` (replace on
// conflict). Read from the server, `passWord` and `pinCode` hold the server's SHA-1 digests of
// the account's password and PIN; the staff box never keeps them so: it keeps a salted slow
// verifier of each digest instead (StaffSecrets), and `token` protected at rest. Those three are
// credentials: nothing logs or shows them, and `toJson` never sends the stored values back.
struct Staff {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> staffId;
    std::optional<std::int64_t> shopId;
    std::optional<QString> username;
    std::optional<QString> email;
    std::optional<QString> fullName;
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<QString> orderpass;
    std::optional<std::int64_t> role;
    std::optional<std::int64_t> roleShop;
    std::optional<QString> langcode;
    std::optional<QString> timework;
    std::optional<QString> token;
    std::optional<std::int64_t> loginFlg;
    std::optional<std::int64_t> loginType;
    std::optional<QString> pinCode;
    std::optional<std::int64_t> rolePermissionId;
    std::optional<QString> rolePermissionName;
    std::optional<std::int64_t> accountGroupId;
    std::optional<QString> accountGroupName;
    std::optional<QString> commissionId;
    std::optional<std::int64_t> customerSupplierGroupId;
    std::optional<std::int64_t> isAgencyAccount;
    std::optional<std::int64_t> shippingFlg;
    std::optional<std::int64_t> partnerFlg;
    std::optional<std::int64_t> customerFlg;
    std::optional<std::int64_t> collaboratorFlg;
    std::optional<std::int64_t> accountFlg;
    std::optional<QString> shopBranchName;
    std::optional<std::int64_t> customerSupplierId;
    std::optional<QString> inviteCode;
    std::optional<QString> passWord;
    std::optional<QString> description;
    std::optional<QString> portraitImg;
    std::optional<std::int64_t> checkInFlg;
    std::optional<std::int64_t> busyFlg;
    std::optional<QString> avatar;
    // Not stored: empty in every row read back.
    QList<BranchRole> branchRoles;

    // One element of the server's staff list or account answer. Integers and texts are read
    // tolerantly (a wrong kind leaves the field absent); "username" is lower-cased and never
    // absent; "branch_role" an empty list when unreadable.
    static Staff fromJson(const Json& map);
    // The 43 keys of the account requests in their fixed order, absent values as null. The
    // stored "password" and "pin_code" are verifiers, not what the server sent, so they go out
    // as null: the staff form sets the values it means to change itself.
    Json toJson() const;
    // The staff form's copy: the seven values it passes replace the current ones (also when
    // absent); `customerSupplierGroupId` only when given; no store id; `role` carried over.
    Staff copyWith(std::optional<std::int64_t> customerSupplierGroupId = std::nullopt,
                   std::optional<QString> description = std::nullopt,
                   std::optional<QString> email = std::nullopt,
                   std::optional<QString> fullName = std::nullopt,
                   std::optional<std::int64_t> loginFlg = std::nullopt,
                   std::optional<QString> phone = std::nullopt,
                   std::optional<std::int64_t> shopId = std::nullopt,
                   std::optional<QString> token = std::nullopt) const;
    // The skeleton row of a loading staff list.
    static Staff fake();

    // Every stored property (the branch roles are not stored).
    bool sameValues(const Staff& other) const;
    static const store::EntityDef<Staff>& storeEntity();
};
