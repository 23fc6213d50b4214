#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/store/condition.h"

// The description of a general local order query. Every field is optional: an unset field adds
// no condition, a set list adds its condition even when empty (an empty `statusIds` matches
// nothing, an empty `excludeStatusIds` excludes nothing). Orders put on the customer's debt
// (`paidType` 2) are never matched.
//
// "Is not" conditions also match orders whose column is empty: SQL would drop them (NULL <> 2 is
// not true), and an order without a `paidType` or a `status` would silently vanish from the
// table board.
struct LoadOrdersParam {
    std::optional<QStringList> orderIds;
    std::optional<std::vector<std::int64_t>> statusIds;
    std::optional<std::vector<std::int64_t>> excludeStatusIds;
    std::optional<std::vector<std::int64_t>> excludePaymentStatusIds;
    // `status` differs from it, or the order is neither paid (2) nor confirmed (3).
    std::optional<std::int64_t> excludePaidCompletedStatusId;
    std::optional<std::int64_t> areaId;
    // Only when true: on a table, widened by the two flags below.
    bool hasTable = false;
    // Also take-away orders (type 1) of sale channel 24.
    bool includeTakeAway = false;
    // Also the shop's own delivery orders (types 5, 4, 2 without an outside channel).
    bool includeDelivery = false;
    std::optional<std::vector<std::int64_t>> orderTypeIds;

    store::Condition getCondition() const;
};

namespace OrderConditions {
// Orders still open for payment: not paid or confirmed, not on debt, and in none of the
// statuses 2, 5 and 8.
store::Condition notPaymentNoDebt();
// Unsent (flag 1 or 3) orders of the shop itself in the given shift.
store::Condition unsyncedOwnOrdersOfShift(const QString& shiftLocalId);
// The shop's own orders: no outside channel (empty or 0).
store::Condition ownOrders();
}  // namespace OrderConditions
