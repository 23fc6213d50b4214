#include "network/models/order_revenue_summary_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ComboProductItemResponse>& comboProductItemResponseTable() {
    using M = ComboProductItemResponse;
    static const auto table = model_kit::ModelTable<M>("ComboProductItemResponse")
                                  .text("id", &M::id)
                                  .text("group_id", &M::groupId)
                                  .text("name", &M::name)
                                  .real("quantity", &M::quantity)
                                  .real("price", &M::price)
                                  .integer("product_master_id", &M::productMasterId)
                                  .integer("product_id", &M::productId)
                                  .integer("unit_id", &M::unitId)
                                  .text("unit_name", &M::unitName)
                                  .integer("unit_exchange", &M::unitExchange)
                                  .real("quantitative", &M::quantitative)
                                  .real("combo_price", &M::comboPrice)
                                  .real("vat_percent", &M::vatPercent)
                                  .real("vat_price", &M::vatPrice)
                                  .flag("is_upsize", &M::isUpsize)
                                  .text("code", &M::code);
    return table;
}

const model_kit::ModelTable<OrderItemSummaryResponse>& orderItemSummaryResponseTable() {
    using M = OrderItemSummaryResponse;
    static const auto table = model_kit::ModelTable<M>("OrderItemSummaryResponse")
                                  .text("id", &M::id)
                                  .text("order_product_parent_id", &M::orderProductParentId)
                                  .text("product_name", &M::productName)
                                  .real("discount_price", &M::discountPrice)
                                  .real("discount_percent", &M::discountPercent)
                                  .real("surcharge_price", &M::surchargePrice)
                                  .real("surcharge_percent", &M::surchargePercent)
                                  .real("product_tax_percent", &M::productTaxPercent)
                                  .real("product_tax_price", &M::productTaxPrice)
                                  .real("price", &M::price)
                                  .real("product_price", &M::productPrice)
                                  .real("original_price", &M::originalPrice)
                                  .real("grand_total", &M::grandTotal)
                                  .text("note_product", &M::noteProduct)
                                  .real("number", &M::number)
                                  .list<ComboProductItemResponse>("options", &M::options);
    return table;
}

const model_kit::ModelTable<OrderRevenueSummaryResponse>& orderRevenueSummaryResponseTable() {
    using M = OrderRevenueSummaryResponse;
    static const auto table = model_kit::ModelTable<M>("OrderRevenueSummaryResponse")
                                  .text("id", &M::id)
                                  .text("code", &M::code)
                                  .real("grand_total", &M::grandTotal)
                                  .integer("shift_id", &M::shiftId)
                                  .text("shift_name", &M::shiftName)
                                  .integer("status", &M::status)
                                  .text("multipay_method", &M::multipayMethod)
                                  .real("items_number", &M::itemsNumber)
                                  .real("total", &M::total)
                                  .real("discount_price", &M::discountPrice)
                                  .real("surcharge_price", &M::surchargePrice)
                                  .real("tax_price", &M::taxPrice)
                                  .integer("table_id", &M::tableId)
                                  .text("table_name", &M::tableName)
                                  .text("date", &M::date)
                                  .text("datetime", &M::datetime)
                                  .real("to_pay_amount", &M::toPayAmount)
                                  .real("paid_total", &M::paidTotal)
                                  .list<OrderItemSummaryResponse>("order_product", &M::orderProduct)
                                  .text("customer_name", &M::customerName)
                                  .text("area_name", &M::areaName)
                                  .text("channel_name", &M::channelName)
                                  .integer("paid_type", &M::paidType)
                                  .integer("payment_status", &M::paymentStatus)
                                  .text("last_update_local", &M::lastUpdateLocal);
    return table;
}

}  // namespace

ComboProductItemResponse ComboProductItemResponse::fromJson(const Json& json) {
    return comboProductItemResponseTable().read(json);
}

OrderItemSummaryResponse OrderItemSummaryResponse::fromJson(const Json& json) {
    return orderItemSummaryResponseTable().read(json);
}

OrderRevenueSummaryResponse OrderRevenueSummaryResponse::fromJson(const Json& json) {
    return orderRevenueSummaryResponseTable().read(json);
}
