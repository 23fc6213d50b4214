#include "data/entities/staff/staff_group.h"

#include "../catalogue/catalogue_fields.h"
#include "data/store/box.h"

namespace {

const entity_table::Table<StaffGroup>& staffGroupTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using G = StaffGroup;
    static const entity_table::Table<G> table(
        "StaffGroup",
        {
            TABLE_FIELD(G, id, nullptr).store(1, 989650462966713302ULL, kObjectId),
            TABLE_FIELD(G, groupId, "id").store(2, 4942727169087027156ULL, kLongKey),
            TABLE_FIELD(G, shopId, "shop_id").store(3, 5909050180546479070ULL),
            TABLE_FIELD(G, groupName, "group_name").store(4, 6513213533975025625ULL),
            TABLE_FIELD(G, memo, "memo").store(5, 8173729702715157666ULL),
            TABLE_FIELD(G, customerFlg, "customer_flg").store(6, 3145106763277124800ULL),
            TABLE_FIELD(G, supplierFlg, "supplier_flg").store(7, 6069142125591496851ULL),
            TABLE_FIELD(G, accountFlg, "account_flg").store(8, 3983814464382975583ULL),
            TABLE_FIELD(G, isDefaultCustomerAgencyRegister, "is_default_customer_agency_register").store(9, 8607832784189619197ULL),
            TABLE_FIELD(G, collaboratorFlg, "collaborator_flg").store(10, 8406792443659986850ULL),
            TABLE_FIELD(G, shippingFlg, "shipping_flg").store(11, 7625127731528558411ULL),        });
    return table;
}

}  // namespace

StaffGroup StaffGroup::fromJson(const Json& map) {
    StaffGroup group;
    staffGroupTable().read(map, group);
    group.id.reset();
    return group;
}

Json StaffGroup::toJson() const {
    Json out = Json::object();
    staffGroupTable().write(*this, out, false);
    out["account_flg"] = accountFlg.value_or(1);
    out["is_default_customer_agency_register"] = isDefaultCustomerAgencyRegister.value_or(0);
    return out;
}

StaffGroup StaffGroup::copyWith(std::optional<QString> groupName, std::optional<QString> memo,
                                std::optional<std::int64_t> shippingFlg,
                                std::optional<std::int64_t> shopId) const {
    StaffGroup copy = *this;
    copy.id.reset();
    copy.groupName = std::move(groupName);
    copy.memo = std::move(memo);
    copy.shippingFlg = shippingFlg;
    copy.shopId = shopId;
    return copy;
}

StaffGroup StaffGroup::fake() {
    StaffGroup group;
    group.groupName = QStringLiteral("Nhóm nhân viên");
    group.memo = QStringLiteral("ghi chú nhé");
    return group;
}

bool operator==(const StaffGroup& a, const StaffGroup& b) {
    return staffGroupTable().equal(a, b);
}

const store::EntityDef<StaffGroup>& StaffGroup::storeEntity() {
    static const store::EntityDef<StaffGroup> def{"StaffGroup", 40, staffGroupTable().storeFields(),
                                                  {}};
    return def;
}

