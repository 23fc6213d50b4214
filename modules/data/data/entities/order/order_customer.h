#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

struct Order;

// The customer an order screen shows beside its order: what the order copies into its customer
// fields and the promotion pass reads (id and group). Kept in the crash draft as a JSON object.
struct OrderCustomer {
    std::int64_t id = 0;
    std::optional<std::int64_t> groupId;
    QString name;
    std::optional<QString> phoneNumber;
    std::optional<QString> email;
    std::optional<QString> address;
    std::int64_t countryId = 358;
    QString countryName = QStringLiteral("Vietnam");

    friend bool operator==(const OrderCustomer&, const OrderCustomer&) = default;

    Json toJson() const;
    // None for anything that is no object with a numeric "id".
    static std::optional<OrderCustomer> fromJson(const Json& json);
    // The customer made from the order's own customer fields.
    static OrderCustomer fromOrder(const Order& order);
};
