#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/customer_response.h"
#include "network/models/recurring_order_response.h"
#include "network/models/rule_event_response.h"

// One recurring order cycle.
struct OrderCycleResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> customerId;
    std::optional<QList<RecurringProductResponse>> products;  // what each occurrence orders
    std::optional<QString> note;
    std::optional<CustomerResponse> customer;
    std::optional<QList<RecurringOrderResponse>> orders;  // the orders already made from the cycle
    std::optional<RuleEventResponse> ruleEvent;
    std::optional<std::int64_t> relationId;

    static OrderCycleResponse fromJson(const Json& json);

    bool operator==(const OrderCycleResponse&) const = default;
};

// One occurrence of an order cycle within the asked period.
struct OrderCycleByDateResponse {
    std::optional<QString> dtstart;
    std::optional<QString> dtstartNext;  // the start of the following occurrence
    std::optional<OrderCycleResponse> info;

    static OrderCycleByDateResponse fromJson(const Json& json);

    bool operator==(const OrderCycleByDateResponse&) const = default;
};
