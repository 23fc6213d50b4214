#include "data/entities/staff/staff.h"

#include "../catalogue/catalogue_fields.h"
#include "data/store/box.h"

namespace {

const entity_table::Table<Staff>& staffTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using S = Staff;
    static const entity_table::Table<S> table(
        "Staff",
        {
            TABLE_FIELD(S, id, nullptr).store(1, 2562974328443945946ULL, kObjectId),
            TABLE_FIELD(S, staffId, "id").store(2, 6487797914200046945ULL, kLongKey),
            TABLE_FIELD(S, shopId, "shop_id").store(3, 1499344722860308415ULL),
            TABLE_FIELD(S, username, "username").store(4, 4282300876220504040ULL),
            TABLE_FIELD(S, email, "email").store(5, 7291978003534040116ULL),
            TABLE_FIELD(S, fullName, "full_name").store(6, 2803545230262020179ULL),
            TABLE_FIELD(S, phone, "phone").store(7, 1743375828050789093ULL),
            TABLE_FIELD(S, address, "address").store(8, 3214950993410272070ULL),
            TABLE_FIELD(S, orderpass, "orderpass").store(9, 8990695151562497270ULL),
            TABLE_FIELD(S, role, "role").store(10, 1242229177125606917ULL),
            TABLE_FIELD(S, roleShop, "role_shop").store(11, 2402824498527364137ULL),
            TABLE_FIELD(S, langcode, "langcode").store(12, 2626215139020132174ULL),
            TABLE_FIELD(S, timework, "timework").store(13, 5915446806726474160ULL),
            TABLE_FIELD(S, token, "token").store(14, 5853080456206528493ULL),
            TABLE_FIELD(S, loginFlg, "login_flg").store(15, 5562124245879860315ULL),
            TABLE_FIELD(S, loginType, "login_type").store(16, 20671437782592143ULL),
            TABLE_FIELD(S, pinCode, "pin_code").store(17, 2828572497788148286ULL),
            TABLE_FIELD(S, rolePermissionId, "role_permission_id").store(18, 8288130301415250893ULL),
            TABLE_FIELD(S, rolePermissionName, "role_permission_name").store(19, 1744771035330657342ULL),
            TABLE_FIELD(S, accountGroupId, "account_group_id").store(20, 2157906692875129768ULL),
            TABLE_FIELD(S, accountGroupName, "account_group_name").store(21, 5199232186203587983ULL),
            TABLE_FIELD(S, commissionId, "commission_id").store(22, 2103687419906069932ULL),
            TABLE_FIELD(S, customerSupplierGroupId, "customer_supplier_group_id").store(23, 7010478090787201550ULL),
            TABLE_FIELD(S, isAgencyAccount, "isAgencyAccount").store(24, 315842685058033213ULL),
            TABLE_FIELD(S, shippingFlg, "shipping_flg").store(25, 3765667698003284485ULL),
            TABLE_FIELD(S, partnerFlg, "partner_flg").store(26, 2258053529987210554ULL),
            TABLE_FIELD(S, customerFlg, "customer_flg").store(27, 4036930362610578501ULL),
            TABLE_FIELD(S, collaboratorFlg, "collaborator_flg").store(28, 1028634006585650768ULL),
            TABLE_FIELD(S, accountFlg, "account_flg").store(29, 7300157660675385664ULL),
            TABLE_FIELD(S, shopBranchName, "shop_branch_name").store(30, 3382374046622994901ULL),
            TABLE_FIELD(S, customerSupplierId, "customer_supplier_id").store(31, 5480187067160719590ULL),
            TABLE_FIELD(S, inviteCode, "invite_code").store(32, 5343847054596811892ULL),
            TABLE_FIELD(S, passWord, "password").store(33, 8463688069475404746ULL),
            TABLE_FIELD(S, description, "description").store(34, 4363162445212841927ULL),
            TABLE_FIELD(S, portraitImg, "portrait_img").store(35, 7598963266430814467ULL),
            TABLE_FIELD(S, checkInFlg, "checkin_flg").store(36, 851614641244444268ULL),
            TABLE_FIELD(S, busyFlg, "busy_flg").store(37, 6783178396202379217ULL),
            TABLE_FIELD(S, avatar, "avatar").store(38, 9054848574387711605ULL),        });
    return table;
}

const Json& staffValueAt(const Json& map, const char* key) {
    return catalogue_fields::valueAt(map, key);
}

Json staffInt(const std::optional<std::int64_t>& value) {
    return value ? Json(*value) : Json();
}

Json staffText(const std::optional<QString>& value) {
    return value ? entity_table::textJson(*value) : Json();
}

}  // namespace

Staff Staff::fromJson(const Json& map) {
    Staff staff;
    staffTable().read(map, staff);
    staff.id.reset();
    staff.username = staff.username.value_or(QString()).toLower();
    staff.branchRoles =
        ParseUtils::getList(staffValueAt(map, "branch_role"), &BranchRole::fromJson)
            .value_or(QList<BranchRole>{});
    return staff;
}

Json Staff::toJson() const {
    Json out = Json::object();
    out["id"] = staffInt(staffId);
    out["shop_id"] = staffInt(shopId);
    out["username"] = staffText(username);
    out["email"] = staffText(email);
    out["full_name"] = staffText(fullName);
    out["phone"] = staffText(phone);
    out["address"] = staffText(address);
    out["orderpass"] = staffText(orderpass);
    out["role_shop"] = staffInt(roleShop);
    out["langcode"] = staffText(langcode);
    out["timework"] = staffText(timework);
    out["token"] = staffText(token);
    out["role_permission_id"] = staffInt(rolePermissionId);
    out["role_permission_name"] = staffText(rolePermissionName);
    out["account_group_id"] = staffInt(accountGroupId);
    out["account_group_name"] = staffText(accountGroupName);
    out["commission_id"] = staffText(commissionId);
    out["customer_supplier_group_id"] = staffInt(customerSupplierGroupId);
    out["isAgencyAccount"] = staffInt(isAgencyAccount);
    out["shipping_flg"] = staffInt(shippingFlg);
    out["partner_flg"] = staffInt(partnerFlg);
    out["customer_flg"] = staffInt(customerFlg);
    out["collaborator_flg"] = staffInt(collaboratorFlg);
    out["account_flg"] = staffInt(accountFlg);
    // What the box holds here is a verifier, never the server's digest: sending it back would
    // make the server take it for the account's new PIN or password.
    out["pin_code"] = nullptr;
    out["shop_branch_name"] = staffText(shopBranchName);
    out["customer_supplier_id"] = staffInt(customerSupplierId);
    out["invite_code"] = staffText(inviteCode);
    out["password"] = nullptr;
    out["login_flg"] = staffInt(loginFlg);
    out["login_type"] = staffInt(loginType);
    out["description"] = staffText(description);
    out["portrait_img"] = nullptr;
    out["device_type_flg"] = "1";
    out["portrait_img_x"] = nullptr;
    out["portrait_img_y"] = nullptr;
    out["portrait_img_w"] = nullptr;
    out["portrait_img_h"] = nullptr;
    out["is_image_change"] = "0";
    out["checkin_flg"] = staffInt(checkInFlg);
    out["busy_flg"] = staffInt(busyFlg);
    out["role"] = staffInt(role);
    out["avatar"] = staffText(avatar);
    return out;
}

Staff Staff::copyWith(std::optional<std::int64_t> customerSupplierGroupId,
                      std::optional<QString> description, std::optional<QString> email,
                      std::optional<QString> fullName, std::optional<std::int64_t> loginFlg,
                      std::optional<QString> phone, std::optional<std::int64_t> shopId,
                      std::optional<QString> token) const {
    Staff copy = *this;
    copy.id.reset();
    if (customerSupplierGroupId) copy.customerSupplierGroupId = customerSupplierGroupId;
    copy.description = std::move(description);
    copy.email = std::move(email);
    copy.fullName = std::move(fullName);
    copy.loginFlg = loginFlg;
    copy.phone = std::move(phone);
    copy.shopId = shopId;
    copy.token = std::move(token);
    return copy;
}

Staff Staff::fake() {
    Staff staff;
    staff.username = QStringLiteral("admin");
    staff.fullName = QStringLiteral("Nhân viên");
    staff.accountGroupName = QStringLiteral("Nhân viên");
    staff.phone = QStringLiteral("0900000000");
    return staff;
}

bool Staff::sameValues(const Staff& other) const {
    return staffTable().equal(*this, other);
}

const store::EntityDef<Staff>& Staff::storeEntity() {
    static const store::EntityDef<Staff> def{"Staff", 39, staffTable().storeFields(), {}};
    return def;
}
