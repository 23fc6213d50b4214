#include "socket_manager/shop_event_pusher.h"

#include <QCoroTask>

#include "common/bloc/stream_utils.h"
#include "common/enums/screen_enums.h"
#include "common/services/log_utils.h"
#include "socket_manager/pusher_client_manager.h"

namespace {

// The event's data as an object (a JSON text of one is decoded); none otherwise.
std::optional<Json> shopEventObject(const Json& data) {
    Json object = data;
    if (object.is_string()) object = Json::parse(object.get<std::string>(), nullptr, false);
    if (!object.is_object()) return std::nullopt;
    return object;
}

std::optional<Json> shopEventMember(const std::optional<Json>& object, const char* key) {
    if (!object || !object->contains(key) || !(*object)[key].is_object()) return std::nullopt;
    return (*object)[key];
}

std::int64_t shopEventInt(const Json& object, const char* key) {
    if (!object.contains(key)) return 0;
    const Json& value = object[key];
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number()) return std::int64_t(value.get<double>());
    if (value.is_string()) return QString::fromStdString(value.get<std::string>()).toLongLong();
    return 0;
}

}  // namespace

ShopEventPusher::ShopEventPusher(std::shared_ptr<PusherClientManager> manager, Environment environment, QObject* parent)
    : QObject(parent),
      manager_(std::move(manager)),
      env_(std::move(environment)),
      issuanceHandler_(env_.publishIssuance, env_.isForeground) {
    manager_->installOwner(QStringLiteral("ShopEventPusher"), alive_, [this] { return setupChannels(); });
}

ShopEventPusher::~ShopEventPusher() {
    *alive_ = false;
    manager_->connectedHandler = {};
    for (const auto& c : shopSubscriptions_) QObject::disconnect(c);
    QObject::disconnect(deviceSubscription_);
}

QString ShopEventPusher::shopChannelName() const {
    return QStringLiteral("private-shop.") + QString::number(env_.shopId ? env_.shopId().value_or(0) : 0);
}

QCoro::Task<void> ShopEventPusher::initialize() {
    co_await manager_->connectWithoutDevice();
}

QCoro::Task<void> ShopEventPusher::setupChannels() {
    co_await setupShopChannel();
    co_await setupDeviceChannel();
}

QCoro::Task<void> ShopEventPusher::setupShopChannel() {
    clearShopChannel();
    try {
        PusherChannel* channel = co_await manager_->subscribe(shopChannelName());
        shopChannel_ = channel;
        for (const char* name : {"inventory_processed", "order_processed", "payment_online_processed"}) {
            const QString wanted = QString::fromLatin1(name);
            shopSubscriptions_ << QObject::connect(channel, &PusherChannel::event, this,
                                                   [this, wanted](const QString& event, const Json& data) {
                                                       if (event == wanted) onShopEvent(event, data);
                                                   });
        }
    } catch (const std::exception&) {
        Log::e(QStringLiteral("Failed to setup shop event channel"), QStringLiteral("ShopEventPusher"));
    }
}

QCoro::Task<void> ShopEventPusher::setupDeviceChannel() {
    clearDeviceChannel();
    const std::optional<std::int64_t> shop = env_.shopId ? env_.shopId() : std::nullopt;
    const QString code = (env_.loginDeviceCode ? env_.loginDeviceCode().value_or(QString()) : QString()).trimmed();
    if (!shop || *shop < 1 || code.isEmpty()) {
        Log::d(QStringLiteral("Skip prepaid card issuance channel: missing shop id or device code"),
               QStringLiteral("PrepaidCardIssuance"));
        co_return;
    }
    try {
        PusherChannel* channel =
            co_await manager_->subscribe(QStringLiteral("private-shop.%1.%2").arg(*shop).arg(code));
        deviceChannel_ = channel;
        deviceSubscription_ =
            QObject::connect(channel, &PusherChannel::event, this, [this](const QString& event, const Json& data) {
                if (event == QLatin1String("prepaid_cards_issued")) issuanceHandler_.handle(data, event);
            });
    } catch (const std::exception&) {
        clearDeviceChannel();
        Log::e(QStringLiteral("Failed to setup prepaid card issuance channel"), QStringLiteral("PrepaidCardIssuance"));
    }
}

QCoro::Task<void> ShopEventPusher::onShopEvent(QString event, Json data) {
    auto alive = alive_;
    try {
        const std::optional<Json> payload = shopEventMember(shopEventObject(data), "data");
        if (event == QLatin1String("inventory_processed")) {
            Log::d(QStringLiteral("inventory_processed"), QStringLiteral("InventoryPusher"));
            if (!payload || !payload->contains("product_id") || !payload->contains("quantity_in_stock") ||
                !(*payload)["quantity_in_stock"].is_number()) {
                co_return;
            }
            if (env_.stockReset) {
                env_.stockReset(shopEventInt(*payload, "product_id"), (*payload)["quantity_in_stock"].get<double>());
            }
        } else if (event == QLatin1String("order_processed")) {
            Log::d(QStringLiteral("order_processed"), QStringLiteral("OrderProcessedPusher"));
            if (!payload) co_return;
            // An order the server made for an online shop or partner announces itself.
            if (shopEventInt(*payload, "push_type") == 0 && shopEventInt(*payload, "external_app_identify_id") > 0 &&
                env_.playNewOrderSound) {
                co_await env_.playNewOrderSound();
                if (!*alive) co_return;
            }
            if (env_.handleOrderProcessed) co_await env_.handleOrderProcessed(*payload);
        } else if (event == QLatin1String("payment_online_processed")) {
            Log::d(QStringLiteral("payment_online_processed"), QStringLiteral("PaymentOnlineProcessedPusher"));
            const std::optional<Json> callback = shopEventMember(payload, "data_callback");
            if (!callback) co_return;
            if (env_.publishPaymentCallback) {
                env_.publishPaymentCallback(*callback);
            } else {
                StreamUtils::addData<Json>(StreamType::callbackPayment, *callback);
            }
        }
    } catch (const std::exception& e) {
        Log::e(QStringLiteral("Shop event %1 failed: %2").arg(event, QString::fromUtf8(e.what())),
               QStringLiteral("ShopEventPusher"));
    }
}

void ShopEventPusher::clearShopChannel() {
    for (const auto& c : shopSubscriptions_) QObject::disconnect(c);
    shopSubscriptions_.clear();
    QPointer<PusherChannel> channel = shopChannel_;
    shopChannel_ = nullptr;
    if (channel && manager_->client()) manager_->client()->unsubscribe(channel->name());
}

void ShopEventPusher::clearDeviceChannel() {
    QObject::disconnect(deviceSubscription_);
    QPointer<PusherChannel> channel = deviceChannel_;
    deviceChannel_ = nullptr;
    if (channel && manager_->client()) manager_->client()->unsubscribe(channel->name());
}

QCoro::Task<void> ShopEventPusher::disconnect() {
    clearDeviceChannel();
    clearShopChannel();
    co_await manager_->disconnect();
}
