#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}
class QTcpSocket;

// Where a printer's bytes go once it is open.
class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    // True when open; `failure` gets a native error code otherwise.
    virtual QCoro::Task<bool> open(QString* failure) = 0;
    // None when every byte was written, else the native error code ("PERMISSION_LOST",
    // "WRITE_FAILED", "NOT_CONNECTED").
    virtual QCoro::Task<std::optional<QString>> write(QByteArray bytes) = 0;
    virtual void close() = 0;
};

// A printer device node, written through a non-blocking descriptor: a stalled printer makes
// the write wait on the event loop (up to a wide time-out), never the UI thread. The node is
// only ever one that enumeration found.
class UsbNodeSink : public PrinterSink {
public:
    explicit UsbNodeSink(QString node) : node_(std::move(node)) {}
    ~UsbNodeSink() override;
    QCoro::Task<bool> open(QString* failure) override;
    QCoro::Task<std::optional<QString>> write(QByteArray bytes) override;
    void close() override;

private:
    QString node_;
    int fd_ = -1;
};

// A printer on the network (a deployment route): one TCP connection per open.
class TcpPrinterSink : public PrinterSink {
public:
    TcpPrinterSink(QString address, quint16 port);
    ~TcpPrinterSink() override;
    QCoro::Task<bool> open(QString* failure) override;
    QCoro::Task<std::optional<QString>> write(QByteArray bytes) override;
    void close() override;

private:
    QString address_;
    quint16 port_;
    std::unique_ptr<QTcpSocket> socket_;
};
