#include "network/models/report_dashboard_v3_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<OverviewDataResponse>& overviewDataResponseTable() {
    using M = OverviewDataResponse;
    static const auto table = model_kit::ModelTable<M>("OverviewDataResponse")
                                  .real("sale_returns", &M::saleReturns)
                                  .integer("number_of_orders", &M::numberOfOrders)
                                  .real("revenue", &M::revenue)
                                  .real("discount_total", &M::discountTotal)
                                  .real("surcharge_price", &M::surchargePrice)
                                  .real("paid_partner_discount_price", &M::paidPartnerDiscountPrice)
                                  .real("cost_of_goods_sold", &M::costOfGoodsSold)
                                  .real("product_tax_price_total", &M::productTaxPriceTotal)
                                  .real("tax_price_total", &M::taxPriceTotal)
                                  .real("actual_revenue", &M::actualRevenue)
                                  .real("net_profit", &M::netProfit)
                                  .real("other_income", &M::otherIncome)
                                  .real("other_expenses", &M::otherExpenses)
                                  .real("total_debt", &M::totalDebt)
                                  .real("total_sales", &M::totalSales);
    return table;
}

const model_kit::ModelTable<ChartItemPeriodResponse>& chartItemPeriodResponseTable() {
    using M = ChartItemPeriodResponse;
    static const auto table = model_kit::ModelTable<M>("ChartItemPeriodResponse")
                                  .reals("data", &M::data, QList<double>())
                                  .texts("date_time", &M::dateTime, QList<QString>());
    return table;
}

const model_kit::ModelTable<ChartItemResponse>& chartItemResponseTable() {
    using M = ChartItemResponse;
    static const auto table =
        model_kit::ModelTable<M>("ChartItemResponse")
            .object<ChartItemPeriodResponse>("this_period", &M::thisPeriod)
            .required()
            .object<ChartItemPeriodResponse>("previous_period", &M::previousPeriod);
    return table;
}

const model_kit::ModelTable<ChartDataResponse>& chartDataResponseTable() {
    using M = ChartDataResponse;
    static const auto table =
        model_kit::ModelTable<M>("ChartDataResponse")
            .object<ChartItemResponse>("actual_revenue", &M::actualRevenue)
            .object<ChartItemResponse>("revenue", &M::revenue)
            .object<ChartItemResponse>("total_sales", &M::totalSales)
            .object<ChartItemResponse>("number_of_orders", &M::numberOfOrders)
            .object<ChartItemResponse>("cost_of_goods_sold", &M::costOfGoodsSold)
            .object<ChartItemResponse>("expense", &M::expense)
            .object<ChartItemResponse>("gross_profits_by_sale_of_goods",
                                       &M::grossProfitsBySaleOfGoods)
            .object<ChartItemResponse>("total_income", &M::totalIncome)
            .object<ChartItemResponse>("total_expense", &M::totalExpense);
    return table;
}

const model_kit::ModelTable<ReportDashboardV3Response>& reportDashboardV3ResponseTable() {
    using M = ReportDashboardV3Response;
    static const auto table = model_kit::ModelTable<M>("ReportDashboardV3Response")
                                  .object<OverviewDataResponse>("overview", &M::overview)
                                  .object<ChartDataResponse>("chart", &M::chart);
    return table;
}

}  // namespace

OverviewDataResponse OverviewDataResponse::fromJson(const Json& json) {
    return overviewDataResponseTable().read(json);
}

ChartItemPeriodResponse ChartItemPeriodResponse::fromJson(const Json& json) {
    return chartItemPeriodResponseTable().read(json);
}

ChartItemResponse ChartItemResponse::fromJson(const Json& json) {
    return chartItemResponseTable().read(json);
}

ChartDataResponse ChartDataResponse::fromJson(const Json& json) {
    return chartDataResponseTable().read(json);
}

ReportDashboardV3Response ReportDashboardV3Response::fromJson(const Json& json) {
    return reportDashboardV3ResponseTable().read(json);
}
