#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

#include "common/json.h"

// One order of a group of the commission report.
struct CommissionReportDetailOrderResponse {
    std::optional<QString> orderId;
    std::optional<QString> orderCode;
    std::optional<double> revenue;
    std::optional<double> tipAmount;
    std::optional<double> commissionAmount;
    std::optional<QString> dateTime;
    std::optional<std::int64_t> paidFlg;

    static CommissionReportDetailOrderResponse fromJson(const Json& json);

    bool operator==(const CommissionReportDetailOrderResponse&) const = default;
};

// One group (by default one day) of a staff member: its orders.
struct CommissionReportDetail2Response {
    std::optional<QList<CommissionReportDetailOrderResponse>> orderData;

    static CommissionReportDetail2Response fromJson(const Json& json);

    bool operator==(const CommissionReportDetail2Response&) const = default;
};

// One staff member of the commission report. "details" keeps the answer's key order; an entry that
// does not read is left out, and an object without entries gives no map at all.
struct CommissionReportDetailResponse {
    std::optional<std::int64_t> accountId;
    std::optional<QString> accountName;
    std::optional<std::int64_t> numberOfOrders;
    std::optional<double> commissionAmount;
    std::optional<double> tipAmount;
    std::optional<double> revenueAfterCommission;
    std::optional<QList<std::pair<QString, CommissionReportDetail2Response>>> details;
    std::optional<QList<QString>> transactionCommissionIds;
    std::optional<double> commissionPaidTotal;

    static CommissionReportDetailResponse fromJson(const Json& json);

    bool operator==(const CommissionReportDetailResponse&) const = default;
};

// The staff commission report: the period's totals and one entry per staff member.
struct CommissionReportResponse {
    std::optional<std::int64_t> numberOfOrders;
    std::optional<double> commissionAmount;
    std::optional<double> tipAmount;
    std::optional<double> revenueAfterCommission;
    std::optional<QList<std::pair<QString, CommissionReportDetailResponse>>> details;

    static CommissionReportResponse fromJson(const Json& json);

    bool operator==(const CommissionReportResponse&) const = default;
};
