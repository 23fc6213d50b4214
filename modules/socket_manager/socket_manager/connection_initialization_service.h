#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "common/session/login_service.h"
#include "data/entities/device/device.h"

class PdaPusher;
class PdaSocket;

// The outcome of the last connection start-up of a client device; not the live link.
enum class ConnectionState { idle, connecting, connected, failed };

// Makes a client device (a handheld or an order station) connect to its cashier over the
// transport its order-code setting names (the shop's network or the channel service).
class ConnectionInitializationService : public QObject {
    Q_OBJECT
public:
    struct Environment {
        std::function<std::optional<LoginDeviceInfo>()> loginDevice;
        std::function<std::optional<Device>()> masterDevice;
        // The login device's orders travel through the channel service.
        std::function<bool()> usePusher;
    };

    ConnectionInitializationService(std::shared_ptr<PdaPusher> pdaPusher, std::shared_ptr<PdaSocket> pdaSocket,
                                    Environment environment, QObject* parent = nullptr);

    // Completes when connected or no connection is needed; raises a SocketManagerException or a
    // TimeoutException ("TCP socket connection timed out" on the shop's network).
    QCoro::Task<void> initializeConnection(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // A handheld (type 1 or 2) signed in as a device.
    bool requiresConnection() const;
    bool isConnected() const { return state_ == ConnectionState::connected; }
    ConnectionState state() const { return state_; }

signals:
    void stateChanged(ConnectionState state);

private:
    void setState(ConnectionState state);

    std::shared_ptr<PdaPusher> pdaPusher_;
    std::shared_ptr<PdaSocket> pdaSocket_;
    Environment env_;
    ConnectionState state_ = ConnectionState::idle;
};
