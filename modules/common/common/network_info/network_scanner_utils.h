#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

namespace QCoro {
template <typename T>
class Task;
}

// Opens the scanner's TCP connections (replaceable in tests).
class TcpConnector {
public:
    enum class Outcome { connected, refused, timedOut, failed };
    struct Result {
        Outcome outcome = Outcome::failed;
        std::unique_ptr<QTcpSocket> socket;  // set when connected
        QString error;                       // the socket's error text otherwise
    };

    virtual ~TcpConnector() = default;
    virtual QCoro::Task<Result> connectTo(QString host, quint16 port,
                                          std::chrono::milliseconds timeout) = 0;
};

// Connections through Qt's TCP socket; the time-out runs on the shared Clock.
class QtTcpConnector : public TcpConnector {
public:
    QCoro::Task<Result> connectTo(QString host, quint16 port,
                                  std::chrono::milliseconds timeout) override;
};

// Finds the devices of the shop's network that accept TCP connections on a port, by trying every
// host of this device's /24 subnet (the handheld looks for the counter computer's device link
// this way). One scanner per scan.
class NetworkScannerUtils {
public:
    // Called for each host that accepted, with the open connection; the scanner waits for it and
    // then closes the connection.
    using OnFound = std::function<QCoro::Task<void>(const QString& host, QTcpSocket& socket)>;
    // The first three parts of the addresses to try, e.g. "192.168.5".
    using SubnetProvider = std::function<QString()>;

    // The subnet of this device's LAN address, connections through Qt.
    NetworkScannerUtils();
    NetworkScannerUtils(SubnetProvider subnet, std::shared_ptr<TcpConnector> connector);

    // Tries hosts 1 to 254, host n starting n × the start spacing after the call (10 ms), all
    // then running at once; completes when every host has been tried. Refused and timed-out
    // connections are ignored; other errors, and errors of onFound, are logged and the scan goes
    // on.
    QCoro::Task<void> scanForDevices(
        OnFound onFound, quint16 port,
        std::chrono::milliseconds timeout = std::chrono::milliseconds(500));

    void setStartSpacing(std::chrono::milliseconds spacing) { spacing_ = spacing; }

    // The /24 of a private IPv4 address ("192.168.5.23" gives "192.168.5"); "192.168.1" for
    // anything else (no address, IPv6, a public address: those are not the shop's network).
    static QString subnetOf(const std::optional<QString>& address);
    // The subnet of this device's LAN address (LocalNetworkAddress on NetworkInfo::current()).
    static QString localSubnet();

private:
    QCoro::Task<void> checkDevice(QString host, quint16 port, std::chrono::milliseconds timeout,
                                  std::chrono::milliseconds delay, OnFound onFound);

    SubnetProvider subnet_;
    std::shared_ptr<TcpConnector> connector_;
    std::chrono::milliseconds spacing_{10};
};
