#pragma once

#include "common/completer.h"
#include "printing/enum/print_enums.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}
class QTcpSocket;
struct PrinterConfig;

// The raw TCP link to a network printer, always on port 9100: connection, the status request
// and its reply byte, sending and closing. Waits run on the Clock. Only literal private,
// link-local or loopback addresses are ever connected to: a printer's address comes from synced
// data, and a host name or an outside address would let that data send order text anywhere.
class SocketMixin {
public:
    static constexpr quint16 kPort = 9100;
    static constexpr std::chrono::milliseconds kConnectTimeout{5000};
    static constexpr std::chrono::milliseconds kStatusTimeout{5000};

    // statusCommand: the bytes that ask this kind of printer for its status.
    SocketMixin(const PrinterConfig& config, QByteArray statusCommand);
    virtual ~SocketMixin();
    SocketMixin(const SocketMixin&) = delete;
    SocketMixin& operator=(const SocketMixin&) = delete;

    // Opens the connection (at most kConnectTimeout); true when connected. Never throws.
    QCoro::Task<bool> socketConnect();
    // Connects when not connected (no status check then; a failure surfaces at the next
    // sendData); otherwise checks the status unless skipped. Throws PrintException when the
    // printer answers that it is not ready or does not answer.
    QCoro::Task<bool> ensureConnected(bool skipStatusCheck = false);
    // Ready when the printer reports itself so (reply byte without bit 3) within kStatusTimeout,
    // else disconnected. Requests made while one is pending share its answer. Never throws.
    QCoro::Task<PrinterStatus> getStatus();
    // Writes and flushes; true, or throws PrintException.
    QCoro::Task<bool> sendData(QByteArray bytes);
    // Flushes and closes; never throws.
    QCoro::Task<void> socketDisconnect();

    bool isConnected() const { return connected_; }
    const QString& ipAddress() const { return ipAddress_; }
    // Connection attempts made so far by this instance.
    int connectAttempts() const { return connectAttempts_; }

private:
    QCoro::Task<bool> statusAnswer();
    void forgetConnection();
    void answerStatus(bool ready);

    QString ipAddress_;
    QByteArray statusCommand_;
    bool connected_ = false;
    int connectAttempts_ = 0;
    std::unique_ptr<QTcpSocket, void (*)(QTcpSocket*)> socket_;
    std::optional<Completer<bool>> pendingStatus_;
    std::optional<Completer<bool>> pendingFlush_;
    QObject context_;
};
