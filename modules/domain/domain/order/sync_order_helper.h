#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "common/json.h"
#include "domain/order/sync_order_result.h"

class OrderUseCase;
struct SyncOrderResponse;

namespace QCoro {
template <typename T>
class Task;
}

// Turns the server's answer to one order upload into local effects and a SyncOrderResult.
// Holds no state of its own; each upload makes a new one.
//
// Every write goes through the store's read-change-write (`safeUpdateOrder`) or stores the
// server's own copy, never a copy of the order as it was sent: the cashier may have changed the
// order while the upload was in flight, and that newer version must survive and go up next.
// An order the server refuses is kept on the device, marked failed and shown to the user;
// nothing a cashier took is deleted because an upload was refused.
class SyncOrderHelper {
public:
    struct Options {
        SyncOrderEffects effects;
        // The shop's print option "printPrepaidCardInfo" (1: the bill shows the card figures).
        std::function<std::int64_t()> printPrepaidCardInfo;
    };

    SyncOrderHelper(OrderUseCase& orders, Options options);

    // `data` is the answer's data object; `order` the order as it was sent.
    QCoro::Task<SyncOrderResult> handleSyncResponse(Json data, Order order);

    // The answer's order with its lines (the answer sends them beside it), or none.
    static std::optional<Order> serverCopy(const Json& data);
    // The server's copy of a successful or old-version answer with the prepaid-card figures.
    std::optional<Order> importedCopy(const Json& data, const SyncOrderResponse& response) const;
    SyncOrderResult handleSyncSuccess(const Json& data, const SyncOrderResponse& response,
                                      const Order& sent, bool storeWhenNoCopy = true);

private:
    SyncOrderResult handleSyncSystemError(const Order& sent);
    QCoro::Task<SyncOrderResult> handleSyncDataInvalid(const Json& data,
                                                       const SyncOrderResponse& response,
                                                       const Order& sent);
    QCoro::Task<SyncOrderResult> handleSyncQuantityInvalid(const SyncOrderResponse& response,
                                                           const Order& sent);
    SyncOrderResult handleSyncOldVersion(const Json& data, const SyncOrderResponse& response,
                                         const Order& sent);
    SyncOrderResult handleSyncDeviceNotFound(const Order& sent);
    SyncOrderResult handleAssetInvalid(const Order& sent);
    SyncOrderResult handleDuplicate(const Order& sent);

    Order importCardInfo(Order order, const SyncOrderResponse& response) const;
    // Marks the stored order failed (flag 3, five failures) unless it changed since it was sent.
    void markFailed(const Order& sent);
    // Marks the stored order uploaded unless it changed since it was sent.
    void markUploaded(const Order& sent);
    void markUnlessNewer(const Order& sent, std::int64_t synFlag, std::int64_t localCountFail);
    void notify(QString text, QString button, bool dismissible = false,
                SyncNotice::Action action = SyncNotice::Action::close,
                std::optional<Order> order = std::nullopt) const;

    OrderUseCase& orders_;
    Options options_;
};
