#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/enums/edition_enums.h"
#include "socket_manager/frame_reassembler.h"

class MessageHandler;
class HealthCheckService;
class ReconnectionCoordinator;
class QTcpSocket;
struct Message;

namespace QCoro {
template <typename T>
class Task;
}

// A handheld's end of the device link on the shop's network: connects to the cashier, registers,
// keeps the link alive with heartbeats, reconnects after a loss and passes every message from
// the cashier to the message handler.
class PdaSocket : public QObject {
    Q_OBJECT
public:
    static constexpr std::uint16_t kDefaultPort = 6688;

    struct Identity {
        QString deviceCode;
        QString deviceName;
        POSDeviceType deviceType = POSDeviceType::pda;
        std::int64_t shopId = 0;
        QString appVersion;
    };
    struct Environment {
        MessageHandler* messageHandler = nullptr;
        // The login device; none: connecting fails.
        std::function<std::optional<Identity>()> identity;
        // Whether the device has any network at all.
        std::function<bool()> hasNetwork;
        std::chrono::milliseconds connectTimeout{5000};
        std::chrono::milliseconds heartbeatTimeout{5000};
        std::chrono::milliseconds heartbeatInterval{10000};
    };

    explicit PdaSocket(Environment environment, QObject* parent = nullptr);
    ~PdaSocket() override;

    // Connects, registers and starts the heartbeat; throws a SocketManagerException.
    QCoro::Task<void> connectToServer(QString ip, std::optional<std::uint16_t> port = std::nullopt,
                                      bool isManualReconnection = false);
    // The user's disconnect: no automatic reconnection afterwards.
    void disconnect();
    // Throws ConnectionException "Chưa kết nối đến thiết bị thu ngân" when not connected.
    QCoro::Task<bool> sendMessageToServer(Message message);

    bool isConnected() const { return connected_; }
    std::optional<QString> serverIp() const { return serverIp_; }
    std::optional<std::uint16_t> serverPort() const { return serverPort_; }

signals:
    void connectedChanged(bool connected);

private:
    QCoro::Task<void> sendMessageRegisterDeviceWithServer();
    QCoro::Task<bool> heartbeat();
    void handleDisconnection();
    void closeSocket();
    void setConnected(bool connected);
    bool writeFrame(const Message& message);

    Environment env_;
    std::unique_ptr<HealthCheckService> health_;
    std::shared_ptr<ReconnectionCoordinator> coordinator_;
    QTcpSocket* socket_ = nullptr;
    FrameReassembler reassembler_;
    std::optional<QString> serverIp_;
    std::optional<std::uint16_t> serverPort_;
    bool connected_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
