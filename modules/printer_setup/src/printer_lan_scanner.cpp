#include "printer_setup/printer_lan_scanner.h"

#include "common/clock.h"
#include "common/completer.h"
#include "common/network_info/local_network_address.h"
#include "common/network_info/network_info.h"
#include "common/network_info/network_scanner_utils.h"
#include "printer_setup/ipv4_address.h"

#include <QCoro/QCoroTask>
#include <QTcpSocket>

#include <stdexcept>

PrinterLanScanner::PrinterLanScanner(std::function<std::optional<QString>()> ownAddress,
                                     std::shared_ptr<TcpConnector> connector, Options options)
    : ownAddress_(std::move(ownAddress)), connector_(std::move(connector)), options_(options) {}

PrinterLanScanner::PrinterLanScanner()
    : PrinterLanScanner(
          []() -> std::optional<QString> {
              try {
                  return LocalNetworkAddress::getIpAddress(*NetworkInfo::current());
              } catch (...) {
                  return std::nullopt;
              }
          },
          std::make_shared<QtTcpConnector>(), Options()) {}

PrinterLanScanner::~PrinterLanScanner() {
    stop();
}

std::optional<QString> PrinterLanScanner::subnetOf(const std::optional<QString>& address) {
    if (!address) return std::nullopt;
    const auto a = Ipv4Address::parse(address->trimmed());
    if (!a || !a->isLanDestination()) return std::nullopt;
    return QStringLiteral("%1.%2.%3").arg(a->octet(0)).arg(a->octet(1)).arg(a->octet(2));
}

void PrinterLanScanner::stop() {
    *stopped_ = true;
}

QCoro::Task<void> PrinterLanScanner::scan(OnFound onFound) {
    const std::optional<QString> subnet = subnetOf(ownAddress_ ? ownAddress_() : std::nullopt);
    if (!subnet) throw std::runtime_error("no LAN address to scan from");
    struct Progress {
        int left = 254;
        Completer<bool> done;
    };
    auto progress = std::make_shared<Progress>();
    const std::shared_ptr<bool> stopped = stopped_;
    for (int host = 1; host <= 254; ++host) {
        // Each attempt owns copies of what it needs: it may outlive this scan's caller.
        [](QString address, std::chrono::milliseconds delay, std::shared_ptr<TcpConnector> connector,
           Options options, std::shared_ptr<bool> stopped, std::shared_ptr<int> started,
           std::shared_ptr<Progress> progress, OnFound onFound) -> QCoro::Task<void> {
            co_await Clock::instance().sleep(delay);
            if (!*stopped) {
                ++*started;
                try {
                    TcpConnector::Result r = co_await connector->connectTo(address, options.port, options.timeout);
                    if (r.socket) {
                        r.socket->abort();
                        r.socket.release()->deleteLater();
                        if (!*stopped) onFound(address);
                    }
                } catch (...) {
                    // A host that fails in any way is simply not listed.
                }
            }
            if (--progress->left == 0) progress->done.tryComplete(true);
        }(*subnet + "." + QString::number(host), options_.spacing * host, connector_, options_, stopped, started_,
          progress, onFound);
    }
    // A stop ends the wait at once: the attempts under way finish on their own and report nothing.
    auto stopWatch = Clock::instance().createTimer();
    stopWatch->setInterval(std::chrono::milliseconds(50));
    QObject::connect(stopWatch.get(), &ClockTimer::timeout, stopWatch.get(), [stopped, progress] {
        if (*stopped) progress->done.tryComplete(false);
    });
    stopWatch->start();
    co_await progress->done.future();
    stopWatch->stop();
    stopWatch.release()->deleteLater();
}
