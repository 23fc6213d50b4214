#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "common/enums/order_enums.h"
#include "data/entities/order/order.h"

// The outcome of reconciling an incoming order with its stored copy: on success the order to
// save; on refusal the order to show (usually the stored copy) and the message for the user.
struct MergeResult {
    bool isSuccess = false;
    Order order;
    std::optional<QString> message;

    static MergeResult success(Order order) { return {true, std::move(order), std::nullopt}; }
    static MergeResult failure(Order order, QString message) {
        return {false, std::move(order), std::move(message)};
    }
    MergeResult copyWith(Order other) const { return {isSuccess, std::move(other), message}; }
};

// The two-way merge of an incoming order with its stored copy.
struct MergeOrderResult {
    Order order;
    bool haveChangesFromInput = false;
    bool haveChangesFromLocal = false;

    QString toString() const;
};

// What the merge reads besides the two orders. Filled by the caller once per merge; tests fill
// it by hand, so the merge never reaches the store or the session itself.
struct OrderMergeEnvironment {
    std::function<std::optional<Order>(const QString& localId)> loadOrder;
    // The shop's completed status id; none when the shop has no completed status.
    std::function<std::optional<std::int64_t>()> completedStatusId;
    std::function<bool()> isCashier;
    // The order's amounts worked out again; the order unchanged when not given.
    std::function<Order(const Order&)> recalculate;
    // Local wall-clock time "yyyy-MM-dd HH:mm:ss"; the Clock's when not given.
    std::function<QString()> nowText;
};

// Decides whether an incoming version of an order (from a screen of this device, a handheld or
// the server) may replace the stored copy, merges the two line by line, and answers the order to
// save or a refusal with its message. Saves nothing.
//
// A closed order (merged, cancelled, rejected), a completed or a paid one is not reopened by a
// device that has not seen the closing; a stale copy does not overwrite newer local work.
// Two copies with the same version that disagree are a conflict: while this device still holds
// an edit the server has not taken (sync flag 1), the local edit wins and goes up again with a
// higher version, instead of the server's copy overwriting it and the order counting as sent.
MergeResult mergeOrderWithLocal(Order incoming, OrderSource source,
                                const OrderMergeEnvironment& environment);

// The refusal text of a closed, completed or paid stored copy.
QString orderMergeFailureReason(bool cancelled, bool merged, bool rejected,
                                bool localHasCompleted = false, bool localHasPaid = false);
