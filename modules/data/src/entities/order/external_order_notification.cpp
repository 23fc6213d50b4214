#include "data/entities/order/external_order_notification.h"

#include "common/utils/parse_utils.h"
#include "data/entities/order/order.h"
#include "data/store/box.h"

namespace {

bool notificationIsPickup(std::int64_t type, std::int64_t externalAppId) {
    return type == 2 && (externalAppId == 2 || externalAppId == 49);
}

const Json& notificationValue(const Json& message, const char* key) {
    static const Json kNull;
    if (!message.is_object()) return kNull;
    const auto it = message.find(key);
    return it == message.end() ? kNull : *it;
}

QString notificationText(const Json& message, const char* key) {
    return ParseUtils::getString(notificationValue(message, key)).value_or(QString());
}

std::int64_t notificationInt(const Json& message, const char* key) {
    return ParseUtils::getInt(notificationValue(message, key)).value_or(0);
}

}  // namespace

QString ExternalOrderNotification::placeText(const std::optional<QString>& areaName,
                                             const std::optional<QString>& tableName) {
    if (!areaName || !tableName || areaName->isEmpty() || tableName->isEmpty()) return QString();
    return QLatin1Char('[') + *areaName + QStringLiteral(" - ") + *tableName + QLatin1Char(']');
}

ExternalOrderNotification ExternalOrderNotification::fromOrder(
    const Order& order, std::optional<std::int64_t> orderStatus, std::int64_t nowMs) {
    ExternalOrderNotification notice;
    notice.orderId = order.localId;
    notice.title = order.title.value_or(QString());
    notice.versionCode = order.versionCode;
    notice.pushType = order.pushType.value_or(0);
    notice.typeOrder = order.type.value_or(0);
    notice.orderStatus = orderStatus.value_or(0);
    notice.paymentStatus = order.paymentStatus;
    notice.externalAppIdentifyId = order.externalAppIdentifyId.value_or(0);
    notice.deliveryExternalAppIdentifyId = order.deliveryExternalAppIdentifyId.value_or(0);
    notice.orderDate = order.orderDate.value_or(QString());
    notice.orderCode = order.code.value_or(QString());
    notice.timestamp = nowMs;
    notice.bookingTime = order.bookingTime.value_or(QString());
    notice.isPickup = notificationIsPickup(notice.typeOrder, notice.externalAppIdentifyId);
    notice.areaName = placeText(order.areaName, order.tableName);
    notice.shopId = order.shopId;
    return notice;
}

ExternalOrderNotification ExternalOrderNotification::fromPushNoti(
    const Json& message, std::int64_t readAtMs, const QString& bookingTime,
    const std::optional<QString>& areaName, const std::optional<QString>& tableName,
    std::optional<std::int64_t> orderStatus) {
    ExternalOrderNotification notice;
    notice.orderId = notificationText(message, "order_id");
    notice.title = notificationText(message, "msg");
    notice.versionCode = notificationInt(message, "version_code");
    notice.pushType = notificationInt(message, "push_type");
    notice.typeOrder = notificationInt(message, "order_type");
    notice.orderStatus = orderStatus.value_or(0);
    notice.paymentStatus = notificationInt(message, "payment_status");
    notice.error = notificationInt(message, "status");
    notice.externalAppIdentifyId = notificationInt(message, "external_app_identify_id");
    notice.orderDate = notificationText(message, "order_date");
    notice.orderCode = notificationText(message, "order_code");
    notice.timestamp = readAtMs;
    notice.bookingTime = bookingTime;
    notice.isPickup = notificationIsPickup(notice.typeOrder, notice.externalAppIdentifyId);
    notice.areaName = placeText(areaName, tableName);
    notice.shopId = ParseUtils::getInt(notificationValue(message, "shop_id"));
    return notice;
}

const store::EntityDef<ExternalOrderNotification>& ExternalOrderNotification::storeEntity() {
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kStringKey;
    using N = ExternalOrderNotification;
    static const store::EntityDef<N> def{
        "ExternalOrderNotification",
        48,
        {
            STORE_FIELD(N, id, 1, 2993288013983341423ULL, kObjectId),
            STORE_FIELD(N, orderId, 2, 3045664724602665475ULL, kStringKey),
            STORE_FIELD(N, title, 3, 1271471701454313900ULL),
            STORE_FIELD(N, versionCode, 4, 6403000266694057155ULL),
            STORE_FIELD(N, pushType, 5, 4519745306627996679ULL),
            STORE_FIELD(N, typeOrder, 6, 7727516756002358305ULL),
            STORE_FIELD(N, orderStatus, 7, 7232094992789918700ULL),
            STORE_FIELD(N, paymentStatus, 8, 4249695325801403550ULL),
            STORE_FIELD(N, error, 9, 837699180214163500ULL),
            STORE_FIELD(N, externalAppIdentifyId, 10, 1389976813072163403ULL),
            STORE_FIELD(N, status, 11, 1155983677183487295ULL),
            STORE_FIELD(N, orderDate, 12, 6131313178247201680ULL),
            STORE_FIELD(N, orderCode, 13, 5427195798177549994ULL),
            STORE_FIELD(N, timestamp, 14, 7581598488065853728ULL),
            STORE_FIELD(N, driverNote, 15, 1552900173195733679ULL),
            STORE_FIELD(N, bookingTime, 16, 2227359452533177016ULL),
            STORE_FIELD(N, isPickup, 17, 7674586768366568587ULL),
            STORE_FIELD(N, isShow, 18, 9129377293094168132ULL),
            STORE_FIELD(N, areaName, 19, 6746043704719284121ULL),
            STORE_FIELD(N, deliveryExternalAppIdentifyId, 20, 2173721511657896358ULL),
            STORE_FIELD(N, shopId, 21, 5440200800667109164ULL),
        },
        {}};
    return def;
}
