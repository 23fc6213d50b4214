#include "network/models/customer_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<CustomerResponse>& customerResponseTable() {
    using M = CustomerResponse;
    static const auto table =
        model_kit::ModelTable<M>("CustomerResponse")
            .integer("id", &M::id)
            .integer("shop_id", &M::shopId)
            .text("name", &M::name)
            .text("image", &M::image)
            .integer("groupid", &M::groupid)
            .text("address", &M::address)
            .text("tel", &M::tel)
            .text("notes", &M::notes)
            .integer("invalid", &M::invalid)
            .text("tax_code", &M::taxCode)
            .text("email", &M::email)
            .text("website", &M::website)
            .integer("customer_flg", &M::customerFlg)
            .integer("supplier_flg", &M::supplierFlg)
            .integer("debt", &M::debt)
            .integer("priceplan", &M::priceplan)
            .integer("allow_order_flg", &M::allowOrderFlg)
            .text("regdate", &M::regdate)
            .text("birthday", &M::birthday)
            .text("barcode", &M::barcode)
            .real("fee_ship", &M::feeShip)
            .integer("price_policy_id", &M::pricePolicyId)
            .integer("customer_sex", &M::customerSex)
            .text("payment_method", &M::paymentMethod)
            .integer("payment_method_id", &M::paymentMethodId)
            .text("payment_method_name", &M::paymentMethodName)
            .text("extra_info1", &M::extraInfo1)
            .text("extra_info2", &M::extraInfo2)
            .integer("order_count", &M::orderCount)
            .integer("pricegroup_update_flg", &M::pricegroupUpdateFlg)
            .integer("member_card_type", &M::memberCardType)
            .integer("total_earn_point", &M::totalEarnPoint)
            .real("total_buy_amount", &M::totalBuyAmount)
            .real("total_remain_amount", &M::totalRemainAmount)
            .text("rankcard_start_date", &M::rankcardStartDate)
            .text("cardrank_expire_date", &M::cardrankExpireDate)
            .integer("status", &M::status)
            .text("password", &M::password)
            .text("email_password", &M::emailPassword)
            .text("otp_code", &M::otpCode)
            .integer("otp_verify_flg", &M::otpVerifyFlg)
            .text("token", &M::token)
            .integer("access_account_id", &M::accessAccountId)
            .text("otp_expire_date", &M::otpExpireDate)
            .text("group_name", &M::groupName)
            .integer("invite_staff_id", &M::inviteStaffId)
            .integer("country_id", &M::countryId)
            .text("country_name", &M::countryName)
            .integer("region_id", &M::regionId)
            .text("region", &M::region)
            .integer("town_id", &M::townId)
            .text("town_name", &M::townName)
            .integer("ward_id", &M::wardId)
            .text("ward_name", &M::wardName)
            .text("street", &M::street)
            .real("allow_debt_percent", &M::allowDebtPercent)
            .text("customer_username", &M::customerUsername)
            .text("scan_card_id", &M::scanCardId)
            .real("warning_low_credit_debt", &M::warningLowCreditDebt)
            .real("warning_very_low_credit_debt", &M::warningVeryLowCreditDebt)
            .text("position", &M::position)
            .text("identification_number", &M::identificationNumber)
            .text("code", &M::code)
            .text("address_delivery", &M::addressDelivery)
            .text("product_categories_do_not_apply_prepaid_card",
                  &M::productCategoriesDoNotApplyPrepaidCard)
            .text("product_categories_do_not_apply_scholarship",
                  &M::productCategoriesDoNotApplyScholarship)
            .integer("type_customer", &M::typeCustomer)
            .text("company_name", &M::companyName)
            .text("company_address", &M::companyAddress)
            .text("member_card_type_name", &M::memberCardTypeName)
            .notWritten()
            .real("total_point", &M::totalPoint)
            .notWritten()
            .text("search_name", &M::searchName)
            .notWritten()
            .text("rankcard_start_date", &M::rankCardStartDate)
            .notWritten()
            .integer("allow_use_order_customer_info_for_invoice",
                     &M::allowUseOrderCustomerInfoForInvoice);
    return table;
}

}  // namespace

CustomerResponse CustomerResponse::fromJson(const Json& json) {
    return customerResponseTable().read(json);
}

Json CustomerResponse::toJson() const {
    return customerResponseTable().write(*this);
}
