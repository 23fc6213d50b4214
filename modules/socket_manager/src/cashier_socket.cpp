#include "socket_manager/cashier_socket.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTcpSocket>

#include "common/async_mutex.h"
#include "common/clock.h"
#include "common/services/log_utils.h"
#include "data/entities/device/shop_device.h"
#include "socket_manager/frame_reassembler.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/message.h"
#include "socket_manager/message_handler.h"
#include "socket_manager/socket_manager_config.h"
#include "socket_manager/socket_manager_exception.h"

// One client connection: its own frame reassembly and its own receive lock, so a client's
// halves never meet another client's bytes and its frames are handled in order.
class CashierTcpConnection : public LinkConnection {
public:
    CashierTcpConnection(QTcpSocket* socket, qsizetype maxPending)
        : socket(socket), reassembler(maxPending), peer(socket->peerAddress().toString()) {}

    QCoro::Task<bool> send(Message message) override {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            throw NetworkIOException(linkText("failedToSendMessageToClient",
                                              "Gửi tin nhắn đến thiết bị thất bại"));
        }
        const QByteArray frame =
            SocketHelper::frameMessage(QByteArray::fromStdString(message.toJson().dump()));
        // One write puts the whole frame in the socket's buffer: frames never interleave.
        if (socket->write(frame) != frame.size()) {
            Log::e(QStringLiteral("Error sending message to client ") + peer, "CashierSocket");
            throw NetworkIOException(linkText("failedToSendMessageToClient",
                                              "Gửi tin nhắn đến thiết bị thất bại"));
        }
        socket->flush();
        co_return true;
    }
    QString deviceCode() const override { return code; }
    POSDeviceType deviceType() const override { return type; }
    QString describe() const override { return peer; }

    QTcpSocket* socket;
    FrameReassembler reassembler;
    AsyncMutex receiveLock;
    QString peer;
    QString code;
    QString name;
    POSDeviceType type = POSDeviceType::unknown;
};

CashierSocket::CashierSocket(Environment environment, QObject* parent)
    : QObject(parent), env_(std::move(environment)) {}

CashierSocket::~CashierSocket() {
    *alive_ = false;
    stopServer();
}

bool CashierSocket::isServerRunning() const { return server_ && server_->isListening(); }

std::uint16_t CashierSocket::port() const { return port_; }

void CashierSocket::startServer(std::optional<std::uint16_t> port) {
    if (isServerRunning()) return;
    auto address = env_.lanAddress ? env_.lanAddress() : std::nullopt;
    if (!address || address->isNull()) {
        throw NetworkUnavailableException(linkText(
            "noConnectionToNetwork", "Không có kết nối mạng. Vui lòng kiểm tra và thử lại."));
    }
    const std::uint16_t wanted = port.value_or(kDefaultPort);
    auto* server = new QTcpServer(this);
    // Qt binds a server without sharing on this platform: a second listener on the port, from
    // this program or another, is refused instead of silently splitting the connections.
    if (!server->listen(*address, wanted)) {
        const QString error = server->errorString();
        const bool inUse = server->serverError() == QAbstractSocket::AddressInUseError;
        delete server;
        Log::e(QStringLiteral("Server start failed"), "CashierSocket");
        if (inUse) {
            throw ConnectionException(
                QString::fromUtf8("Không thể khởi động máy chủ: Cổng %1 có thể đang được sử dụng bởi "
                                  "ứng dụng khác.")
                    .arg(wanted));
        }
        throw ConnectionException(linkText("cannotStartServer", "Không thể khởi động máy chủ") +
                                  ": " + error);
    }
    server_ = server;
    port_ = server->serverPort();
    connect(server_, &QTcpServer::newConnection, this, &CashierSocket::onNewConnection);
    if (env_.publishAddress) {
        try {
            env_.publishAddress(address->toString(), port_);
        } catch (const std::exception&) {
        }
    }
    emit runningChanged(true);
}

void CashierSocket::stopServer() {
    auto connections = std::move(connections_);
    connections_.clear();
    for (auto& c : connections) {
        if (c->socket) {
            c->socket->disconnect(this);
            c->socket->abort();
            c->socket->deleteLater();
            c->socket = nullptr;
        }
    }
    if (server_) {
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
        if (*alive_) {
            emit clientsChanged();
            emit runningChanged(false);
        }
    }
}

std::vector<ClientDevice> CashierSocket::connectedClients() const {
    std::vector<ClientDevice> clients;
    for (const auto& c : connections_) {
        if (c->isRegistered()) clients.push_back({c->type, c->name, c->code, c});
    }
    return clients;
}

void CashierSocket::onNewConnection() {
    while (server_ && server_->hasPendingConnections()) {
        QTcpSocket* socket = server_->nextPendingConnection();
        auto connection = std::make_shared<CashierTcpConnection>(socket, env_.maxPendingBytes);
        connections_.push_back(connection);
        std::weak_ptr<CashierTcpConnection> weak = connection;
        connect(socket, &QTcpSocket::readyRead, this, [this, weak]() {
            auto c = weak.lock();
            if (!c || !c->socket) return;
            const QByteArray chunk = c->socket->readAll();
            auto outcome = c->reassembler.feed(chunk, Clock::instance().nowMs());
            for (const auto& error : outcome.errors) {
                Log::e(QStringLiteral("Error handling incoming data from ") + c->peer + ": " + error,
                       "CashierSocket");
            }
            for (auto& frame : outcome.frames) handleFrame(std::move(frame), c);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, weak]() {
            if (auto c = weak.lock()) dropConnection(c.get(), true);
        });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, weak](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError) return;  // `disconnected` follows
            if (auto c = weak.lock()) dropConnection(c.get(), false);
        });
    }
}

void CashierSocket::dropConnection(CashierTcpConnection* connection, bool notify) {
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [&](const auto& c) { return c.get() == connection; });
    if (it == connections_.end()) return;
    auto kept = *it;
    connections_.erase(it);
    if (kept->socket) {
        kept->socket->disconnect(this);
        kept->socket->abort();
        kept->socket->deleteLater();
        kept->socket = nullptr;
    }
    if (kept->isRegistered()) {
        emit clientsChanged();
        if (notify && env_.toast) {
            env_.toast(QString::fromUtf8("Thiết bị %1 đã ngắt kết nối").arg(kept->name));
        }
    }
}

QCoro::Task<void> CashierSocket::handleFrame(QString text, std::shared_ptr<CashierTcpConnection> connection) {
    auto alive = alive_;
    auto lock = co_await connection->receiveLock.lock();
    if (!*alive) co_return;
    try {
        auto message = Message::fromText(text.toUtf8());
        if (!message) {
            Log::e(QStringLiteral("Failed to parse message: null result from JSON parsing"), "CashierSocket");
            co_return;
        }
        if (message->type == MessageType::registerDevice) {
            co_await registerClient(std::move(*message), connection);
        } else if (env_.messageHandler) {
            co_await env_.messageHandler->handleMessageFromPda(std::move(*message), connection);
        }
    } catch (const std::exception& e) {
        // A bad frame or a failing handler never closes the client's connection.
        Log::e(QStringLiteral("Error handling message from client ") + connection->peer + ": " + e.what(),
               "CashierSocket");
    }
}

QCoro::Task<void> CashierSocket::registerClient(Message message,
                                                std::shared_ptr<CashierTcpConnection> connection) {
    const auto* data = message.payload<DataRegisterDevice>();
    if (!data) co_return;
    const QString code = data->deviceCode.trimmed();
    bool accepted = data->shopId && env_.shopId && *data->shopId == env_.shopId() &&
                    data->deviceType != POSDeviceType::posCashier && !code.isEmpty() &&
                    SocketManagerConfig::instance().isDeviceTypeAllowed(data->deviceType);
    // The self-declared identity must be one of the shop's synced devices, with its type.
    if (accepted) {
        auto device = env_.findShopDevice ? env_.findShopDevice(code) : std::nullopt;
        accepted = device && device->shopId == env_.shopId() &&
                   device->deviceType == enumId(data->deviceType);
    }
    Message answer(MessageFrom::server, MessageType::registerDevice,
                   accepted ? SocketStatus::success : SocketStatus::fail,
                   accepted ? linkText("success", "Thành công") : linkText("failed", "Thất bại"),
                   std::nullopt, message.requestId);
    if (accepted) {
        // A device that registers again (a new connection after a network drop) replaces its
        // old connection, which is closed so two sockets never speak for one device.
        std::vector<CashierTcpConnection*> stale;
        for (const auto& c : connections_) {
            if (c != connection && c->code == code) stale.push_back(c.get());
        }
        for (auto* c : stale) dropConnection(c, false);
        connection->code = code;
        connection->type = data->deviceType;
        connection->name = data->deviceName.value_or(QString());
        emit clientsChanged();
    }
    try {
        co_await connection->send(answer);
    } catch (const std::exception& e) {
        Log::e(QStringLiteral("Registration answer not sent: ") + e.what(), "CashierSocket");
    }
    if (accepted && env_.toast) {
        env_.toast(QString::fromUtf8("Thiết bị %1 đã kết nối").arg(connection->name));
    }
}
