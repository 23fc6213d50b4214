#include "network/models/e_invoice_orders_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<EInvoiceOverviewResponse>& eInvoiceOverviewResponseTable() {
    using M = EInvoiceOverviewResponse;
    static const auto table = model_kit::ModelTable<M>("EInvoiceOverviewResponse")
                                  .integer("status", &M::status, std::int64_t(0))
                                  .text("label", &M::label, QString())
                                  .integer("cnt", &M::count, std::int64_t(0))
                                  .real("total_amount", &M::totalAmount, 0.0);
    return table;
}

const model_kit::ModelTable<EInvoiceOrderResponse>& eInvoiceOrderResponseTable() {
    using M = EInvoiceOrderResponse;
    static const auto table =
        model_kit::ModelTable<M>("EInvoiceOrderResponse")
            .text("id", &M::id, QString())
            .integer("shop_id", &M::shopId, std::int64_t(0))
            .text("code", &M::code, QString())
            .text("payment_completion_time", &M::paymentCompletionTime, QString())
            .text("asset_name", &M::assetName, QString())
            .text("channel_name", &M::channelName, QString())
            .integer("payment_status", &M::paymentStatus, std::int64_t(0))
            .integer("status", &M::status, std::int64_t(0))
            .integer("customer_id", &M::customerId, std::int64_t(0))
            .text("customer_name", &M::customerName, QString())
            .text("customer_phone_number", &M::customerPhoneNumber, QString())
            .text("customer_email", &M::customerEmail, QString())
            .text("customer_address", &M::customerAddress)
            .text("customer_tax_code", &M::customerTaxCode, QString())
            .real("grand_total", &M::grandTotal, 0.0)
            .real("tax_price", &M::taxPrice, 0.0)
            .real("tax_percent", &M::taxPercent, 0.0)
            .real("total_tax_price_items", &M::totalTaxPriceItems, 0.0)
            .text("company_name", &M::companyName, QString())
            .text("company_address", &M::companyAddress)
            .integer("e_invoice_status", &M::eInvoiceStatus, std::int64_t(0))
            .real("to_pay_amount", &M::toPayAmount, 0.0)
            .real("paid_partner_discount_price", &M::paidPartnerDiscountPrice, 0.0)
            .real("actual_revenue", &M::actualRevenue, 0.0)
            .map("e_invoice", &M::eInvoice);
    return table;
}

const model_kit::ModelTable<EInvoiceOrdersResponse>& eInvoiceOrdersResponseTable() {
    using M = EInvoiceOrdersResponse;
    static const auto table = model_kit::ModelTable<M>("EInvoiceOrdersResponse")
                                  .integer("total", &M::total, std::int64_t(0))
                                  .integer("current_page", &M::currentPage, std::int64_t(0))
                                  .integer("item_per_page", &M::itemPerPage, std::int64_t(0))
                                  .integer("total_item", &M::totalItem, std::int64_t(0))
                                  .list<EInvoiceOrderResponse>("list_items", &M::listItems,
                                                               QList<EInvoiceOrderResponse>())
                                  .list<EInvoiceOverviewResponse>(
                                      "overview", &M::overview, QList<EInvoiceOverviewResponse>());
    return table;
}

}  // namespace

EInvoiceOverviewResponse EInvoiceOverviewResponse::fromJson(const Json& json) {
    return eInvoiceOverviewResponseTable().read(json);
}

EInvoiceOrderResponse EInvoiceOrderResponse::fromJson(const Json& json) {
    return eInvoiceOrderResponseTable().read(json);
}

EInvoiceOrdersResponse EInvoiceOrdersResponse::fromJson(const Json& json) {
    return eInvoiceOrdersResponseTable().read(json);
}
