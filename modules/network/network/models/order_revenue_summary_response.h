#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One option or combo part of a line of a revenue-summary order row.
struct ComboProductItemResponse {
    std::optional<QString> id;
    std::optional<QString> groupId;
    std::optional<QString> name;
    std::optional<double> quantity;
    std::optional<double> price;
    std::optional<std::int64_t> productMasterId;
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<std::int64_t> unitExchange;
    std::optional<double> quantitative;
    std::optional<double> comboPrice;
    std::optional<double> vatPercent;
    std::optional<double> vatPrice;
    std::optional<bool> isUpsize;
    std::optional<QString> code;

    static ComboProductItemResponse fromJson(const Json& json);

    bool operator==(const ComboProductItemResponse&) const = default;
};

// One line of a revenue-summary order row.
struct OrderItemSummaryResponse {
    std::optional<QString> id;
    std::optional<QString> orderProductParentId;
    std::optional<QString> productName;
    std::optional<double> discountPrice;
    std::optional<double> discountPercent;
    std::optional<double> surchargePrice;
    std::optional<double> surchargePercent;
    std::optional<double> productTaxPercent;
    std::optional<double> productTaxPrice;
    std::optional<double> price;
    std::optional<double> productPrice;
    std::optional<double> originalPrice;
    std::optional<double> grandTotal;
    std::optional<QString> noteProduct;
    std::optional<double> number;
    std::optional<QList<ComboProductItemResponse>> options;

    static OrderItemSummaryResponse fromJson(const Json& json);

    bool operator==(const OrderItemSummaryResponse&) const = default;
};

// One order row of the revenue summary's list form.
struct OrderRevenueSummaryResponse {
    std::optional<QString> id;
    std::optional<QString> code;
    std::optional<double> grandTotal;
    std::optional<std::int64_t> shiftId;
    std::optional<QString> shiftName;
    std::optional<std::int64_t> status;
    std::optional<QString> multipayMethod;  // the order's payment methods, as sent
    std::optional<double> itemsNumber;
    std::optional<double> total;
    std::optional<double> discountPrice;
    std::optional<double> surchargePrice;
    std::optional<double> taxPrice;
    std::optional<std::int64_t> tableId;
    std::optional<QString> tableName;
    std::optional<QString> date;
    std::optional<QString> datetime;
    std::optional<double> toPayAmount;
    std::optional<double> paidTotal;
    std::optional<QList<OrderItemSummaryResponse>> orderProduct;
    std::optional<QString> customerName;
    std::optional<QString> areaName;
    std::optional<QString> channelName;
    std::optional<std::int64_t> paidType;
    std::optional<std::int64_t> paymentStatus;
    std::optional<QString> lastUpdateLocal;

    static OrderRevenueSummaryResponse fromJson(const Json& json);

    bool operator==(const OrderRevenueSummaryResponse&) const = default;
};
