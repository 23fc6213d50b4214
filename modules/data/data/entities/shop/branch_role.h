#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// A staff member's role in one branch. Exchanged as JSON with the staff answers and the staff
// save; the store declares entity 6 for it (keyed by `shopBranchId`), which nothing fills.
struct BranchRole {
    std::optional<std::int64_t> id;
    // The branch's shop id.
    std::optional<std::int64_t> shopBranchId;
    std::optional<QString> shopBranchName;
    std::optional<std::int64_t> rolePermissionId;
    std::optional<QString> rolePermissionName;

    // Reads "shop_branch_id", "shop_branch_name", "role_permission_id", "role_permission_name";
    // absent or unreadable keys stay absent.
    static BranchRole fromJson(const Json& map);
    // Exactly "shop_branch_id" and "permission_id" (note: not the reading key), each the
    // decimal text of its value; an absent value is sent as null, never as the text "null".
    Json toJson() const;

    friend bool operator==(const BranchRole& a, const BranchRole& b);
    static const store::EntityDef<BranchRole>& storeEntity();
};
