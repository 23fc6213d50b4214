#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "data/entities/device/device.h"

#include "socket_manager/socket_server_cubit.h"

class PdaPusher;
class PdaSocket;

// The handheld's connection page's actions, over the transport the device's order-code setting
// names.
class SocketClientCubit : public QObject {
    Q_OBJECT
public:
    struct Environment {
        // The login device (name, code, type), for the page's device block and the cashier line.
        std::function<std::optional<Device>()> loginDevice;
        // The shop's cashier as stored (the page's selected cashier at first).
        std::function<std::optional<Device>()> masterDevice;
        std::function<void()> showLoading;
        std::function<void()> closeLoading;
        std::function<void(const QString&)> toastError;
    };

    SocketClientCubit(std::shared_ptr<PdaSocket> socket, std::shared_ptr<PdaPusher> pusher,
                      bool usePusher, Environment environment, QObject* parent = nullptr);

    QCoro::Task<void> connectSocket(QString ip, int port);
    QCoro::Task<void> connectPusher();
    QCoro::Task<void> disconnect();
    bool usePusher() const { return usePusher_; }
    const Environment& environment() const { return env_; }
    PdaSocket& socket() { return *socket_; }
    bool isConnected() const;

    static std::optional<QString> validateIpAddress(const QString& text);
    static std::optional<QString> validatePort(const QString& text) { return SocketServerCubit::validatePort(text); }

signals:
    void connectedChanged(bool connected);

private:
    QCoro::Task<void> guarded(std::function<QCoro::Task<void>()> action, bool pusher);

    std::shared_ptr<PdaSocket> socket_;
    std::shared_ptr<PdaPusher> pusher_;
    bool usePusher_;
    Environment env_;
};
