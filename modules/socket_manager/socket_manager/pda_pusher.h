#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"

#include "socket_manager/pda_socket.h"

class HealthCheckService;
class MessageHandler;
class PusherChannel;
class PusherClientManager;
class ReconnectionCoordinator;
struct Message;

// A handheld's end of the device link over the channel service: it joins its cashier's
// connection-request channel, registers there, then talks to the cashier on a presence channel
// of this handheld and that cashier. Messages from the cashier go to the message handler; a
// 10-second health check, the cashier leaving and the application coming back to the foreground
// lead to one reconnection at a time.
class PdaPusher : public QObject {
    Q_OBJECT
public:
    enum class Lifecycle { resumed, inactive, paused, detached };

    struct Environment {
        MessageHandler* messageHandler = nullptr;
        // The login device as it registers (code, name, type, shop, application version).
        std::function<std::optional<PdaSocket::Identity>()> identity;
        // The shop's master (cashier) device code, if one is stored.
        std::function<std::optional<QString>()> masterDeviceCode;
        std::function<bool()> hasNetwork;
        // Registers for the application's foreground changes; the link calls it at most once at
        // a time and disconnects the returned connection to stop listening.
        std::function<QMetaObject::Connection(std::function<void(Lifecycle)>)> observeLifecycle;
        std::chrono::milliseconds healthInterval{10000};
        std::chrono::milliseconds reconnectDelay{2000};
        std::chrono::milliseconds subscribedWait{500};
    };

    PdaPusher(std::shared_ptr<PusherClientManager> manager, Environment environment, QObject* parent = nullptr);
    ~PdaPusher() override;

    // Connects and registers with the cashier (through setupChannels, which the manager runs).
    QCoro::Task<void> initialize(bool isManualReconnection = false);
    QCoro::Task<void> setupChannels();
    QCoro::Task<void> connectToCashier(QString cashierDeviceCode);
    // Throws ConnectionException or NetworkIOException.
    QCoro::Task<bool> sendMessageToServer(Message message);
    void startHealthCheck();
    void didChangeAppLifecycleState(Lifecycle state);
    QCoro::Task<void> disconnect(bool userInitiated = false);

    bool isConnected() const { return connected_; }
    std::optional<QString> cashierDeviceCode() const { return cashierDeviceCode_; }
    PusherClientManager& manager() { return *manager_; }
    ReconnectionCoordinator& coordinator() { return *coordinator_; }
    bool isHealthCheckRunning() const;

signals:
    void connectedChanged(bool connected);

private:
    QCoro::Task<void> subscribeConnectRequestChannel(QString cashierCode);
    QCoro::Task<void> registerWithCashier();
    QCoro::Task<void> subscribeCashierChannel(QString cashierCode, QString ownCode);
    void handleEvent(const Json& data, const QString& label);
    void handleDisconnection();
    void cleanupChannels();
    void setConnected(bool connected);
    void addObserver();
    void removeObserver();
    void startHealthCheckWith(std::function<QCoro::Task<bool>()> check);
    bool channelsHealthy() const;

    std::shared_ptr<PusherClientManager> manager_;
    Environment env_;
    std::unique_ptr<HealthCheckService> healthCheck_;
    std::shared_ptr<ReconnectionCoordinator> coordinator_;
    QPointer<PusherChannel> connectRequestChannel_;
    QPointer<PusherChannel> cashierChannel_;
    QMetaObject::Connection connectRequestSubscription_;
    QList<QMetaObject::Connection> cashierEventSubscription_;
    QList<QMetaObject::Connection> memberRemovedSubscription_;
    QMetaObject::Connection lifecycleObserver_;
    bool connected_ = false;
    std::optional<QString> cashierDeviceCode_;
    bool isObserverAdded_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
