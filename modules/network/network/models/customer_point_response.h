#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One entry of a customer's point history, tied to one order.
struct CustomerPointResponse {
    std::optional<QString> orderId;
    std::optional<QString> orderCode;
    std::optional<QString> cashierName;
    std::optional<std::int64_t> status;
    std::optional<QString> orderDate;
    std::optional<QString> customerName;
    std::optional<double> grandTotal;
    std::optional<double> paidTotal;
    std::optional<double> accumulationPoint;
    std::optional<double> usedAccumulationPoint;
    std::optional<double> cashExchangeAccumulationPoint;
    std::optional<double> point;
    std::optional<std::int64_t> sourceType;
    std::optional<double> exchangePoint;
    std::optional<double> beforeTotalPoint;
    std::optional<double> afterTotalPoint;
    std::optional<QString> note;
    std::optional<QString> id;
    std::optional<QString> updatedAt;
    std::optional<QString> shopName;
    std::optional<double> toPayAmount;
    std::optional<double> paidPartnerDiscountPrice;  // an amount of money: kept with its fraction
    std::optional<double> actualRevenue;

    static CustomerPointResponse fromJson(const Json& json);

    bool operator==(const CustomerPointResponse&) const = default;
};
