#include "data/entities/user/user.h"

#include "network/models/login_response.h"

#include <tuple>

namespace {

auto userValues(const User& u) {
    return std::tie(u.id, u.accountId, u.pass, u.fullName, u.token, u.shopName, u.userName,
                    u.shopId, u.roleId, u.email, u.address, u.phone, u.branchGroupId,
                    u.forceProductThroughCommissionFlg, u.parentShopId, u.deviceType,
                    u.customerSupplierId, u.role, u.shopTel, u.mainType, u.businessAreas,
                    u.externalZalopayOscFlg, u.loginTime, u.orderDomain, u.avatar,
                    u.permissionKeys, u.adenFlag, u.hTNGFlg, u.miniAppOrderUrl, u.shopCode);
}

}  // namespace

User User::empty() {
    User user;
    user.mainType = 2;
    user.businessAreas = 0;
    user.externalZalopayOscFlg = 0;
    user.loginTime = 0;
    return user;
}

User User::copyWith(std::optional<std::int64_t> newAccountId, std::optional<QString> newAddress,
                    std::optional<QString> newEmail, std::optional<QString> newFullName,
                    std::optional<QString> newPhone, std::optional<QString> newShopName,
                    std::optional<QString> newToken) const {
    User copy = *this;
    copy.id.reset();
    copy.roles = store::ToMany<RolePermission>();
    if (newAccountId) copy.accountId = *newAccountId;
    if (newAddress) copy.address = newAddress;
    if (newEmail) copy.email = newEmail;
    if (newFullName) copy.fullName = newFullName;
    if (newPhone) copy.phone = newPhone;
    if (newShopName) copy.shopName = newShopName;
    if (newToken) copy.token = newToken;
    return copy;
}

bool User::sameValues(const User& other) const {
    return userValues(*this) == userValues(other) && roles.items() == other.roles.items();
}

bool SignedInUser::sameAs(const UserAccount& other) const {
    const auto* that = dynamic_cast<const SignedInUser*>(&other);
    return that != nullptr && user_.sameValues(that->user_);
}

User UserMapper::mapToEntity(const LoginResponse& r, std::optional<std::int64_t> businessAreas,
                             std::int64_t loginTimeMs) {
    User user = User::empty();
    user.accountId = r.id.value_or(0);
    user.fullName = r.fullName;
    user.token = r.token;
    user.shopName = r.shopName;
    user.shopCode = r.shopCode;
    user.userName = r.username;
    user.shopId = r.shopId;
    user.roleId = r.rolePermissionId;
    user.email = r.email;
    user.address = r.address;
    user.phone = r.phone;
    user.branchGroupId = r.branchGroupId;
    user.forceProductThroughCommissionFlg = r.forceProductThroughCommissionFlg;
    user.parentShopId = r.parentShopId;
    user.customerSupplierId = r.customerSupplierId;
    user.role = r.role;
    user.shopTel = r.shopTel;
    user.mainType = r.mainType;
    user.businessAreas = businessAreas.value_or(0);
    user.externalZalopayOscFlg = r.externalZalopayOscFlg;
    user.loginTime = loginTimeMs;
    user.orderDomain = r.orderDomain;
    user.avatar = r.avatar;
    user.adenFlag = r.adenFlg.value_or(0);
    user.hTNGFlg = r.htngFlg.value_or(0);
    user.miniAppOrderUrl = r.miniAppOrderUrlTemplate;
    std::vector<RolePermission> roles;
    if (r.rolePermissionData) {
        for (const RolePermissionData& data : *r.rolePermissionData) {
            roles.push_back(RolePermission::fromResponse(data));
        }
    }
    if (!roles.empty()) user.roles.set(std::move(roles));
    return user;
}
