#include "printing/printer_sink.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroAbstractSocket>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>

#include <coroutine>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kPrinterSinkStallMs = 30000;

// Resumes when the descriptor can take more bytes (true) or after the stall time-out (false).
// The notifier and timer are deleted later: the coroutine resumes from inside their signals.
struct PrinterSinkWritable {
    int fd;
    bool ready = false;
    bool done = false;
    QSocketNotifier* notifier = nullptr;
    QTimer* timer = nullptr;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Write);
        timer = new QTimer();
        timer->setSingleShot(true);
        const auto finish = [this, handle](bool ok) {
            if (done) return;
            done = true;
            ready = ok;
            handle.resume();
        };
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [finish] { finish(true); });
        QObject::connect(timer, &QTimer::timeout, timer, [finish] { finish(false); });
        timer->start(kPrinterSinkStallMs);
    }
    bool await_resume() {
        notifier->setEnabled(false);
        notifier->deleteLater();
        timer->stop();
        timer->deleteLater();
        return ready;
    }
};

QString printerSinkCode(int error) {
    switch (error) {
        case EACCES:
        case EPERM: return QStringLiteral("PERMISSION_LOST");
        default: return QStringLiteral("WRITE_FAILED");
    }
}
}  // namespace

UsbNodeSink::~UsbNodeSink() {
    close();
}

QCoro::Task<bool> UsbNodeSink::open(QString* failure) {
    close();
    fd_ = ::open(node_.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd_ < 0) {
        *failure = errno == EACCES || errno == EPERM ? QStringLiteral("PERMISSION_DENIED")
                                                     : QStringLiteral("CONNECTION_FAILED");
        co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<QString>> UsbNodeSink::write(QByteArray bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        if (fd_ < 0) co_return QStringLiteral("NOT_CONNECTED");
        const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const bool writable = co_await PrinterSinkWritable{fd_};
            if (!writable) co_return QStringLiteral("WRITE_FAILED");
            continue;
        }
        const int error = n < 0 ? errno : EIO;
        close();
        co_return printerSinkCode(error);
    }
    co_return std::nullopt;
}

void UsbNodeSink::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

TcpPrinterSink::TcpPrinterSink(QString address, quint16 port) : address_(std::move(address)), port_(port) {}

TcpPrinterSink::~TcpPrinterSink() {
    close();
}

QCoro::Task<bool> TcpPrinterSink::open(QString* failure) {
    close();
    socket_ = std::make_unique<QTcpSocket>();
    socket_->connectToHost(address_, port_);
    const bool ok = co_await qCoro(socket_.get()).waitForConnected(std::chrono::seconds(5));
    if (!ok) {
        *failure = QStringLiteral("CONNECTION_FAILED");
        close();
    }
    co_return ok;
}

QCoro::Task<std::optional<QString>> TcpPrinterSink::write(QByteArray bytes) {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) co_return QStringLiteral("NOT_CONNECTED");
    if (socket_->write(bytes) != bytes.size()) co_return QStringLiteral("WRITE_FAILED");
    while (socket_ && socket_->bytesToWrite() > 0) {
        const auto moved = co_await qCoro(socket_.get()).waitForBytesWritten(std::chrono::milliseconds(kPrinterSinkStallMs));
        if (!moved) co_return QStringLiteral("WRITE_FAILED");
    }
    co_return std::nullopt;
}

void TcpPrinterSink::close() {
    if (!socket_) return;
    // Closed in order so that the printer gets every byte; deleted later because a socket may be
    // closed from inside one of its own signals.
    QTcpSocket* socket = socket_.release();
    socket->disconnectFromHost();
    socket->deleteLater();
}
