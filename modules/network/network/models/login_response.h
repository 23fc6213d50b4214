#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The account's role in one shop.
struct RolePermissionData {
    std::optional<std::int64_t> accountId;
    std::optional<std::int64_t> shopId;
    std::optional<QString> shopName;
    std::optional<std::int64_t> rolePermissionId;
    std::optional<QList<QString>> roleAccount;
    std::optional<QList<QString>> permissionMenu;  // permission keys of the menus
    std::optional<QString> pushOptions;
    std::optional<QString> pushOptionsExtra;
    std::optional<QList<QString>> fieldKey;

    static RolePermissionData fromJson(const Json& json);

    bool operator==(const RolePermissionData&) const = default;
};

struct AgencyAccountShop {
    std::optional<std::int64_t> shopId;
    std::optional<QString> pushOptions;
    std::optional<QString> pushOptionsExtra;

    static AgencyAccountShop fromJson(const Json& json);

    bool operator==(const AgencyAccountShop&) const = default;
};

// Read from the shop sign-in answer; the system uses none of its keys.
struct PermissionMenu {
    static PermissionMenu fromJson(const Json& json);

    bool operator==(const PermissionMenu&) const = default;
};

// Read from the shop sign-in answer; the system uses none of its keys.
struct Roles {
    static Roles fromJson(const Json& json);

    bool operator==(const Roles&) const = default;
};

// The shop sign-in answer. The shop token is a secret: it goes to the headers and the secret store,
// never to a log.
struct LoginResponse {
    std::optional<std::int64_t> id;  // the account id
    std::optional<QString> token;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> parentShopId;
    std::optional<QString> shopName;
    std::optional<QString> shopCode;
    std::optional<QString> shopTel;
    std::optional<QString> avatar;
    std::optional<QString> username;
    std::optional<QString> fullName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<std::int64_t> role;
    std::optional<std::int64_t> rolePermissionId;
    std::optional<std::int64_t> customerSupplierId;
    std::optional<QString> address;
    std::optional<QList<RolePermissionData>> rolePermissionData;
    std::optional<QString> orderDomain;
    std::optional<std::int64_t> branchGroupId;  // no key: only the offline sign-in sets it
    std::optional<std::int64_t> forceProductThroughCommissionFlg;
    std::optional<std::int64_t> mainType;
    std::optional<std::int64_t> htngFlg;  // the key as sent, in capitals
    std::optional<std::int64_t> adenFlg;
    std::optional<std::int64_t> externalZalopayOscFlg;
    std::optional<QString> miniAppOrderUrlTemplate;

    static LoginResponse fromJson(const Json& json);

    // The answer rebuilt from the records stored at the last online sign-in, for signing in
    // while the server cannot be reached. It reads no server data: "shop_code", "role",
    // "role_permission_data", "HTNG_flg" and "aden_flg" stay empty.
    template <class ShopBranchT, class StaffT, class UserT>
    static LoginResponse fromLoginLocal(const ShopBranchT& shopBranch, const StaffT& staff,
                                        const UserT& user) {
        LoginResponse out;
        out.id = staff.staffId;
        out.token = shopBranch.token;
        out.shopId = shopBranch.shopId;
        out.parentShopId = shopBranch.mainShopid;
        out.shopName = shopBranch.shopName;
        out.shopTel = shopBranch.shopPhone;
        out.avatar = user.avatar;
        out.username = staff.username;
        out.fullName = staff.fullName;
        out.email = user.email;
        out.phone = staff.phone;
        out.rolePermissionId = shopBranch.rolePermissionId;
        out.customerSupplierId = user.customerSupplierId;
        out.address = shopBranch.address;
        out.orderDomain = user.orderDomain;
        out.branchGroupId = user.branchGroupId;
        out.forceProductThroughCommissionFlg = user.forceProductThroughCommissionFlg;
        out.mainType = user.mainType;
        out.externalZalopayOscFlg = user.externalZalopayOscFlg;
        out.miniAppOrderUrlTemplate = user.miniAppOrderUrl;
        return out;
    }

    bool operator==(const LoginResponse&) const = default;
};
