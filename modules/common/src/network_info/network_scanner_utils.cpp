#include "common/network_info/network_scanner_utils.h"

#include <QStringList>
#include <QTcpSocket>

#include <QCoro/QCoroTask>

#include <vector>

#include "common/clock.h"
#include "common/completer.h"
#include "common/network_info/local_network_address.h"
#include "common/network_info/network_info.h"
#include "common/services/log_utils.h"
#include "common/telemetry/telemetry_manager.h"

namespace {

constexpr auto scannerDefaultSubnet = "192.168.1";

// Our own signal handlers go before the socket changes hands or is closed; deletion waits for
// the event loop, since we may be inside one of the socket's own signals.
void scannerDiscardSocket(std::unique_ptr<QTcpSocket> socket) {
    if (!socket) return;
    socket->disconnect();
    socket->abort();
    socket.release()->deleteLater();
}

}  // namespace

QCoro::Task<TcpConnector::Result> QtTcpConnector::connectTo(QString host, quint16 port,
                                                            std::chrono::milliseconds timeout) {
    auto socket = std::make_unique<QTcpSocket>();
    Completer<Outcome> done;
    QObject::connect(socket.get(), &QAbstractSocket::connected, socket.get(),
                     [done]() mutable { done.tryComplete(Outcome::connected); });
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, socket.get(),
                     [done](QAbstractSocket::SocketError error) mutable {
                         switch (error) {
                             case QAbstractSocket::ConnectionRefusedError:
                                 done.tryComplete(Outcome::refused);
                                 break;
                             case QAbstractSocket::SocketTimeoutError:
                                 done.tryComplete(Outcome::timedOut);
                                 break;
                             default:
                                 done.tryComplete(Outcome::failed);
                         }
                     });
    std::unique_ptr<ClockTimer> timer = Clock::instance().createTimer();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &ClockTimer::timeout, timer.get(),
                     [done]() mutable { done.tryComplete(Outcome::timedOut); });
    timer->start(timeout);
    socket->connectToHost(host, port);

    const Outcome outcome = co_await done.future();
    timer->stop();
    timer.release()->deleteLater();  // we may be inside its own signal

    Result result;
    result.outcome = outcome;
    if (outcome == Outcome::connected) {
        socket->disconnect();
        result.socket = std::move(socket);
    } else {
        result.error = outcome == Outcome::timedOut ? QStringLiteral("Connection timed out")
                                                    : socket->errorString();
        scannerDiscardSocket(std::move(socket));
    }
    co_return result;
}

NetworkScannerUtils::NetworkScannerUtils()
    : NetworkScannerUtils(&NetworkScannerUtils::localSubnet, std::make_shared<QtTcpConnector>()) {}

NetworkScannerUtils::NetworkScannerUtils(SubnetProvider subnet,
                                         std::shared_ptr<TcpConnector> connector)
    : subnet_(std::move(subnet)), connector_(std::move(connector)) {}

QString NetworkScannerUtils::subnetOf(const std::optional<QString>& address) {
    if (!address || !LocalNetworkAddress::isPrivateIPv4(*address)) {
        return QString::fromLatin1(scannerDefaultSubnet);
    }
    return address->split(QLatin1Char('.')).mid(0, 3).join(QLatin1Char('.'));
}

QString NetworkScannerUtils::localSubnet() {
    try {
        return subnetOf(LocalNetworkAddress::getIpAddress(*NetworkInfo::current()));
    } catch (...) {
        Log::e(QStringLiteral("Error detecting subnet: ") +
               exceptionText(std::current_exception()));
        return QString::fromLatin1(scannerDefaultSubnet);
    }
}

QCoro::Task<void> NetworkScannerUtils::scanForDevices(OnFound onFound, quint16 port,
                                                      std::chrono::milliseconds timeout) {
    try {
        QString subnet;
        try {
            subnet = subnet_();
        } catch (...) {
            Log::e(QStringLiteral("Error detecting subnet: ") +
                   exceptionText(std::current_exception()));
            subnet = QString::fromLatin1(scannerDefaultSubnet);
        }
        Log::d(QStringLiteral("Scanning subnet %1 for port %2...").arg(subnet).arg(port));
        std::vector<QCoro::Task<void>> checks;
        checks.reserve(254);
        for (int host = 1; host <= 254; ++host) {
            checks.push_back(checkDevice(subnet + QLatin1Char('.') + QString::number(host), port,
                                         timeout, host * spacing_, onFound));
        }
        for (auto& check : checks) co_await std::move(check);
        Log::d(QStringLiteral("Network scan completed."));
    } catch (...) {
        Log::e(QStringLiteral("Error during network scan: ") +
               exceptionText(std::current_exception()));
        throw;
    }
}

QCoro::Task<void> NetworkScannerUtils::checkDevice(QString host, quint16 port,
                                                   std::chrono::milliseconds timeout,
                                                   std::chrono::milliseconds delay,
                                                   OnFound onFound) {
    const QString where = host + QLatin1Char(':') + QString::number(port);
    std::unique_ptr<QTcpSocket> socket;
    try {
        co_await Clock::instance().sleep(delay);
        TcpConnector::Result result = co_await connector_->connectTo(host, port, timeout);
        switch (result.outcome) {
            case TcpConnector::Outcome::connected:
                socket = std::move(result.socket);
                Log::d(QStringLiteral("Device found at ") + where);
                if (socket && onFound) co_await onFound(host, *socket);
                break;
            case TcpConnector::Outcome::refused:
            case TcpConnector::Outcome::timedOut:
                break;  // nobody there: the usual answer
            case TcpConnector::Outcome::failed:
                Log::e(QStringLiteral("Error checking %1 - %2").arg(where, result.error));
                break;
        }
    } catch (...) {
        Log::e(QStringLiteral("Error checking %1 - %2")
                   .arg(where, exceptionText(std::current_exception())));
    }
    scannerDiscardSocket(std::move(socket));
}
