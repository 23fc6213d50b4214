#include "data/entities/shop/branch_role.h"

#include "../order/entity_table.h"
#include "data/store/box.h"

namespace {

using entity_table::kNoJson;
using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;

const entity_table::Table<BranchRole>& branchRoleTable() {
    using R = BranchRole;
    static const entity_table::Table<R> table(
        "BranchRole",
        {
            TABLE_FIELD(R, id, nullptr).store(1, 5120700368266150997ULL, kObjectId).with(kNoJson),
            TABLE_FIELD(R, shopBranchId, "shop_branch_id").store(2, 4082907048470267226ULL, kLongKey),
            TABLE_FIELD(R, shopBranchName, "shop_branch_name").store(3, 7525713742319748770ULL),
            TABLE_FIELD(R, rolePermissionId, "role_permission_id").store(4, 6530798002065724217ULL),
            TABLE_FIELD(R, rolePermissionName, "role_permission_name").store(5, 4299912454687906168ULL),
        });
    return table;
}

Json branchRoleIdText(const std::optional<std::int64_t>& value) {
    return value ? Json(std::to_string(*value)) : Json();
}

}  // namespace

BranchRole BranchRole::fromJson(const Json& map) {
    BranchRole role;
    branchRoleTable().read(map, role);
    return role;
}

Json BranchRole::toJson() const {
    Json out = Json::object();
    out["shop_branch_id"] = branchRoleIdText(shopBranchId);
    out["permission_id"] = branchRoleIdText(rolePermissionId);
    return out;
}

bool operator==(const BranchRole& a, const BranchRole& b) {
    return branchRoleTable().equal(a, b);
}

const store::EntityDef<BranchRole>& BranchRole::storeEntity() {
    static const store::EntityDef<BranchRole> def{"BranchRole", 6, branchRoleTable().storeFields(), {}};
    return def;
}
