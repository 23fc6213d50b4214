#include "network/models/report_summary_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<SummaryGeneralResponse>& summaryGeneralResponseTable() {
    using M = SummaryGeneralResponse;
    static const auto table = model_kit::ModelTable<M>("SummaryGeneralResponse")
                                  .integer("count", &M::count, std::int64_t(0))
                                  .real("sum", &M::sum, 0.0);
    return table;
}

const model_kit::ModelTable<SummaryDiscountResponse>& summaryDiscountResponseTable() {
    using M = SummaryDiscountResponse;
    static const auto table = model_kit::ModelTable<M>("SummaryDiscountResponse")
                                  .real("total_discount_order", &M::totalDiscountOrder, 0.0)
                                  .real("total_discount_item", &M::totalDiscountItem, 0.0);
    return table;
}

const model_kit::ModelTable<SummarySurchargeResponse>& summarySurchargeResponseTable() {
    using M = SummarySurchargeResponse;
    static const auto table = model_kit::ModelTable<M>("SummarySurchargeResponse")
                                  .real("total_surcharge_order", &M::totalSurchargeOrder, 0.0)
                                  .real("total_surcharge_item", &M::totalSurchargeItem, 0.0);
    return table;
}

const model_kit::ModelTable<SummaryTaxResponse>& summaryTaxResponseTable() {
    using M = SummaryTaxResponse;
    static const auto table = model_kit::ModelTable<M>("SummaryTaxResponse")
                                  .real("total_tax_order", &M::totalTaxOrder, 0.0)
                                  .real("total_tax_item", &M::totalTaxItem, 0.0);
    return table;
}

const model_kit::ModelTable<SummaryPaymentResponse>& summaryPaymentResponseTable() {
    using M = SummaryPaymentResponse;
    static const auto table = model_kit::ModelTable<M>("SummaryPaymentResponse")
                                  .text("asset_id", &M::assetId, QString())
                                  .text("asset_name", &M::assetName, QString())
                                  .text("asset_currency", &M::assetCurrency, QString())
                                  .integer("count", &M::count, std::int64_t(0))
                                  .real("sum", &M::sum, 0.0);
    return table;
}

const model_kit::ModelTable<SummaryShiftResponse>& summaryShiftResponseTable() {
    using M = SummaryShiftResponse;
    static const auto table = model_kit::ModelTable<M>("SummaryShiftResponse")
                                  .text("shift_local_id", &M::shiftLocalId, QString())
                                  .integer("shift_id", &M::shiftId, std::int64_t(0))
                                  .text("shift_name", &M::shiftName, QString())
                                  .integer("count", &M::count, std::int64_t(0))
                                  .real("sum", &M::sum, 0.0)
                                  .text("open_local_regdate", &M::openLocalRegdate, QString())
                                  .text("close_local_regdate", &M::closeLocalRegdate, QString());
    return table;
}

const model_kit::ModelTable<SummaryCashierResponse>& summaryCashierResponseTable() {
    using M = SummaryCashierResponse;
    static const auto table = model_kit::ModelTable<M>("SummaryCashierResponse")
                                  .integer("cashier_id", &M::cashierId, std::int64_t(0))
                                  .text("cashier_name", &M::cashierName, QString())
                                  .integer("count", &M::count, std::int64_t(0))
                                  .real("sum", &M::sum, 0.0);
    return table;
}

const model_kit::ModelTable<SummarySaleChannelResponse>& summarySaleChannelResponseTable() {
    using M = SummarySaleChannelResponse;
    static const auto table = model_kit::ModelTable<M>("SummarySaleChannelResponse")
                                  .integer("sale_channel_id", &M::saleChannelId, std::int64_t(0))
                                  .text("sale_channel_name", &M::saleChannelName, QString())
                                  .integer("count", &M::count, std::int64_t(0))
                                  .real("sum", &M::sum, 0.0);
    return table;
}

const model_kit::ModelTable<ReportSummaryResponse>& reportSummaryResponseTable() {
    using M = ReportSummaryResponse;
    static const auto table =
        model_kit::ModelTable<M>("ReportSummaryResponse")
            .real("revenue", &M::revenue, 0.0)
            .real("paid_partner_discount_price", &M::paidPartnerDiscountPrice, 0.0)
            .real("unpaid_partner_discount_price", &M::unpaidPartnerDiscountPrice, 0.0)
            .real("actual_revenue", &M::actualRevenue, 0.0)
            .integer("customers_number", &M::customersNumber, std::int64_t(0))
            .list<SummaryPaymentResponse>("payments", &M::payments, QList<SummaryPaymentResponse>())
            .object<SummaryGeneralResponse>("uncompleted", &M::uncompleted)
            .required()
            .object<SummaryGeneralResponse>("completed", &M::completed)
            .required()
            .object<SummaryGeneralResponse>("paid", &M::paid)
            .required()
            .object<SummaryGeneralResponse>("debt", &M::debt)
            .required()
            .object<SummaryGeneralResponse>("with_discount", &M::withDiscount)
            .required()
            .object<SummaryGeneralResponse>("tax", &M::tax)
            .required()
            .object<SummaryDiscountResponse>("total_discount", &M::totalDiscount)
            .required()
            .object<SummarySurchargeResponse>("total_surcharge", &M::totalSurcharge)
            .required()
            .object<SummaryTaxResponse>("total_tax", &M::totalTax)
            .required()
            .object<SummaryGeneralResponse>("discount_item", &M::discountItem)
            .required()
            .object<SummaryGeneralResponse>("sales", &M::sales)
            .required()
            .object<SummaryGeneralResponse>("unpaid", &M::unpaid)
            .required()
            .object<SummaryGeneralResponse>("returned", &M::returned)
            .required()
            .object<SummaryGeneralResponse>("has_canceled_items", &M::hasCanceledItems)
            .required()
            .object<SummaryGeneralResponse>("canceled", &M::canceled)
            .required()
            .object<SummaryGeneralResponse>("price_change_item", &M::priceChangeItem)
            .required()
            .object<SummaryGeneralResponse>("has_items_reprinted", &M::hasItemsReprinted,
                                            SummaryGeneralResponse())
            .object<SummaryGeneralResponse>("reprinted", &M::reprinted, SummaryGeneralResponse())
            .list<SummaryShiftResponse>("shifts", &M::shifts, QList<SummaryShiftResponse>())
            .list<SummaryCashierResponse>("cashiers", &M::cashiers, QList<SummaryCashierResponse>())
            .list<SummarySaleChannelResponse>("sale_channels", &M::saleChannels,
                                              QList<SummarySaleChannelResponse>());
    return table;
}

}  // namespace

SummaryGeneralResponse SummaryGeneralResponse::fromJson(const Json& json) {
    return summaryGeneralResponseTable().read(json);
}

SummaryDiscountResponse SummaryDiscountResponse::fromJson(const Json& json) {
    return summaryDiscountResponseTable().read(json);
}

SummarySurchargeResponse SummarySurchargeResponse::fromJson(const Json& json) {
    return summarySurchargeResponseTable().read(json);
}

SummaryTaxResponse SummaryTaxResponse::fromJson(const Json& json) {
    return summaryTaxResponseTable().read(json);
}

SummaryPaymentResponse SummaryPaymentResponse::fromJson(const Json& json) {
    return summaryPaymentResponseTable().read(json);
}

SummaryShiftResponse SummaryShiftResponse::fromJson(const Json& json) {
    return summaryShiftResponseTable().read(json);
}

SummaryCashierResponse SummaryCashierResponse::fromJson(const Json& json) {
    return summaryCashierResponseTable().read(json);
}

SummarySaleChannelResponse SummarySaleChannelResponse::fromJson(const Json& json) {
    return summarySaleChannelResponseTable().read(json);
}

ReportSummaryResponse ReportSummaryResponse::fromJson(const Json& json) {
    return reportSummaryResponseTable().read(json);
}
