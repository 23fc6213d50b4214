#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "socket_manager/link_connection.h"

class MessageHandler;
class QTcpServer;
class QTcpSocket;
struct ShopDevice;
class CashierTcpConnection;
struct Message;

namespace QCoro {
template <typename T>
class Task;
}

// The cashier's end of the device link on the shop's network: a TCP server that admits the
// shop's own handhelds and displays, reassembles their frames per connection and hands their
// messages to the message handler.
//
// The server listens on the shop's LAN address only (never on every interface) and binds its
// port exclusively, so no other program on the machine can take the port over or listen beside
// it. A client is served only after it registered as a device of the shop's synced device list
// with that device's type; the protocol carries no secret, so a device code seen on the network
// is still enough to pose as that device.
class CashierSocket : public QObject {
    Q_OBJECT
public:
    static constexpr std::uint16_t kDefaultPort = 6688;

    struct Environment {
        MessageHandler* messageHandler = nullptr;
        std::function<std::int64_t()> shopId;
        // The shop's synced device with this code, if any.
        std::function<std::optional<ShopDevice>(const QString& code)> findShopDevice;
        // The address to listen on: this computer's LAN address (none: no network).
        std::function<std::optional<QHostAddress>()> lanAddress;
        // Success toasts ("Thiết bị … đã kết nối").
        std::function<void(const QString&)> toast;
        // Publishes the listening address to the shop's server; failures are ignored.
        std::function<void(const QString& ip, std::uint16_t port)> publishAddress;
        // Pending bytes allowed per connection before they are dropped.
        qsizetype maxPendingBytes = 1024 * 1024;
    };

    explicit CashierSocket(Environment environment, QObject* parent = nullptr);
    ~CashierSocket() override;

    // Throws NetworkUnavailableException without a LAN address and ConnectionException when the
    // port cannot be bound. A running server is left as it is.
    void startServer(std::optional<std::uint16_t> port = std::nullopt);
    void stopServer();

    bool isServerRunning() const;
    std::uint16_t port() const;
    std::vector<ClientDevice> connectedClients() const;

signals:
    void clientsChanged();
    void runningChanged(bool running);

private:
    friend class CashierTcpConnection;
    void onNewConnection();
    QCoro::Task<void> handleFrame(QString text, std::shared_ptr<CashierTcpConnection> connection);
    QCoro::Task<void> registerClient(Message message, std::shared_ptr<CashierTcpConnection> connection);
    void dropConnection(CashierTcpConnection* connection, bool notify);

    Environment env_;
    QTcpServer* server_ = nullptr;
    std::uint16_t port_ = 0;
    std::vector<std::shared_ptr<CashierTcpConnection>> connections_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
