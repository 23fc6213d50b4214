#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "common/session/user_account.h"
#include "data/entities/user/role_permission.h"
#include "data/store/to_many.h"

struct LoginResponse;

// The signed-in account in one shop: the store's one `User` row (entity 46) and the record
// UserManager holds. The empty user (nothing supplied) has account id 0 and grants nothing; an
// account id below 1 means no usable account. `token` is a credential: the sign-in data's local
// source keeps it protected at rest, and nothing logs it. `pass` and `deviceType` are never
// filled.
struct User {
    std::optional<std::int64_t> id;
    std::int64_t accountId = 0;
    std::optional<QString> pass;
    std::optional<QString> fullName;
    std::optional<QString> token;
    std::optional<QString> shopName;
    std::optional<QString> userName;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> roleId;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<QString> phone;
    std::optional<std::int64_t> branchGroupId;
    std::optional<std::int64_t> forceProductThroughCommissionFlg;
    std::optional<std::int64_t> parentShopId;
    std::optional<std::int64_t> deviceType;
    std::optional<std::int64_t> customerSupplierId;
    std::optional<std::int64_t> role;
    std::optional<QString> shopTel;
    std::optional<std::int64_t> mainType;
    std::optional<std::int64_t> businessAreas;
    std::optional<std::int64_t> externalZalopayOscFlg;
    std::optional<std::int64_t> loginTime;
    std::optional<QString> orderDomain;
    std::optional<QString> avatar;
    std::optional<QStringList> permissionKeys;
    std::int64_t adenFlag = 0;
    std::int64_t hTNGFlg = 0;
    std::optional<QString> miniAppOrderUrl;
    std::optional<QString> shopCode;
    store::ToMany<RolePermission> roles;

    // The record made with nothing supplied: account id 0, main type 2, business area, Zalopay
    // flag and sign-in time 0, everything else absent. (A plain User{} leaves those four absent,
    // which is how a stored row without them reads back.)
    static User empty();

    // A new record with the given values; id absent, roles empty. A copy never clears a value.
    User copyWith(std::optional<std::int64_t> accountId = {}, std::optional<QString> address = {},
                  std::optional<QString> email = {}, std::optional<QString> fullName = {},
                  std::optional<QString> phone = {}, std::optional<QString> shopName = {},
                  std::optional<QString> token = {}) const;
    // Loads the role links now, so the record stays usable after the store read.
    void resolveRelations() const { roles.load(); }

    // Every property and the roles, loaded.
    bool sameValues(const User& other) const;
    static const store::EntityDef<User>& storeEntity();
};

// The record as UserManager holds it (readers take it back with userAs<SignedInUser>()).
class SignedInUser final : public UserAccount {
public:
    explicit SignedInUser(User user) : user_(std::move(user)) {}
    const User& user() const { return user_; }

    std::optional<QStringList> permissionKeys() const override { return user_.permissionKeys; }
    std::optional<std::int64_t> businessAreas() const override { return user_.businessAreas; }
    bool sameAs(const UserAccount& other) const override;

private:
    User user_;
};

// The shop sign-in answer as a new, unsaved User. `loginTimeMs` is the device clock.
namespace UserMapper {
User mapToEntity(const LoginResponse& response, std::optional<std::int64_t> businessAreas,
                 std::int64_t loginTimeMs);
}
