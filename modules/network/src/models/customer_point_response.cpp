#include "network/models/customer_point_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<CustomerPointResponse>& customerPointResponseTable() {
    using M = CustomerPointResponse;
    static const auto table =
        model_kit::ModelTable<M>("CustomerPointResponse")
            .text("order_id", &M::orderId)
            .text("order_code", &M::orderCode)
            .text("cashier_name", &M::cashierName)
            .integer("status", &M::status)
            .text("order_date", &M::orderDate)
            .text("customer_name", &M::customerName)
            .real("grand_total", &M::grandTotal)
            .real("paid_total", &M::paidTotal)
            .real("accumulation_point", &M::accumulationPoint)
            .real("used_accumulation_point", &M::usedAccumulationPoint)
            .real("cash_exchange_accumulation_point", &M::cashExchangeAccumulationPoint)
            .real("point", &M::point)
            .integer("source_type", &M::sourceType)
            .real("exchange_point", &M::exchangePoint)
            .real("before_total_point", &M::beforeTotalPoint)
            .real("after_total_point", &M::afterTotalPoint)
            .text("note", &M::note)
            .text("id", &M::id)
            .text("updated_at", &M::updatedAt)
            .text("shop_name", &M::shopName)
            .real("to_pay_amount", &M::toPayAmount)
            .real("paid_partner_discount_price", &M::paidPartnerDiscountPrice)
            .real("actual_revenue", &M::actualRevenue);
    return table;
}

}  // namespace

CustomerPointResponse CustomerPointResponse::fromJson(const Json& json) {
    return customerPointResponseTable().read(json);
}
