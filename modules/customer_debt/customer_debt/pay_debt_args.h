#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "data/entities/order/order.h"

// What "/pay_debt_page" is opened with: who pays, the one order paid when opened from an order
// (none: the customer's whole debt, settled by the server), the debt that bounds the amount,
// and the callback run after a recorded payment, just before the page closes.
struct PayDebtArgs {
    std::optional<std::int64_t> customerId;
    std::optional<QString> customerName;
    std::optional<Order> order;
    std::optional<double> debtAmount;
    std::function<void()> onPaid;
};

Q_DECLARE_METATYPE(PayDebtArgs)
