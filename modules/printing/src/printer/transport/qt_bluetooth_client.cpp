#include "printing/transport/bluetooth_client.h"

#include <memory>

#ifdef ZENTIL_HAVE_QT_BLUETOOTH
#include "common/completer.h"
#include "common/with_timeout.h"

#include <QBluetoothAddress>
#include <QBluetoothLocalDevice>
#include <QBluetoothServiceInfo>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QCoro/QCoroTask>

namespace {
// The serial port profile over RFCOMM, the link receipt printers offer.
class QtBluetoothClient : public BluetoothClient {
public:
    QCoro::Task<bool> isOn() override {
        QBluetoothLocalDevice local;
        co_return local.isValid() && local.hostMode() != QBluetoothLocalDevice::HostPoweredOff;
    }

    QCoro::Task<bool> isConnected() override {
        co_return socket_ && socket_->state() == QBluetoothSocket::SocketState::ConnectedState;
    }

    QCoro::Task<bool> connect(QString address) override {
        co_await disconnect();
        socket_ = std::make_unique<QBluetoothSocket>(QBluetoothServiceInfo::RfcommProtocol);
        Completer<bool> opened;
        QObject::connect(socket_.get(), &QBluetoothSocket::connected, &context_,
                         [opened]() mutable { opened.tryComplete(true); });
        QObject::connect(socket_.get(), &QBluetoothSocket::errorOccurred, &context_,
                         [opened]() mutable { opened.tryComplete(false); });
        socket_->connectToService(QBluetoothAddress(address),
                                  QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
        const bool ok = co_await withTimeout(opened.future(), std::chrono::seconds(10), [] { return false; });
        if (!ok) socket_.reset();
        co_return ok;
    }

    QCoro::Task<bool> write(QByteArray bytes) override {
        if (!socket_) co_return false;
        if (socket_->write(bytes) != bytes.size()) co_return false;
        while (socket_ && socket_->bytesToWrite() > 0) {
            Completer<bool> moved;
            const auto link = QObject::connect(socket_.get(), &QBluetoothSocket::bytesWritten, &context_,
                                               [moved]() mutable { moved.tryComplete(true); });
            const bool ok = co_await withTimeout(moved.future(), std::chrono::seconds(30), [] { return false; });
            QObject::disconnect(link);
            if (!ok) co_return false;
        }
        co_return socket_ != nullptr;
    }

    QCoro::Task<void> disconnect() override {
        if (socket_) {
            socket_->disconnect(&context_);
            socket_->abort();
            socket_.release()->deleteLater();
        }
        co_return;
    }

private:
    std::unique_ptr<QBluetoothSocket> socket_;
    QObject context_;
};
}  // namespace

std::shared_ptr<BluetoothClient> makePlatformBluetoothClient() {
    return std::make_shared<QtBluetoothClient>();
}
#else
std::shared_ptr<BluetoothClient> makePlatformBluetoothClient() {
    return nullptr;
}
#endif
