#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The headline figures of the dashboard.
struct OverviewDataResponse {
    std::optional<double> saleReturns;
    std::optional<std::int64_t> numberOfOrders;
    std::optional<double> revenue;
    std::optional<double> discountTotal;
    std::optional<double> surchargePrice;
    std::optional<double> paidPartnerDiscountPrice;
    std::optional<double> costOfGoodsSold;
    std::optional<double> productTaxPriceTotal;
    std::optional<double> taxPriceTotal;
    std::optional<double> actualRevenue;
    std::optional<double> netProfit;
    std::optional<double> otherIncome;
    std::optional<double> otherExpenses;
    std::optional<double> totalDebt;
    std::optional<double> totalSales;

    static OverviewDataResponse fromJson(const Json& json);

    bool operator==(const OverviewDataResponse&) const = default;
};

// The points of one period, as two lists in the server's order (not checked to be of one length).
struct ChartItemPeriodResponse {
    QList<double> data;
    QList<QString> dateTime;

    static ChartItemPeriodResponse fromJson(const Json& json);

    bool operator==(const ChartItemPeriodResponse&) const = default;
};

// One chart series. Reading fails (ModelParseError) without a usable "this_period".
struct ChartItemResponse {
    ChartItemPeriodResponse thisPeriod;
    std::optional<ChartItemPeriodResponse> previousPeriod;

    static ChartItemResponse fromJson(const Json& json);

    bool operator==(const ChartItemResponse&) const = default;
};

// The dashboard's series; a series that does not read is absent.
struct ChartDataResponse {
    std::optional<ChartItemResponse> actualRevenue;
    std::optional<ChartItemResponse> revenue;
    std::optional<ChartItemResponse> totalSales;
    std::optional<ChartItemResponse> numberOfOrders;
    std::optional<ChartItemResponse> costOfGoodsSold;
    std::optional<ChartItemResponse> expense;
    std::optional<ChartItemResponse> grossProfitsBySaleOfGoods;
    std::optional<ChartItemResponse> totalIncome;
    std::optional<ChartItemResponse> totalExpense;

    static ChartDataResponse fromJson(const Json& json);

    bool operator==(const ChartDataResponse&) const = default;
};

// The dashboard answer.
struct ReportDashboardV3Response {
    std::optional<OverviewDataResponse> overview;
    std::optional<ChartDataResponse> chart;

    static ReportDashboardV3Response fromJson(const Json& json);

    bool operator==(const ReportDashboardV3Response&) const = default;
};
