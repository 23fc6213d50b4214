#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"
#include "common/session/login_service.h"
#include "socket_manager/pusher_channel_client.h"
#include "socket_manager/pusher_constants.h"

class QNetworkAccessManager;

// One connection to the channel service for one link object: connecting (with the owner's
// channel set-up inside the 30-second limit), subscribing with authorisation and a 10-second
// limit, disconnecting, and reporting errors and re-established connections to the owner through
// its three handler slots. Every link owns its own manager, so no connection is shared.
//
// The bearer token goes only to an authorisation host the deployment lists (PusherConstants);
// neither it nor any payload is ever logged. The client's diagnostic lines stay off unless the
// deployment setting "pusher_diagnostics" is "1".
class PusherClientManager : public QObject {
    Q_OBJECT
public:
    struct Environment {
        std::function<PusherConstants()> constants;
        std::function<std::optional<LoginDeviceInfo>()> loginDevice;
        std::function<bool()> hasMasterDevice;
        std::function<std::optional<QString>()> accessToken;
        std::function<std::optional<std::int64_t>()> shopId;
        // The "wsAuthDomain" preference, read at every subscription.
        std::function<QString()> wsAuthDomain;
        std::chrono::milliseconds connectTimeout{30000};
        std::chrono::milliseconds subscribeTimeout{10000};
        bool diagnostics = false;

        // The signed-in state of this installation, the deployment's settings.
        static Environment standard();
    };

    explicit PusherClientManager(Environment environment = Environment::standard(), QObject* parent = nullptr);
    ~PusherClientManager() override;

    // For a signed-in device; raises the link's exceptions unchanged, anything else as a
    // ConnectionException.
    QCoro::Task<void> connect(bool isManualReconnection = false);
    // Without the device checks; every failure is a ConnectionException.
    QCoro::Task<void> connectWithoutDevice();
    // A subscribed channel (owned by the client; hold it in a QPointer). Raises
    // PusherSubscriptionException or NetworkTimeoutException.
    QCoro::Task<PusherChannel*> subscribe(QString channelName);
    // Never raises.
    QCoro::Task<void> disconnect();

    PusherConnectionState state() const { return state_; }
    bool isEstablished() const { return client_ && state_ == PusherConnectionState::connected; }
    bool isManualReconnection() const { return isManualReconnection_; }
    // The owner reconnects on its own meanwhile: a connection the client re-establishes by
    // itself does not re-run the owner's channel set-up.
    void setManualReconnection(bool on) { isManualReconnection_ = on; }
    PusherChannelClient* client() const { return client_; }
    Environment& environment() { return env_; }

    // Installs the owner's channel set-up and the error handlers that log "[<owner>] Pusher Error:
    // …" and "[<owner>] Subscription Error: …" (tag "Pusher"). `alive` guards the set-up.
    void installOwner(const QString& owner, std::shared_ptr<bool> alive, std::function<QCoro::Task<void>()> setupChannels);

    // Set by the owner at construction.
    std::function<void(const QString& message, std::optional<std::int64_t> code, const Json& data)> pusherErrorHandler;
    std::function<void(const QString& message, const Json& data)> subscriptionErrorHandler;
    std::function<QCoro::Task<void>()> connectedHandler;

private:
    QCoro::Task<void> initializeClient();
    QCoro::Task<PusherChannelAuth> authorize(QString socketId, QString channelName);
    void reportPusherError(const QString& message, std::optional<std::int64_t> code, const Json& data);
    void reportSubscriptionError(const QString& message, const Json& data);
    void releaseClient();

    Environment env_;
    QPointer<PusherChannelClient> client_;
    PusherConnectionState state_ = PusherConnectionState::disconnected;
    QMetaObject::Connection lifecycleSubscription_;
    QMetaObject::Connection errorSubscription_;
    bool isManualReconnection_ = false;
    QNetworkAccessManager* network_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
