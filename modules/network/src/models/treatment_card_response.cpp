#include "network/models/treatment_card_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<CustomerInventoryResponse>& customerInventoryResponseTable() {
    using M = CustomerInventoryResponse;
    static const auto table =
        model_kit::ModelTable<M>("CustomerInventoryResponse")
            .integer("id", &M::id)
            .integer("shop_id", &M::shopId)
            .integer("customer_id", &M::customerId)
            .integer("source_type", &M::sourceType)
            .integer("source_id", &M::sourceId)
            .integer("parent_product_master_id", &M::parentProductMasterId)
            .integer("parent_product_id", &M::parentProductId)
            .text("parent_product_name", &M::parentProductName)
            .integer("parent_product_type", &M::parentProductType)
            .integer("product_master_id", &M::productMasterId)
            .integer("product_id", &M::productId)
            .text("product_name", &M::productName)
            .integer("product_type", &M::productType)
            .integer("price_editable_flg", &M::priceEditableFlg)
            .real("quantity", &M::quantity)
            .real("used_quantity", &M::usedQuantity)
            .real("price", &M::price)
            .real("grand_total", &M::grandTotal)
            .integer("repeat_type", &M::repeatType)
            .integer("editable_flg", &M::editableFlg)
            .integer("card_type", &M::cardType)
            .real("card_amount", &M::cardAmount)
            .real("card_amount_balance", &M::cardAmountBalance)
            .real("card_used_amount", &M::cardUsedAmount)
            .real("card_discount_percent", &M::cardDiscountPercent)
            .integer("card_decrease_commission_flg", &M::cardDecreaseCommissionFlg)
            .integer("card_limit_use_per_time_flg", &M::cardLimitUsePerTimeFlg)
            .integer("card_limit_use_per_time", &M::cardLimitUsePerTime)
            .integer("card_limit_use_per_time_type", &M::cardLimitUsePerTimeType)
            .integer("target_type", &M::targetType)
            .integer("target_detailtype", &M::targetDetailType);
    return table;
}

const model_kit::ModelTable<TreatmentCardResponse>& treatmentCardResponseTable() {
    using M = TreatmentCardResponse;
    static const auto table =
        model_kit::ModelTable<M>("TreatmentCardResponse")
            .integer("id", &M::id)
            .integer("shop_id", &M::shopId)
            .integer("customer_id", &M::customerId)
            .text("customer_name", &M::customerName)
            .text("customer_tel", &M::customerTel)
            .integer("card_type", &M::cardType)
            .text("expiration", &M::expiration)
            .text("expiration_date", &M::expirationDate)
            .integer("buyer_id", &M::buyerId)
            .text("buyer_name", &M::buyerName)
            .text("buyer_tel", &M::buyerTel)
            .integer("verify_otp_flg", &M::verifyOtpFlg)
            .text("note", &M::note)
            .text("created_at", &M::createdAt)
            .text("updated_at", &M::updatedAt)
            .text("deleted_at", &M::deletedAt)
            .text("card_id", &M::cardId)
            .text("scan_card_id", &M::scanCardId)
            .integer("customer_inventory_generate_log_id", &M::customerInventoryGenerateLogId)
            .integer("topup_flg", &M::topupFlg)
            .real("warning_debt_alert", &M::warningDebtAlert)
            .integer("status", &M::status)
            .list<CustomerInventoryResponse>("customer_inventories", &M::customerInventories,
                                             QList<CustomerInventoryResponse>())
            .rawObjects("subjects", &M::subjects, QList<Json>());
    return table;
}

}  // namespace

CustomerInventoryResponse CustomerInventoryResponse::fromJson(const Json& json) {
    return customerInventoryResponseTable().read(json);
}

TreatmentCardResponse TreatmentCardResponse::fromJson(const Json& json) {
    return treatmentCardResponseTable().read(json);
}
