#include "data/entities/customer/customer_group.h"

#include "customer_json.h"
#include "data/store/box.h"

namespace {

using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;


// A row lacking a property (written before it existed) reads it as absent, not as the default
// of a new record: the id is read first and starts from an empty record.
store::Field<CustomerGroup> customerGroupIdField(store::Field<CustomerGroup> f) {
    f.read = [](const store::Statement& s, int i, CustomerGroup& g) {
        g = CustomerGroup{.allowDebtPercent = {}, .totalProductBuyPerDay = {}};
        g.id = s.columnInt64(i);
    };
    return f;
}

}  // namespace

Json CustomerGroup::toJson() const {
    Json out = Json::object();
    out["id"] = customerJsonValue(groupId);
    out["shop_id"] = customerJsonValue(shopId);
    out["group_name"] = customerJsonValue(groupName);
    out["memo"] = customerJsonValue(memo);
    out["price_policy_id"] = customerJsonValue(pricePolicyId);
    out["usevat"] = customerJsonValue(usevat);
    out["payment_method"] = customerJsonValue(paymentMethod);
    out["customer_flg"] = customerJsonValue(customerFlg);
    out["supplier_flg"] = customerJsonValue(supplierFlg);
    out["regdate"] = customerJsonValue(regdate);
    out["is_default_customer_agency_register"] = customerJsonValue(isDefaultCustomerAgencyRegister);
    out["allow_debt_percent"] = customerJsonValue(allowDebtPercent);
    out["total_product_buy_per_day"] = customerJsonValue(totalProductBuyPerDay);
    out["group_code"] = customerJsonValue(groupCode);
    out["product_categories_do_not_apply_scholarship"] =
        customerJsonValue(productCategoriesDoNotApplyScholarship);
    out["product_categories_do_not_apply_prepaid_card"] =
        customerJsonValue(productCategoriesDoNotApplyPrepaidCard);
    out["allow_debt_amount_per_month"] = customerJsonValue(allowDebtAmountPerMonth);
    out["total_product_buy_per_day_apply_product_categories"] =
        customerJsonValue(totalProductBuyPerDayApplyProductCategories);
    out["group_thumbnail"] = customerJsonValue(groupThumbnail);
    out["created_shop_id"] = customerJsonValue(createdShopId);
    out["default_flg"] = customerJsonValue(defaultFlg);
    out["can_action"] = customerJsonValue(canAction);
    return out;
}

CustomerGroup CustomerGroup::copyWith(std::int64_t newDefaultFlg, const Changes& x) const {
    CustomerGroup g = *this;
    g.id.reset();
    g.defaultFlg = newDefaultFlg;
    const auto keep = [](auto& field, const auto& given) {
        if (given) field = given;
    };
    keep(g.shopId, x.shopId);
    keep(g.groupName, x.groupName);
    keep(g.memo, x.memo);
    keep(g.usevat, x.usevat);
    keep(g.allowDebtPercent, x.allowDebtPercent);
    keep(g.totalProductBuyPerDay, x.totalProductBuyPerDay);
    keep(g.groupCode, x.groupCode);
    keep(g.productCategoriesDoNotApplyScholarship, x.productCategoriesDoNotApplyScholarship);
    keep(g.productCategoriesDoNotApplyPrepaidCard, x.productCategoriesDoNotApplyPrepaidCard);
    return g;
}

CustomerGroup CustomerGroup::fake() {
    return CustomerGroup{.groupName = QStringLiteral("Nhóm khách hàng"),
                         .memo = QStringLiteral("ghi chú")};
}

const store::EntityDef<CustomerGroup>& CustomerGroup::storeEntity() {
    static const store::EntityDef<CustomerGroup> def{"CustomerGroup",
                                                     11,
                                                     {
            customerGroupIdField(STORE_FIELD(CustomerGroup, id, 1, 4507107542707291064ULL, kObjectId)),
            STORE_FIELD(CustomerGroup, groupId, 2, 1873434523807561704ULL, kLongKey),
            STORE_FIELD(CustomerGroup, shopId, 3, 350498701246503461ULL),
            STORE_FIELD(CustomerGroup, groupName, 4, 7978767321499825030ULL),
            STORE_FIELD(CustomerGroup, memo, 5, 3285749068970187989ULL),
            STORE_FIELD(CustomerGroup, pricePolicyId, 6, 8232397543229810470ULL),
            STORE_FIELD(CustomerGroup, usevat, 7, 1296027109750227608ULL),
            STORE_FIELD(CustomerGroup, paymentMethod, 8, 5834046892236281481ULL),
            STORE_FIELD(CustomerGroup, customerFlg, 9, 5097375187204607564ULL),
            STORE_FIELD(CustomerGroup, supplierFlg, 10, 5509093946881195912ULL),
            STORE_FIELD(CustomerGroup, regdate, 11, 69851216174636868ULL),
            STORE_FIELD(CustomerGroup, isDefaultCustomerAgencyRegister, 12, 3144151135685596686ULL),
            STORE_FIELD(CustomerGroup, allowDebtPercent, 13, 6069759602399566174ULL),
            STORE_FIELD(CustomerGroup, totalProductBuyPerDay, 14, 8942077006157494620ULL),
            STORE_FIELD(CustomerGroup, groupCode, 15, 5942934360697017923ULL),
            STORE_FIELD(CustomerGroup, productCategoriesDoNotApplyScholarship, 16, 3136525511773834570ULL),
            STORE_FIELD(CustomerGroup, productCategoriesDoNotApplyPrepaidCard, 17, 8575957419129320025ULL),
            STORE_FIELD(CustomerGroup, allowDebtAmountPerMonth, 18, 7932093157038333593ULL),
            STORE_FIELD(CustomerGroup, totalProductBuyPerDayApplyProductCategories, 19, 3057991573736616334ULL),
            STORE_FIELD(CustomerGroup, groupThumbnail, 20, 2977789471379729782ULL),
            STORE_FIELD(CustomerGroup, createdShopId, 21, 4011096335184381359ULL),
            STORE_FIELD(CustomerGroup, defaultFlg, 22, 3870905456302627431ULL),
            STORE_FIELD(CustomerGroup, canAction, 23, 3491375913591154913ULL),
                                                     },
                                                     {}};
    return def;
}
