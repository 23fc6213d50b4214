#include "raw_tcp_send.h"

#include "common/completer.h"
#include "common/network_info/network_scanner_utils.h"
#include "common/with_timeout.h"

#include <QCoro/QCoroTask>
#include <QTcpSocket>

#include <memory>
#include <stdexcept>

QCoro::Task<void> rawTcpSend(TcpConnector& connector, Ipv4Address address, quint16 port, QByteArray bytes,
                             std::chrono::milliseconds connectTimeout) {
    TcpConnector::Result opened = co_await connector.connectTo(address.toString(), port, connectTimeout);
    if (!opened.socket) throw std::runtime_error(opened.error.toStdString());
    std::unique_ptr<QTcpSocket> socket = std::move(opened.socket);
    const auto release = [&socket] {
        socket->disconnect();
        socket->abort();
        socket.release()->deleteLater();
    };
    if (socket->write(bytes) != bytes.size()) {
        const std::string error = socket->errorString().toStdString();
        release();
        throw std::runtime_error(error);
    }
    while (socket->bytesToWrite() > 0 && socket->state() == QAbstractSocket::ConnectedState) {
        Completer<bool> progress;
        const auto written = QObject::connect(socket.get(), &QTcpSocket::bytesWritten, socket.get(),
                                              [progress]() mutable { progress.tryComplete(true); });
        const auto failed = QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, socket.get(),
                                             [progress]() mutable { progress.tryComplete(false); });
        // A dozen bytes that have not left within seconds never will.
        const bool moved = co_await withTimeout(progress.future(), std::chrono::seconds(10), [] { return false; });
        QObject::disconnect(written);
        QObject::disconnect(failed);
        if (!moved) {
            const std::string error = socket->errorString().toStdString();
            release();
            throw std::runtime_error(error.empty() ? "write failed" : error);
        }
    }
    socket->disconnectFromHost();
    socket->disconnect();
    socket.release()->deleteLater();
}
