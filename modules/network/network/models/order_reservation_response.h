#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/customer_response.h"
#include "network/models/recurring_order_response.h"
#include "network/models/rule_event_response.h"

// One booking master. Its dates are those of its rule and of its occurrences.
struct OrderReservationResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<QString> code;
    std::optional<std::int64_t> areaId;
    std::optional<QString> areaName;
    std::optional<std::int64_t> numberOfTables;
    std::optional<QList<RecurringTableResponse>> tables;
    std::optional<std::int64_t> customerId;
    std::optional<std::int64_t> numberOfAdults;
    std::optional<QList<RecurringProductResponse>> products;
    std::optional<QString> note;
    std::optional<QString> createdAt;
    std::optional<CustomerResponse> customer;
    std::optional<QList<RecurringOrderResponse>> orders;
    std::optional<RuleEventResponse> ruleEvent;
    std::optional<bool> isPaymentCycle;
    std::optional<std::int64_t> relationId;
    std::optional<RecurringOrderResponse> paidInOrder;

    static OrderReservationResponse fromJson(const Json& json);

    bool operator==(const OrderReservationResponse&) const = default;
};

// One occurrence of a booking in a date range.
struct OrderReservationByDateResponse {
    std::optional<QString> dtstart;
    std::optional<QString> dtend;
    std::optional<OrderReservationResponse> info;  // the booking master

    static OrderReservationByDateResponse fromJson(const Json& json);

    bool operator==(const OrderReservationByDateResponse&) const = default;
};
