#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/json.h"
#include "data/entities/order/external_order_notification.h"
#include "data/entities/order/order.h"

struct OnlineOrderEnvironment;

namespace QCoro {
template <typename T>
class Task;
}

// What storing an order that arrives from outside reaches, beside the online-order rules' own
// surroundings (the saver, the completed status, the notice refresh and the updated-order stream).
struct OnlineOrderIntakeEnvironment {
    const OnlineOrderEnvironment* online = nullptr;
    std::function<std::optional<Order>(const QString& localId)> loadOrder;
    // The server's copy of an order; none when it cannot be read.
    std::function<QCoro::Task<std::optional<Order>>(QString orderId)> getOrderDetail;
    // Whether the device holds a sign-in: a push reaching a signed-out till fetches nothing.
    std::function<bool()> isSignedIn;
    // The preference "pushOptions": which partner statuses raise an alert.
    std::function<QStringList()> pushOptions;
    // Whether a push message asks for a new notice of its order, given whether the order is
    // completed (the push record's own rule).
    std::function<bool(const Json& message, bool isCompletedStatus)> pushNeedsNotice;
    std::function<void(const ExternalOrderNotification&)> insertNotification;
    // The app-wide stream of newly received outside orders.
    std::function<void(const ExternalOrderNotification&)> publishReceived;
    std::function<std::int64_t()> nowMs;
};

namespace OrderUtils {

// The status a notice of the order shows: 0 while QR-at-table lines wait, else the order's.
std::int64_t resolveExternalOrderNotificationStatus(const Order& order);

// The notice of an arriving order, from its push message when it came with one.
ExternalOrderNotification buildExternalOrderNotification(const OnlineOrderIntakeEnvironment& env,
                                                         const Order& order,
                                                         const Json* message);

// An order event of the shop's channel: stores the order (a till order stored here stays a till
// order) and raises or refreshes its notice. Errors are logged, never shown.
QCoro::Task<void> handlePusherOrderProcessed(const OnlineOrderIntakeEnvironment& env, Order order);

// A push message about an order: fetches the order and stores it as above, the message deciding
// the notice. Nothing happens without a sign-in or an "order_id".
QCoro::Task<void> handleFcmOrderNotification(const OnlineOrderIntakeEnvironment& env, Json message);

}  // namespace OrderUtils
