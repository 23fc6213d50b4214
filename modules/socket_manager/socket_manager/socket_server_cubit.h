#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "data/entities/device/device.h"

class CashierPusher;
class CashierSocket;

namespace QCoro {
template <typename T>
class Task;
}

// The cashier's device-link page's actions: start and stop the shop-network server and the
// channel link, and report this computer's address to the server. The running flags and the
// device lists are read from the links themselves, so the page follows changes made elsewhere.
class SocketServerCubit : public QObject {
    Q_OBJECT
public:
    struct Environment {
        // The login device (name, code, type), for the page's device block and the cashier line.
        std::function<std::optional<Device>()> loginDevice;
        std::function<void()> showLoading;
        std::function<void()> closeLoading;
        std::function<void(const QString&)> toastError;
        // This computer's LAN IPv4 address.
        std::function<std::optional<QString>()> localIpAddress;
        std::function<QCoro::Task<void>(QString ip, std::int64_t port)> updateIpCurrentDevice;
    };

    SocketServerCubit(std::shared_ptr<CashierSocket> socket, std::shared_ptr<CashierPusher> pusher,
                      Environment environment, QObject* parent = nullptr);

    QCoro::Task<void> toggleSocketServer(int port);
    QCoro::Task<void> togglePusher();
    QCoro::Task<void> updateIpAddress();
    // The server's port of its last successful start, else 6688.
    int getCurrentPort() const;
    std::optional<QString> getLocalIpAddress() const;

    const Environment& environment() const { return env_; }
    CashierSocket& socket() { return *socket_; }
    CashierPusher& pusher() { return *pusher_; }

    // None when the port text is valid; else the message under the field.
    static std::optional<QString> validatePort(const QString& text);

private:
    std::shared_ptr<CashierSocket> socket_;
    std::shared_ptr<CashierPusher> pusher_;
    Environment env_;
};
