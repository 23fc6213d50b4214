#include "network/models/customer_group_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<CustomerGroupResponse>& customerGroupResponseTable() {
    using M = CustomerGroupResponse;
    static const auto table =
        model_kit::ModelTable<M>("CustomerGroupResponse")
            .integer("id", &M::id)
            .integer("shop_id", &M::shopId)
            .text("group_name", &M::groupName)
            .text("memo", &M::memo)
            .integer("price_policy_id", &M::pricePolicyId)
            .text("usevat", &M::usevat)
            .integer("payment_method", &M::paymentMethod)
            .integer("customer_flg", &M::customerFlg)
            .integer("supplier_flg", &M::supplierFlg)
            .text("regdate", &M::regdate)
            .integer("is_default_customer_agency_register", &M::isDefaultCustomerAgencyRegister)
            .text("group_code", &M::groupCode)
            .real("allow_debt_percent", &M::allowDebtPercent)
            .integer("total_product_buy_per_day", &M::totalProductBuyPerDay)
            .text("product_categories_do_not_apply_scholarship",
                  &M::productCategoriesDoNotApplyScholarship)
            .text("product_categories_do_not_apply_prepaid_card",
                  &M::productCategoriesDoNotApplyPrepaidCard)
            .real("allow_debt_amount_per_month", &M::allowDebtAmountPerMonth)
            .text("total_product_buy_per_day_apply_product_categories",
                  &M::totalProductBuyPerDayApplyProductCategories)
            .text("group_thumbnail", &M::groupThumbnail)
            .integer("created_shop_id", &M::createdShopId)
            .integer("default_flg", &M::defaultFlg)
            .integer("can_action", &M::canAction);
    return table;
}

}  // namespace

CustomerGroupResponse CustomerGroupResponse::fromJson(const Json& json) {
    return customerGroupResponseTable().read(json);
}
