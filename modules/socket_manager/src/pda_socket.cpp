#include "socket_manager/pda_socket.h"

#include <QCoroTask>
#include <QCoro/QCoroAbstractSocket>
#include <QTcpSocket>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "socket_manager/health_check_service.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/message.h"
#include "socket_manager/message_handler.h"
#include "socket_manager/socket_manager_exception.h"

PdaSocket::PdaSocket(Environment environment, QObject* parent)
    : QObject(parent),
      env_(std::move(environment)),
      health_(std::make_unique<HealthCheckService>(env_.heartbeatInterval)),
      coordinator_(std::make_shared<ReconnectionCoordinator>()) {}

PdaSocket::~PdaSocket() {
    *alive_ = false;
    coordinator_->markUserDisconnected();
    health_->stop();
    closeSocket();
}

void PdaSocket::setConnected(bool connected) {
    if (connected_ == connected) return;
    connected_ = connected;
    emit connectedChanged(connected);
}

void PdaSocket::closeSocket() {
    if (!socket_) return;
    QTcpSocket* socket = std::exchange(socket_, nullptr);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    reassembler_ = FrameReassembler();
}

QCoro::Task<void> PdaSocket::connectToServer(QString ip, std::optional<std::uint16_t> port,
                                             bool isManualReconnection) {
    auto alive = alive_;
    serverIp_ = ip;
    serverPort_ = port.value_or(kDefaultPort);
    if (!isManualReconnection) coordinator_->reset();
    if (env_.hasNetwork && !env_.hasNetwork()) {
        throw NetworkUnavailableException(
            linkText("noConnectionToNetwork", "Không có kết nối mạng. Vui lòng kiểm tra và thử lại."));
    }
    if (socket_) co_return;
    auto* socket = new QTcpSocket(this);
    socket_ = socket;
    socket->connectToHost(ip, *serverPort_);
    bool opened = co_await qCoro(socket).waitForConnected(env_.connectTimeout);
    if (!*alive) co_return;
    if (!opened) {
        const auto error = socket->error();
        const QString text = socket->errorString();
        Log::e(QStringLiteral("Socket connection error: ") + text, "PdaSocket");
        if (socket_ == socket) closeSocket();
        handleDisconnection();
        if (error == QAbstractSocket::ConnectionRefusedError || error == QAbstractSocket::NetworkError ||
            error == QAbstractSocket::HostNotFoundError) {
            throw ConnectionException(QString::fromUtf8(
                "Không thể kết nối đến máy thu ngân. Máy chủ có thể đang tắt hoặc địa chỉ IP/cổng không chính xác."));
        }
        throw ConnectionException(linkText("connectionError", "Lỗi kết nối") + ": " + text);
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket]() {
        if (socket != socket_) return;
        auto outcome = reassembler_.feed(socket->readAll(), Clock::instance().nowMs());
        for (const auto& error : outcome.errors)
            Log::e(QStringLiteral("Error handling incoming data: ") + error, "PdaSocket");
        for (const auto& frame : outcome.frames) {
            auto message = Message::fromText(frame.toUtf8());
            if (!message) {
                Log::e(QStringLiteral("Failed to parse message: null result from JSON parsing"), "PdaSocket");
                continue;
            }
            if (env_.messageHandler) env_.messageHandler->handleMessageFromCashier(*message);
        }
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
        if (socket != socket_) return;
        Log::d(QStringLiteral("Socket connection closed by server or network"), "PdaSocket");
        handleDisconnection();
    });
    try {
        co_await sendMessageRegisterDeviceWithServer();
        if (!*alive) co_return;
        health_->start([this, alive]() -> QCoro::Task<bool> {
            if (!*alive) co_return true;
            co_return co_await heartbeat();
        }, [this, alive]() {
            if (*alive) handleDisconnection();
        });
        setConnected(true);
    } catch (const SocketManagerException&) {
        if (*alive) handleDisconnection();
        throw;
    } catch (const std::exception& e) {
        if (*alive) handleDisconnection();
        throw ConnectionException(linkText("cannotConnectToCashier",
                                           "Không thể kết nối đến máy thu ngân. Vui lòng thử lại sau."),
                                  std::current_exception());
    }
}

bool PdaSocket::writeFrame(const Message& message) {
    if (!socket_) return false;
    const QByteArray frame = SocketHelper::frameMessage(QByteArray::fromStdString(message.toJson().dump()));
    if (socket_->write(frame) != frame.size()) {
        throw NetworkIOException(linkText("failedToSendMessageToClient", "Gửi tin nhắn đến thiết bị thất bại"));
    }
    socket_->flush();
    return true;
}

QCoro::Task<void> PdaSocket::sendMessageRegisterDeviceWithServer() {
    if (!socket_) co_return;
    auto identity = env_.identity ? env_.identity() : std::nullopt;
    if (!identity) {
        throw ConnectionException(linkText("loginDeviceNotFound",
                                           "Không tìm thấy thiết bị đăng nhập. Không thể thiết lập kết nối."));
    }
    DataRegisterDevice data{identity->deviceCode, identity->deviceType, identity->deviceName,
                            identity->shopId, identity->appVersion};
    Message message(MessageFrom::pda, MessageType::registerDevice, std::nullopt, std::nullopt, MessageData(data));
    auto waiter = env_.messageHandler->expectResponse(message.requestId);
    writeFrame(message);
    Message answer = co_await env_.messageHandler->waitForResponse(message.requestId, waiter);
    if (answer.status != SocketStatus::success) {
        throw std::runtime_error(answer.message.value_or(linkText("errorHasOccurred", "Đã có lỗi xảy ra")).toStdString());
    }
}

QCoro::Task<bool> PdaSocket::heartbeat() {
    if (!socket_ || !connected_) co_return false;
    try {
        Message ping(MessageFrom::pda, MessageType::heartbeat);
        auto waiter = env_.messageHandler->expectResponse(ping.requestId);
        writeFrame(ping);
        Message answer = co_await env_.messageHandler->waitForResponse(ping.requestId, waiter, env_.heartbeatTimeout);
        co_return answer.status == SocketStatus::success;
    } catch (const std::exception&) {
        co_return false;
    }
}

void PdaSocket::handleDisconnection() {
    closeSocket();
    setConnected(false);
    auto alive = alive_;
    ReconnectionCoordinator::attemptReconnection(coordinator_, [this, alive]() -> QCoro::Task<void> {
        if (!*alive) co_return;
        if (env_.hasNetwork && !env_.hasNetwork()) {
            throw NetworkUnavailableException(
                linkText("noConnectionToNetwork", "Không có kết nối mạng. Vui lòng kiểm tra và thử lại."));
        }
        if (!serverIp_) throw ConnectionException(QStringLiteral("Server IP not set"));
        Log::d(QStringLiteral("Attempting to reconnect to server..."), "PdaSocket");
        co_await connectToServer(*serverIp_, serverPort_, true);
    });
}

void PdaSocket::disconnect() {
    coordinator_->markUserDisconnected();
    health_->stop();
    closeSocket();
    setConnected(false);
}

QCoro::Task<bool> PdaSocket::sendMessageToServer(Message message) {
    if (!connected_) {
        throw ConnectionException(linkText("cashierDeviceNotConnected", "Chưa kết nối đến thiết bị thu ngân"));
    }
    co_return writeFrame(message);
}
