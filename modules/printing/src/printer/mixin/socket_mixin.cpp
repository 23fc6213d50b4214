#include "printing/mixin/socket_mixin.h"

#include "common/with_timeout.h"
#include "data/entities/device/lan_target.h"
#include "data/entities/printer/printer_config.h"
#include "printing/exception/print_exception.h"
#include "resources/s.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QTcpSocket>

namespace {
// Deleted later: the socket may be inside one of its own signals when it is dropped. An open
// connection is closed in order (whatever was written is delivered), not reset.
void socketMixinDrop(QTcpSocket* socket) {
    if (!socket) return;
    socket->disconnect();
    if (socket->state() == QAbstractSocket::ConnectedState) {
        socket->disconnectFromHost();
    } else {
        socket->abort();
    }
    socket->deleteLater();
}
}  // namespace

SocketMixin::SocketMixin(const PrinterConfig& config, QByteArray statusCommand)
    : ipAddress_(config.ipAddress.value_or(QString()).trimmed()),
      statusCommand_(std::move(statusCommand)),
      socket_(nullptr, &socketMixinDrop) {}

SocketMixin::~SocketMixin() {
    if (pendingStatus_) pendingStatus_->tryComplete(false);
}

QCoro::Task<bool> SocketMixin::socketConnect() {
    if (connected_) co_return true;
    ++connectAttempts_;
    const std::optional<QString> address = LanTarget::privateAddress(ipAddress_);
    if (!address) {
        qDebug().noquote() << "Socket connection error: not a private network address:"
                           << ipAddress_;
        co_return false;
    }
    socket_.reset(new QTcpSocket());
    QTcpSocket* socket = socket_.get();
    Completer<bool> opened;
    QObject::connect(socket, &QTcpSocket::connected, &context_,
                     [opened]() mutable { opened.tryComplete(true); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, &context_,
                     [opened, socket]() mutable {
                         qDebug().noquote() << "Socket connection error: " + socket->errorString();
                         opened.tryComplete(false);
                     });
    socket->connectToHost(*address, kPort);
    const bool ok = co_await withTimeout(opened.future(), kConnectTimeout, [] { return false; });
    if (socket_.get() != socket) co_return false;  // dropped meanwhile
    socket->disconnect(&context_);
    if (!ok || socket->state() != QAbstractSocket::ConnectedState) {
        socket_.reset();
        connected_ = false;
        co_return false;
    }
    connected_ = true;
    QObject::connect(socket, &QTcpSocket::readyRead, &context_, [this, socket]() {
        const QByteArray data = socket->readAll();
        if (pendingStatus_ && !pendingStatus_->isCompleted() && !data.isEmpty()) {
            answerStatus((uchar(data[0]) & 0x08) == 0);
        }
    });
    QObject::connect(socket, &QTcpSocket::errorOccurred, &context_, [this, socket]() {
        qDebug().noquote() << "Socket error: " + socket->errorString();
        answerStatus(false);
        forgetConnection();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, &context_, [this]() {
        qDebug().noquote() << "Socket connection closed";
        answerStatus(false);
        forgetConnection();
    });
    co_return true;
}

void SocketMixin::answerStatus(bool ready) {
    if (pendingStatus_) pendingStatus_->tryComplete(ready);
}

void SocketMixin::forgetConnection() {
    connected_ = false;
    socket_.reset();
    if (pendingFlush_) {
        Completer<bool> flush = *pendingFlush_;  // resumes the writer, which drops the slot
        flush.tryComplete(false);
    }
}

QCoro::Task<bool> SocketMixin::ensureConnected(bool skipStatusCheck) {
    if (!connected_) {
        const bool opened = co_await socketConnect();
        co_return opened;
    }
    if (skipStatusCheck) co_return true;
    const PrinterStatus status = co_await getStatus();
    if (status == PrinterStatus::ready) co_return true;
    throw PrintException(S::current().cannotConnectPrinter());
}

QCoro::Task<PrinterStatus> SocketMixin::getStatus() {
    const bool ready = co_await statusAnswer();
    co_return ready ? PrinterStatus::ready : PrinterStatus::disconnected;
}

QCoro::Task<bool> SocketMixin::statusAnswer() {
    if (!connected_) co_return false;
    if (!pendingStatus_ || pendingStatus_->isCompleted()) {
        pendingStatus_.emplace();
        Completer<bool> request = *pendingStatus_;
        bool sent = false;
        try {
            sent = co_await sendData(statusCommand_);
        } catch (...) {
            sent = false;
        }
        if (!sent) request.tryComplete(false);
        const bool ready = co_await withTimeout(request.future(), kStatusTimeout, [] {
            return false;
        });
        request.tryComplete(ready);  // a time-out answers the shared request too
        co_return ready;
    }
    Completer<bool> shared = *pendingStatus_;
    const bool answer = co_await shared.future();
    co_return answer;
}

QCoro::Task<bool> SocketMixin::sendData(QByteArray bytes) {
    if (!connected_ || !socket_) throw PrintException(S::current().cannotConnectPrinter());
    QTcpSocket* socket = socket_.get();
    if (socket->write(bytes) != bytes.size()) {
        throw PrintException(S::current().cannotSendDataToPrinter());
    }
    while (socket_.get() == socket && socket->bytesToWrite() > 0) {
        Completer<bool> progress;
        pendingFlush_ = progress;  // an error or close of the connection fails it
        const QMetaObject::Connection link =
            QObject::connect(socket, &QTcpSocket::bytesWritten, &context_,
                             [progress]() mutable { progress.tryComplete(true); });
        // A peer that stops reading for this long is gone; the job fails rather than hangs.
        const bool moved = co_await withTimeout(progress.future(), std::chrono::seconds(30),
                                                [] { return false; });
        QObject::disconnect(link);
        pendingFlush_.reset();
        if (socket_.get() != socket || !moved) {
            throw PrintException(S::current().cannotSendDataToPrinter());
        }
    }
    if (socket_.get() != socket) throw PrintException(S::current().cannotSendDataToPrinter());
    co_return true;
}

QCoro::Task<void> SocketMixin::socketDisconnect() {
    if (socket_) {
        QTcpSocket* socket = socket_.get();
        socket->flush();
        socket->disconnectFromHost();
    }
    answerStatus(false);
    forgetConnection();
    co_return;
}
