#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "common/json.h"
#include <vector>

#include "socket_manager/link_connection.h"

class HealthCheckService;
class MessageHandler;
class PusherChannel;
class PusherClientManager;
class ReconnectionCoordinator;
struct Message;
struct ShopDevice;

// The cashier's end of the device link over the channel service: it listens on its
// connection-request channel for handhelds' registrations, admits the shop's own devices, opens
// one presence channel per admitted handheld, hands the handhelds' messages to the message
// handler and answers on the same channel. Handhelds are listed once they join their channel.
//
// A registration names its device itself; the service only lets a device join a presence
// channel named after the device its token signed in as, and the link counts only that member
// joining or leaving, so a registration made in another device's name never lists that device.
class CashierPusher : public QObject {
    Q_OBJECT
public:
    struct Environment {
        MessageHandler* messageHandler = nullptr;
        // The cashier's own (login) device code.
        std::function<std::optional<QString>()> ownDeviceCode;
        std::function<std::optional<std::int64_t>()> shopId;
        std::function<bool()> hasNetwork;
        // The shop's synced device with this code; when set, a registration must name one of
        // them with its type.
        std::function<std::optional<ShopDevice>(const QString& code)> findShopDevice;
        // Success toasts ("Thiết bị … đã kết nối").
        std::function<void(const QString&)> toast;
        std::chrono::milliseconds healthInterval{10000};
        std::chrono::milliseconds reconnectDelay{2000};
    };

    CashierPusher(std::shared_ptr<PusherClientManager> manager, Environment environment, QObject* parent = nullptr);
    ~CashierPusher() override;

    QCoro::Task<void> initialize(bool isManualReconnection = false);
    QCoro::Task<void> setupChannels();
    void startHealthCheck();
    // Sends one message as "client-fromCashier"; throws NetworkIOException.
    QCoro::Task<bool> sendMessage(Message message, PusherChannel* channel);
    // Stops the link until the next initialize.
    QCoro::Task<void> disconnect();

    bool isConnected() const { return connected_; }
    // The joined handhelds, in the order they first joined.
    std::vector<ClientDevice> connectedPdas() const { return connectedPdas_; }
    PusherClientManager& manager() { return *manager_; }
    ReconnectionCoordinator& coordinator() { return *coordinator_; }

signals:
    void connectedChanged(bool connected);
    void connectedPdasChanged();

private:
    QCoro::Task<void> handlePdaConnection(Json data);
    QString validateRegistration(const Message& message) const;
    QCoro::Task<void> openPdaChannel(Message message, QString cashierCode);
    void handlePdaMessage(const QString& deviceCode, const Json& data, PusherChannel* channel);
    QCoro::Task<void> sendConnectionResponse(QString requestId, bool success, QString text);
    void disconnectPda(const QString& deviceCode);
    void handleDisconnection();
    void cleanupChannels();
    void setConnected(bool connected);
    void publishPdas(std::vector<ClientDevice> pdas);

    std::shared_ptr<PusherClientManager> manager_;
    Environment env_;
    std::unique_ptr<HealthCheckService> healthCheck_;
    std::shared_ptr<ReconnectionCoordinator> coordinator_;
    QPointer<PusherChannel> connectRequestChannel_;
    QMetaObject::Connection connectRequestSubscription_;
    std::map<QString, QList<QMetaObject::Connection>> pdaSubscriptions_;
    std::map<QString, QPointer<PusherChannel>> pdaChannels_;
    std::vector<ClientDevice> connectedPdas_;
    bool connected_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
