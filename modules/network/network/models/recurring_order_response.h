#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// A table of a booking.
struct RecurringTableResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> name;

    static RecurringTableResponse fromJson(const Json& json);

    bool operator==(const RecurringTableResponse&) const = default;
};

// A product or service of a booking or an order cycle; its keys are those the booking editor sends.
struct RecurringProductResponse {
    std::optional<std::int64_t> productId;
    std::optional<QString> productName;
    std::optional<std::int64_t> productType;
    std::optional<double> productPrice;
    std::optional<double> price;
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<std::int64_t> unitTime;
    std::optional<std::int64_t> unitType;
    std::optional<std::int64_t> unitValue;
    std::optional<Json> productSubInfo;  // the chosen unit, price, quantity and options
    std::optional<double> amountSelect;  // the quantity
    std::optional<QString>
        singleAppointmentDate;  // "yyyy-MM-dd HH:mm:ss", written by the booking editor
    std::optional<QString> exceptionAppointmentTime;  // a time range in its encoded text form

    static RecurringProductResponse fromJson(const Json& json);

    bool operator==(const RecurringProductResponse&) const = default;
};

// An order made from a booking or an order cycle.
struct RecurringOrderResponse {
    std::optional<QString> id;
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> paymentStatus;
    std::optional<QString> orderDate;
    std::optional<QString> checkinTime;
    std::optional<double> paidTotal;
    std::optional<double> grandTotal;
    std::optional<std::int64_t> paidType;
    std::optional<QList<std::int64_t>> paymentDateRange;
    std::optional<QString> billInfo;

    static RecurringOrderResponse fromJson(const Json& json);

    bool operator==(const RecurringOrderResponse&) const = default;
};
