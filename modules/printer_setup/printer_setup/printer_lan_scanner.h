#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}
class TcpConnector;

// Finds the network printers of this computer's /24 by trying their printer port, for the scan
// dialog. Unlike a guess at "192.168.1", a computer without a LAN address scans nothing; and a
// stopped scan (its dialog closed) starts no further connection and reports nothing more.
class PrinterLanScanner {
public:
    using OnFound = std::function<void(const QString& address)>;
    struct Options {
        quint16 port = 9100;
        std::chrono::milliseconds timeout{300};
        std::chrono::milliseconds spacing{10};
    };

    PrinterLanScanner(std::function<std::optional<QString>()> ownAddress, std::shared_ptr<TcpConnector> connector,
                      Options options);
    // This computer's LAN address and Qt's connections.
    PrinterLanScanner();
    ~PrinterLanScanner();

    // Host n of the subnet starts n × spacing after the call; completes when all were tried or
    // the scan was stopped. Throws std::runtime_error when there is no LAN address to scan from.
    QCoro::Task<void> scan(OnFound onFound);
    void stop();
    bool isStopped() const { return *stopped_; }
    // Connection attempts started so far (tests).
    int started() const { return *started_; }

    // "192.168.5" for 192.168.5.23; none for an address outside the shop's network ranges.
    static std::optional<QString> subnetOf(const std::optional<QString>& address);

private:
    std::function<std::optional<QString>()> ownAddress_;
    std::shared_ptr<TcpConnector> connector_;
    Options options_;
    std::shared_ptr<bool> stopped_ = std::make_shared<bool>(false);
    std::shared_ptr<int> started_ = std::make_shared<int>(0);
};
