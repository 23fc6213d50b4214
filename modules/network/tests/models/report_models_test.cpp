#include <gtest/gtest.h>

#include "model_test_support.h"
#include "network/models/best_seller_api_response.h"
#include "network/models/commission_report_response.h"
#include "network/models/e_invoice_summary_response.h"
#include "network/models/model_parse_error.h"
#include "network/models/net_revenue_by_fund_response.h"
#include "network/models/order_index_response.h"
#include "network/models/order_revenue_summary_response.h"
#include "network/models/report_area_response.h"
#include "network/models/report_dashboard_v3_response.h"
#include "network/models/report_summary_response.h"
#include "network/models/shift_info_response.h"
#include "network/models/topping_rp_response.h"
#include "network/models/transaction_summary_response.h"

namespace {

// A revenue summary holding every section that the request always asks for.
Json reportSummaryAnswer() {
    Json answer = Json::object();
    for (const char* section :
         {"uncompleted", "completed", "paid", "debt", "with_discount", "tax", "discount_item",
          "sales", "unpaid", "returned", "has_canceled_items", "canceled", "price_change_item"}) {
        answer[section] = {{"count", 1}, {"sum", 10}};
    }
    answer["total_discount"] = {{"total_discount_order", 1}};
    answer["total_surcharge"] = {{"total_surcharge_item", "2"}};
    answer["total_tax"] = {{"total_tax_order", 3.5}};
    return answer;
}

}  // namespace

TEST(ReportModels, RevenueSummarySectionsDefaultsAndRequiredOnes) {
    Json answer = reportSummaryAnswer();
    answer["customers_number"] = "12";
    answer["payments"] = R"([{"count": 1}, 2])";
    answer["shifts"] = answerJson(R"([{"shift_id": "4"}])");
    const ReportSummaryResponse summary = ReportSummaryResponse::fromJson(answer);
    EXPECT_EQ(summary.customersNumber, 12);
    EXPECT_EQ(summary.revenue, 0.0);
    ASSERT_EQ(summary.payments.size(), 1);
    EXPECT_EQ(summary.payments[0].count, 1);
    EXPECT_EQ(summary.payments[0].assetId, "");
    EXPECT_EQ(summary.payments[0].sum, 0.0);
    EXPECT_EQ(summary.paid.count, 1);
    EXPECT_EQ(summary.totalSurcharge.totalSurchargeItem, 2.0);
    EXPECT_EQ(summary.totalTax.totalTaxOrder, 3.5);
    EXPECT_EQ(summary.reprinted, SummaryGeneralResponse{});
    EXPECT_EQ(summary.hasItemsReprinted.count, 0);
    EXPECT_EQ(summary.shifts.at(0).shiftId, 4);
    EXPECT_EQ(summary.shifts.at(0).shiftName, "");
    EXPECT_TRUE(summary.cashiers.isEmpty() && summary.saleChannels.isEmpty());

    const struct {
        Json value;
        std::int64_t customers;
    } customers[] = {{12.7, 12}, {true, 1}, {"abc", 0}};
    for (const auto& c : customers) {
        Json a = reportSummaryAnswer();
        a["customers_number"] = c.value;
        EXPECT_EQ(ReportSummaryResponse::fromJson(a).customersNumber, c.customers) << c.value;
    }

    const struct {
        Json value;
        const char* assetId;
    } assets[] = {{5, "5"}, {nullptr, ""}, {"A", "A"}};
    for (const auto& a : assets) {
        EXPECT_EQ(SummaryPaymentResponse::fromJson({{"asset_id", a.value}}).assetId, a.assetId);
    }

    for (const char* section : {"uncompleted", "total_tax", "price_change_item"}) {
        for (const Json& broken : {Json(), Json::object(), Json(3), Json("{oops")}) {
            Json a = reportSummaryAnswer();
            a[section] = broken;
            EXPECT_THROW(ReportSummaryResponse::fromJson(a), ModelParseError)
                << section << " " << broken;
        }
    }
}

TEST(ReportModels, CashTotalsFundsAndInvoiceSummary) {
    const TransactionSummaryResponse totals = TransactionSummaryResponse::fromJson(
        answerJson(R"({"summary": {"receipt_sale": 100, "receipt_other": 2.5}})"));
    ASSERT_TRUE(totals.summary);
    EXPECT_EQ(totals.summary->receiptSale, 100.0);
    EXPECT_EQ(totals.summary->receiptOther, 2.5);
    EXPECT_EQ(totals.summary->expenses, 0.0);
    EXPECT_FALSE(
        TransactionSummaryResponse::fromJson(answerJson(R"({"summary": {"receipt_sale": "100"}})"))
            .summary);
    EXPECT_EQ(TransactionSummaryResponse::fromJson(answerJson(R"({"summary": {"expenses": null}})"))
                  .summary->expenses,
              0.0);

    EXPECT_EQ(NetRevenueByFundResponse::fromJson(answerJson(R"({})")),
              (NetRevenueByFundResponse{0, "", 0, 0.0}));
    EXPECT_EQ(
        EInvoiceSummaryResponse::fromJson(answerJson(R"({"published_total_revenue": "1.5e6"})"))
            .publishedTotalRevenue,
        1500000.0);
    EXPECT_EQ(
        EInvoiceSummaryResponse::fromJson(answerJson(R"({"published_total_revenue": "1,500"})"))
            .publishedTotalRevenue,
        0.0);
}

TEST(ReportModels, DashboardSeriesAndOverview) {
    EXPECT_FALSE(ReportDashboardV3Response::fromJson(answerJson(R"({})")).overview);
    EXPECT_FALSE(ReportDashboardV3Response::fromJson(answerJson(R"({"overview": {}})")).overview);

    const ReportDashboardV3Response dashboard = ReportDashboardV3Response::fromJson(answerJson(R"({
        "overview": {"number_of_orders": 7.9, "revenue": "10"},
        "chart": {"revenue": {"this_period": {"data": [1, "2.5", null, "x"],
                                              "date_time": ["2024-05-01", null]}},
                  "total_sales": {"previous_period": {"data": [1]}},
                  "expense": {"this_period": {"data": "1,2,3"}, "previous_period": {}}}})"));
    ASSERT_TRUE(dashboard.overview && dashboard.chart);
    EXPECT_EQ(dashboard.overview->numberOfOrders, 7);
    EXPECT_EQ(dashboard.overview->revenue, 10.0);
    EXPECT_FALSE(dashboard.overview->netProfit);
    const ChartDataResponse& chart = *dashboard.chart;
    ASSERT_TRUE(chart.revenue);
    EXPECT_EQ(chart.revenue->thisPeriod.data, (QList<double>{1, 2.5, 0, 0}));
    EXPECT_EQ(chart.revenue->thisPeriod.dateTime, (QList<QString>{"2024-05-01", "null"}));
    EXPECT_FALSE(chart.revenue->previousPeriod);
    EXPECT_FALSE(chart.totalSales);  // no "this_period": the series is absent
    EXPECT_EQ(chart.expense->thisPeriod.data, (QList<double>{1, 2, 3}));
    EXPECT_TRUE(chart.expense->thisPeriod.dateTime.isEmpty());
    EXPECT_FALSE(chart.expense->previousPeriod);
    EXPECT_THROW(ChartItemResponse::fromJson(answerJson(R"({"previous_period": {"data": []}})")),
                 ModelParseError);
}

TEST(ReportModels, BestSellersToppingsAndAreas) {
    const BestSellerApiResponse none =
        BestSellerApiResponse::fromJson(answerJson(R"({"products": null, "other_product": {}})"));
    EXPECT_TRUE(none.products.isEmpty());
    EXPECT_FALSE(none.otherProduct);
    EXPECT_EQ(none.summary, OtherSummaryBSApi{});

    const BestSellerApiResponse report = BestSellerApiResponse::fromJson(answerJson(R"({
        "products": [{"id": "15", "name": 7}, 3], "other_product": {"quantity": "2"},
        "summary": "{\"revenue\": 100}", "profit": "5"})"));
    EXPECT_EQ(report.products.at(0).id, 15);
    EXPECT_EQ(report.products.at(0).name, "7");
    EXPECT_EQ(report.otherProduct->quantity, 2.0);
    EXPECT_EQ(report.summary.revenue, 100.0);
    EXPECT_FALSE(report.summary.quantity);
    EXPECT_EQ(report.profit, 5.0);
    EXPECT_TRUE(BestSellerApiResponse::fromJson(answerJson(R"({"products": ["{oops"]})"))
                    .products.isEmpty());

    const ToppingRPResponse topping =
        ToppingRPResponse::fromJson(answerJson(R"({"product_category_name": "Topping"})"));
    EXPECT_FALSE(topping.productName);
    EXPECT_EQ(topping.productCategoryName, "Topping");

    const ReportAreaResponse areas = ReportAreaResponse::fromJson(answerJson(
        R"({"summary": {"revenue": 9}, "details": [{"number_of_orders": 3, "name": null}]})"));
    EXPECT_EQ(areas.summary.revenue, 9.0);
    EXPECT_EQ(areas.details.at(0).numberOfOrders, 3.0);
    EXPECT_EQ(areas.details.at(0).name, "");
    EXPECT_TRUE(
        ReportAreaResponse::fromJson(answerJson(R"({"summary": {"id": 1}})")).details.isEmpty());
    for (const char* answer : {R"({})", R"({"summary": {}})", R"({"summary": null})"}) {
        EXPECT_THROW(ReportAreaResponse::fromJson(answerJson(answer)), ModelParseError) << answer;
    }
}

TEST(ReportModels, CommissionTreeKeepsKeyOrderAndSkipsWhatDoesNotRead) {
    const CommissionReportResponse report = CommissionReportResponse::fromJson(answerJson(R"({
        "number_of_orders": "4",
        "details": {
            "9": {"account_id": 9, "transaction_commission_ids": [12, 13],
                  "details": {"2024-05-02": {"order_data": [{"order_id": 1, "paid_flg": true}]},
                              "2024-05-01": {"note": "no orders"}, "x": 5}},
            "3": "{\"account_name\": \"Bình\", \"transaction_commission_ids\": \"5,6\"}",
            "4": {}}})"));
    EXPECT_EQ(report.numberOfOrders, 4);
    ASSERT_TRUE(report.details);
    ASSERT_EQ(report.details->size(), 2);
    EXPECT_EQ(report.details->at(0).first, "9");
    EXPECT_EQ(report.details->at(1).first, "3");
    const CommissionReportDetailResponse& first = report.details->at(0).second;
    EXPECT_EQ(first.transactionCommissionIds, (QList<QString>{"12", "13"}));
    ASSERT_EQ(first.details->size(), 2);
    EXPECT_EQ(first.details->at(0).first, "2024-05-02");
    EXPECT_EQ(first.details->at(0).second.orderData->at(0).orderId, "1");
    EXPECT_EQ(first.details->at(0).second.orderData->at(0).paidFlg, 1);
    EXPECT_FALSE(first.details->at(1).second.orderData);
    EXPECT_EQ(report.details->at(1).second.accountName, "Bình");
    EXPECT_EQ(report.details->at(1).second.transactionCommissionIds, (QList<QString>{"5", "6"}));
    EXPECT_FALSE(report.details->at(1).second.details);

    EXPECT_FALSE(CommissionReportResponse::fromJson(answerJson(R"({"details": {}})")).details);
    const auto skipped =
        CommissionReportResponse::fromJson(answerJson(R"({"details": {"a": {}, "b": 2}})")).details;
    ASSERT_TRUE(skipped);
    EXPECT_TRUE(skipped->isEmpty());
    EXPECT_EQ(
        CommissionReportDetailOrderResponse::fromJson(answerJson(R"({"paid_flg": "0"})")).paidFlg,
        0);
}

TEST(ReportModels, ShiftInfoNestedPartsAndTheGrandTotalOfItsOwn) {
    const ShiftInfoResponse info = ShiftInfoResponse::fromJson(answerJson(R"({
        "sale_order_num": 12, "sale_order_grand_total": 450000,
        "transactions": {"total_income": "100", "other_expenses": 5},
        "shift_transfer_local": "{\"shift_local_id\": \"77\", \"note\": \"ca sáng\"}",
        "assets": [{"asset_id": 1, "is_verify": "1", "is_safe_box": "yes", "debtAmount": "3"}],
        "inventory_details": [{"product_id": 2, "quantity": "1.5"}]})"));
    EXPECT_EQ(info.saleOrderNum, 12);
    EXPECT_EQ(info.saleOrderGrandTotal, 450000.0);
    EXPECT_EQ(info.totalIncome, 100.0);
    EXPECT_EQ(info.otherExpenses, 5.0);
    EXPECT_FALSE(info.totalExpense);
    EXPECT_EQ(info.shiftLocalId, 77);
    EXPECT_EQ(info.note, "ca sáng");
    EXPECT_TRUE(info.assets.at(0).isVerify);
    EXPECT_FALSE(info.assets.at(0).isSafeBox);
    EXPECT_EQ(info.assets.at(0).debtAmount, 3.0);
    EXPECT_EQ(info.inventoryDetails.at(0).quantity, 1.5);

    const ShiftInfoResponse bare =
        ShiftInfoResponse::fromJson(answerJson(R"({"sale_order_num": 12, "transactions": 3})"));
    EXPECT_FALSE(bare.saleOrderGrandTotal);  // the order count is no money amount
    EXPECT_FALSE(bare.totalIncome || bare.preTransferAccountId || bare.shiftNameLocal);
    EXPECT_TRUE(bare.assets.isEmpty() && bare.inventoryDetails.isEmpty());
    EXPECT_FALSE(AssetInfoResponse::fromJson(answerJson(R"({})")).isVerify);
}

TEST(ReportModels, RevenueSummaryRowsAndOrderIndexes) {
    const OrderRevenueSummaryResponse row = OrderRevenueSummaryResponse::fromJson(answerJson(R"({
        "shift_id": "12", "items_number": 3,
        "order_product": [{"number": "1.5", "options": [{"id": 77, "is_upsize": "1"}, {}]}]})"));
    EXPECT_EQ(row.shiftId, 12);
    EXPECT_EQ(row.itemsNumber, 3.0);
    const OrderItemSummaryResponse& line = row.orderProduct->at(0);
    EXPECT_EQ(line.number, 1.5);
    EXPECT_EQ(line.options->at(0).id, "77");
    EXPECT_EQ(line.options->at(0).isUpsize, true);
    EXPECT_FALSE(line.options->at(1).isUpsize);
    EXPECT_FALSE(OrderRevenueSummaryResponse::fromJson(answerJson(R"({})")).orderProduct);

    const Json entry = answerJson(R"({"category_id": 7, "order_index_category": 2})");
    const OrderIndexResponse category = OrderIndexResponse::fromJson(entry, "category");
    EXPECT_EQ(category.id, 7);
    EXPECT_EQ(category.orderIndex, 2);
    const OrderIndexResponse product = OrderIndexResponse::fromJson(entry, "product");
    EXPECT_FALSE(product.id || product.orderIndex);

    QList<OrderIndexResponse> entries;
    for (const char* e : {R"({"product_id": 7, "order_index_product": "3"})",
                          R"({"product_id": 8, "order_index_product": null})",
                          R"({"product_id": 7, "order_index_product": 5})"}) {
        entries.push_back(OrderIndexResponse::fromJson(answerJson(e), "product"));
    }
    const QHash<std::int64_t, std::int64_t> positions =
        OrderIndexResponse::convertToMapIndex(entries);
    EXPECT_EQ(positions, (QHash<std::int64_t, std::int64_t>{{7, 5}}));
    EXPECT_TRUE(OrderIndexResponse::convertToMapIndex({}).isEmpty());
}
