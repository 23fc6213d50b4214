#include "network/models/customer_history_used_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<CustomerHistoryUsedResponse>& customerHistoryUsedResponseTable() {
    using M = CustomerHistoryUsedResponse;
    static const auto table =
        model_kit::ModelTable<M>("CustomerHistoryUsedResponse")
            .integer("id", &M::id)
            .integer("shop_id", &M::shopId)
            .integer("customer_id", &M::customerId)
            .integer("customer_treatment_card_id", &M::customerTreatmentCardId)
            .integer("customer_inventory_id", &M::customerInventoryId)
            .integer("product_master_id", &M::productMasterId)
            .integer("product_id", &M::productId)
            .text("product_name", &M::productName)
            .integer("product_type", &M::productType)
            .real("quantity", &M::quantity)
            .real("use_quantity", &M::useQuantity)
            .integer("card_type", &M::cardType)
            .real("card_amount", &M::cardAmount)
            .real("pre_amount", &M::preAmount)
            .real("card_use_amount", &M::cardUseAmount)
            .real("card_withdraw_amount", &M::cardWithdrawAmount)
            .real("after_amount", &M::afterAmount)
            .real("refund_amount", &M::refundAmount)
            .real("order_total", &M::orderTotal)
            .integer("source_type", &M::sourceType)
            .text("source_id", &M::sourceId)
            .text("source_id_list", &M::sourceIdList)
            .text("created_at", &M::createdAt)
            .text("updated_at", &M::updatedAt)
            .text("deleted_at", &M::deletedAt)
            .text("note", &M::note)
            .real("difference_debt", &M::differenceDebt)
            .text("code", &M::code)
            .text("order_status_name", &M::orderStatusName)
            .integer("status", &M::status)
            .text("order_status_complete_name", &M::orderStatusCompleteName)
            .text("shop_name", &M::shopName)
            .text("tel", &M::tel)
            .text("card_id", &M::cardId)
            .text("customer_name", &M::customerName)
            .text("customer_group", &M::customerGroup)
            .text("tax", &M::tax)
            .real("tax_percent", &M::taxPercent)
            .real("tax_price", &M::taxPrice)
            .real("total_tax_price_items", &M::totalTaxPriceItems)
            .text("bill_info", &M::billInfo);
    return table;
}

}  // namespace

CustomerHistoryUsedResponse CustomerHistoryUsedResponse::fromJson(const Json& json) {
    return customerHistoryUsedResponseTable().read(json);
}
