#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

struct RolePermissionData;

// The role an account holds in one shop (branch). Stored as the targets of the signed-in user's
// roles (one row per shop: `shopId` is the key, replace on conflict), and used unstored as the
// items of the shop's role list. No permission test reads it.
struct RolePermission {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> accountId;
    std::optional<QString> shopName;
    std::optional<std::int64_t> rolePermissionId;
    std::optional<QStringList> roleAccount;
    std::optional<QStringList> permissionMenu;
    std::optional<QString> pushOptions;
    std::optional<QString> pushOptionsExtra;
    std::optional<QStringList> permissionField;
    std::optional<QString> roleName;

    // One role object of the shop's role list: "id" is the role's server id
    // (`rolePermissionId`), absent names read as the empty text. Never fails.
    static RolePermission fromJson(const Json& map);
    // One element of the shop sign-in answer's "role_permission_data"; absent values stay absent.
    static RolePermission fromResponse(const RolePermissionData& data);

    friend bool operator==(const RolePermission&, const RolePermission&) = default;
    static const store::EntityDef<RolePermission>& storeEntity();
};

// A role definition of the shop. Only its place in the store exists; nothing writes it.
struct Role {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> roleId;
    std::optional<std::int64_t> shopId;
    std::optional<QString> roleName;
    std::optional<QString> rolePermission;
    std::optional<QString> note;
    std::optional<std::int64_t> isDefaultCustomerAgencyRegister;
    std::optional<QString> childRolePermissionIds;
    std::optional<QString> permissionMenu;
    std::optional<QString> pushOptions;
    std::optional<QString> pushOptionsExtra;
    std::optional<QString> permissionField;

    friend bool operator==(const Role&, const Role&) = default;
    static const store::EntityDef<Role>& storeEntity();
};

// A per-branch role record (lists as single texts). Only its place in the store exists.
struct RoleShopBranch {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> accountId;
    std::optional<QString> shopName;
    std::optional<std::int64_t> rolePermissionId;
    std::optional<QString> roleAccount;
    std::optional<QString> permissionMenu;
    std::optional<QString> pushOptions;
    std::optional<QString> pushOptionsExtra;
    std::optional<QString> permissionField;

    friend bool operator==(const RoleShopBranch&, const RoleShopBranch&) = default;
    static const store::EntityDef<RoleShopBranch>& storeEntity();
};
