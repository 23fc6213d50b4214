#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"

class PusherChannel;
class PusherClientManager;

namespace QCoro {
template <typename T>
class Task;
}

#include "socket_manager/prepaid_card_issuance_socket_handler.h"

// The server's events for the whole shop ("private-shop.<shop id>": stock, orders processed on
// the server, online payments confirmed) and for this device ("private-shop.<shop id>.<device
// code>": prepaid cards issued). Runs on every device signed in with a device code. Failures are
// logged, never raised: one channel failing leaves the other working.
class ShopEventPusher : public QObject {
    Q_OBJECT
public:
    struct Environment {
        std::function<std::optional<std::int64_t>()> shopId;
        std::function<std::optional<QString>()> loginDeviceCode;
        // The live stock of one product (ProductStockService::singleReset).
        std::function<void(std::int64_t productId, double quantity)> stockReset;
        // The new-order sound of an online or partner order the server created.
        std::function<QCoro::Task<void>()> playNewOrderSound;
        // Stores the order unless stored and prints it as the shop asks; given the server's order.
        std::function<QCoro::Task<void>(Json order)> handleOrderProcessed;
        // Publishes a paid callback (a push map) to the payment screens; the callback stream
        // when not set.
        std::function<void(const Json& push)> publishPaymentCallback;
        std::function<void(const PrepaidCardIssuanceDto&)> publishIssuance;
        std::function<bool()> isForeground;
    };

    ShopEventPusher(std::shared_ptr<PusherClientManager> manager, Environment environment, QObject* parent = nullptr);
    ~ShopEventPusher() override;

    // Each run replaces the connection, also an established one.
    QCoro::Task<void> initialize();
    // Never raises.
    QCoro::Task<void> setupChannels();
    QCoro::Task<void> disconnect();

    PusherClientManager& manager() { return *manager_; }
    QString shopChannelName() const;

private:
    QCoro::Task<void> setupShopChannel();
    QCoro::Task<void> setupDeviceChannel();
    void clearShopChannel();
    void clearDeviceChannel();
    QCoro::Task<void> onShopEvent(QString event, Json data);

    std::shared_ptr<PusherClientManager> manager_;
    Environment env_;
    PrepaidCardIssuanceSocketHandler issuanceHandler_;
    QPointer<PusherChannel> shopChannel_;
    QPointer<PusherChannel> deviceChannel_;
    QList<QMetaObject::Connection> shopSubscriptions_;
    QMetaObject::Connection deviceSubscription_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
