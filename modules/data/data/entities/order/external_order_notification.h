#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/store/condition.h"

namespace store {
template <class E>
struct EntityDef;
}
struct Order;

// The counter's notice of an order that arrived from outside (online or partner platform, table
// QR code, pickup), kept so that notices survive a restart and can be put aside and shown again.
// Store entity 48, keyed by `orderId` (replace on conflict): one notice per order.
struct ExternalOrderNotification {
    std::int64_t id = 0;
    QString orderId;
    QString title;
    std::int64_t versionCode = 0;
    std::int64_t pushType = 0;
    std::int64_t typeOrder = 0;
    std::int64_t orderStatus = 0;
    std::int64_t paymentStatus = 0;
    std::int64_t error = 0;
    std::int64_t externalAppIdentifyId = 0;
    std::int64_t status = 0;
    QString orderDate;
    QString orderCode;
    std::int64_t timestamp = 0;  // ms since the epoch; the notice lists order by it
    QString driverNote;
    QString bookingTime;
    bool isPickup = false;
    bool isShow = false;  // shown and put aside, to be shown again later
    std::optional<QString> areaName;
    std::int64_t deliveryExternalAppIdentifyId = 0;
    std::optional<std::int64_t> shopId;

    // "[area - table]", or "" when either name is missing or empty.
    static QString placeText(const std::optional<QString>& areaName,
                             const std::optional<QString>& tableName);
    // From an order on this device, made at `nowMs`.
    static ExternalOrderNotification fromOrder(const Order& order,
                                               std::optional<std::int64_t> orderStatus,
                                               std::int64_t nowMs);
    // From a push message (its JSON object) read at `readAtMs`.
    static ExternalOrderNotification fromPushNoti(const Json& message, std::int64_t readAtMs,
                                                  const QString& bookingTime,
                                                  const std::optional<QString>& areaName,
                                                  const std::optional<QString>& tableName,
                                                  std::optional<std::int64_t> orderStatus);

    bool operator==(const ExternalOrderNotification&) const = default;
    static const store::EntityDef<ExternalOrderNotification>& storeEntity();
};

namespace ExternalOrderNotificationQuery {
inline constexpr auto orderId = store::P<&ExternalOrderNotification::orderId>;
inline constexpr auto isShow = store::P<&ExternalOrderNotification::isShow>;
inline constexpr auto bookingTime = store::P<&ExternalOrderNotification::bookingTime>;
inline constexpr auto isPickup = store::P<&ExternalOrderNotification::isPickup>;
inline constexpr auto status = store::P<&ExternalOrderNotification::status>;
inline constexpr auto timestamp = store::P<&ExternalOrderNotification::timestamp>;
inline constexpr auto pushType = store::P<&ExternalOrderNotification::pushType>;
inline constexpr auto orderStatus = store::P<&ExternalOrderNotification::orderStatus>;
inline constexpr auto externalAppIdentifyId =
    store::P<&ExternalOrderNotification::externalAppIdentifyId>;
}  // namespace ExternalOrderNotificationQuery
