#include "data/entities/user/user.h"

#include "common/utils/parse_utils.h"
#include "data/store/box.h"
#include "network/models/login_response.h"

namespace {
using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;

std::optional<QStringList> roleTexts(const std::optional<QList<QString>>& list) {
    if (!list) return std::nullopt;
    return QStringList(*list);
}

// A name of the role list: absent, JSON null and the text "null" read as the empty text.
QString roleListName(const Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key)) return QString();
    const std::optional<QString> text = ParseUtils::getString(map[key]);
    if (!text || *text == QStringLiteral("null")) return QString();
    return *text;
}

std::optional<std::int64_t> roleListInt(const Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key)) return std::nullopt;
    return ParseUtils::getInt(map[key]);
}

}  // namespace

RolePermission RolePermission::fromJson(const Json& map) {
    RolePermission role;
    role.shopId = roleListInt(map, "shop_id");
    role.accountId = roleListInt(map, "account_id");
    role.shopName = roleListName(map, "shop_name");
    role.roleName = roleListName(map, "role_name");
    role.rolePermissionId = roleListInt(map, "id");
    return role;
}

RolePermission RolePermission::fromResponse(const RolePermissionData& data) {
    RolePermission role;
    role.accountId = data.accountId;
    role.shopId = data.shopId;
    role.shopName = data.shopName;
    role.rolePermissionId = data.rolePermissionId;
    role.roleAccount = roleTexts(data.roleAccount);
    role.permissionMenu = roleTexts(data.permissionMenu);
    role.pushOptions = data.pushOptions;
    role.pushOptionsExtra = data.pushOptionsExtra;
    role.permissionField = roleTexts(data.fieldKey);
    return role;
}

const store::EntityDef<RolePermission>& RolePermission::storeEntity() {
    static const store::EntityDef<RolePermission> def{"RolePermission", 32, {
            STORE_FIELD(RolePermission, id, 1, 8009124501095332019ULL, kObjectId),
            STORE_FIELD(RolePermission, shopId, 2, 4073325505157778698ULL, kLongKey),
            STORE_FIELD(RolePermission, accountId, 3, 8520026610445455405ULL),
            STORE_FIELD(RolePermission, shopName, 4, 5886851101887283940ULL),
            STORE_FIELD(RolePermission, rolePermissionId, 5, 6368142006017406356ULL),
            STORE_FIELD(RolePermission, roleAccount, 6, 7130848470690508236ULL),
            STORE_FIELD(RolePermission, permissionMenu, 7, 6009700007814948616ULL),
            STORE_FIELD(RolePermission, pushOptions, 8, 5205539151088068863ULL),
            STORE_FIELD(RolePermission, pushOptionsExtra, 9, 7207689782710096442ULL),
            STORE_FIELD(RolePermission, permissionField, 10, 6798293593634507183ULL),
            STORE_FIELD(RolePermission, roleName, 11, 8296369009007124961ULL),
        }, {}};
    return def;
}

const store::EntityDef<Role>& Role::storeEntity() {
    static const store::EntityDef<Role> def{"Role", 31, {
            STORE_FIELD(Role, id, 1, 5271688312926147773ULL, kObjectId),
            STORE_FIELD(Role, roleId, 2, 6963373426626751764ULL, kLongKey),
            STORE_FIELD(Role, shopId, 3, 5999394406354484050ULL),
            STORE_FIELD(Role, roleName, 4, 1217011994514290495ULL),
            STORE_FIELD(Role, rolePermission, 5, 2784722585554980486ULL),
            STORE_FIELD(Role, note, 6, 1235727222786736065ULL),
            STORE_FIELD(Role, isDefaultCustomerAgencyRegister, 7, 4539002029326222375ULL),
            STORE_FIELD(Role, childRolePermissionIds, 8, 4973365773603477674ULL),
            STORE_FIELD(Role, permissionMenu, 9, 3378405241460081828ULL),
            STORE_FIELD(Role, pushOptions, 10, 4050669813930073225ULL),
            STORE_FIELD(Role, pushOptionsExtra, 11, 5052148570444891255ULL),
            STORE_FIELD(Role, permissionField, 12, 4494031202327542996ULL),
        }, {}};
    return def;
}

const store::EntityDef<RoleShopBranch>& RoleShopBranch::storeEntity() {
    static const store::EntityDef<RoleShopBranch> def{"RoleShopBranch", 33, {
            STORE_FIELD(RoleShopBranch, id, 1, 3479093504718954749ULL, kObjectId),
            STORE_FIELD(RoleShopBranch, shopId, 2, 6202051330406417426ULL, kLongKey),
            STORE_FIELD(RoleShopBranch, accountId, 3, 1468912766777162310ULL),
            STORE_FIELD(RoleShopBranch, shopName, 4, 7095263176726882751ULL),
            STORE_FIELD(RoleShopBranch, rolePermissionId, 5, 5032156253358800622ULL),
            STORE_FIELD(RoleShopBranch, roleAccount, 6, 3116414968355648786ULL),
            STORE_FIELD(RoleShopBranch, permissionMenu, 7, 4144981930657156434ULL),
            STORE_FIELD(RoleShopBranch, pushOptions, 8, 7741300148669028116ULL),
            STORE_FIELD(RoleShopBranch, pushOptionsExtra, 9, 6617132438942955316ULL),
            STORE_FIELD(RoleShopBranch, permissionField, 10, 6780080500503286677ULL),
        }, {}};
    return def;
}

const store::EntityDef<User>& User::storeEntity() {
    static const store::EntityDef<User> def{"User", 46, {
            STORE_FIELD(User, id, 1, 2262717366897129392ULL, kObjectId),
            STORE_FIELD(User, accountId, 2, 1887680163355503819ULL, kLongKey),
            STORE_FIELD(User, pass, 3, 3752198020714949961ULL),
            STORE_FIELD(User, fullName, 4, 3821497506224050866ULL),
            STORE_FIELD(User, token, 5, 7124530299739566438ULL),
            STORE_FIELD(User, shopName, 6, 4636861158825420070ULL),
            STORE_FIELD(User, userName, 7, 5565911689914387343ULL),
            STORE_FIELD(User, shopId, 8, 7793429144364181254ULL),
            STORE_FIELD(User, roleId, 9, 8323270040402901618ULL),
            STORE_FIELD(User, email, 10, 1643034987673006841ULL),
            STORE_FIELD(User, address, 11, 7885557058985996036ULL),
            STORE_FIELD(User, phone, 12, 7970011426553718024ULL),
            STORE_FIELD(User, branchGroupId, 13, 6880198493464647342ULL),
            STORE_FIELD(User, forceProductThroughCommissionFlg, 14, 7047939515215306081ULL),
            STORE_FIELD(User, parentShopId, 15, 5495858633700916465ULL),
            STORE_FIELD(User, deviceType, 16, 5530293089563887520ULL),
            STORE_FIELD(User, customerSupplierId, 17, 3434578300535212367ULL),
            STORE_FIELD(User, role, 18, 3948730129371482230ULL),
            STORE_FIELD(User, shopTel, 19, 2540154044885588873ULL),
            STORE_FIELD(User, mainType, 20, 2159010719570370617ULL),
            STORE_FIELD(User, businessAreas, 21, 8679453892700651385ULL),
            STORE_FIELD(User, externalZalopayOscFlg, 22, 7591889080508543240ULL),
            STORE_FIELD(User, loginTime, 24, 4186167381348510315ULL),
            STORE_FIELD(User, orderDomain, 25, 7191360289130680908ULL),
            STORE_FIELD(User, avatar, 26, 3065122185568715304ULL),
            STORE_FIELD(User, permissionKeys, 28, 4757273358662152097ULL),
            STORE_FIELD(User, adenFlag, 30, 4523219894092015768ULL),
            STORE_FIELD(User, hTNGFlg, 31, 6252425867685597004ULL),
            STORE_FIELD(User, miniAppOrderUrl, 32, 5122844634304876481ULL),
            STORE_FIELD(User, shopCode, 33, 8268372937453217248ULL),
        }, {
            STORE_RELATION(User, roles, 14),
        }};
    return def;
}
