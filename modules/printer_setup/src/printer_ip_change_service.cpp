#include "printer_setup/printer_ip_change_service.h"

#include "common/clock.h"
#include "common/completer.h"
#include "common/network_info/network_scanner_utils.h"
#include "common/with_timeout.h"
#include "printer_setup/ipv4_address.h"
#include "printing/transport/usb_raw_sender.h"
#include "printing/transport/windows_usb_scanner.h"
#include "raw_tcp_send.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QUdpSocket>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>

namespace {

std::optional<Ipv4Address> ipChangeParse(const QString& text) {
    return Ipv4Address::parse(text);
}

// Not first part 0 or 255: what the vendors' tools accept as a printer or gateway address.
bool ipChangeUsable(Ipv4Address a) {
    return a.octet(0) >= 1 && a.octet(0) <= 254;
}

qsizetype ipChangeIndexOf(const QByteArray& bytes, const QByteArray& pattern) {
    if (pattern.isEmpty() || bytes.size() < pattern.size()) return -1;
    return bytes.indexOf(pattern);
}

void ipChangeValidateMac(const QByteArray& mac) {
    if (mac.size() != 6) throw std::invalid_argument("macBytes: MAC address must be 6 bytes");
}

QByteArray ipChangeSaveBody(const char* tag, const QByteArray& mac, QByteArray twoBytes,
                            const QString& newAddress, const QString& mask, const QString& gateway) {
    ipChangeValidateMac(mac);
    QByteArray out(tag);
    out += "SAVE";
    out += mac;
    out += twoBytes;
    out += PrinterIpChangeService::ipv4Bytes(newAddress);
    out += PrinterIpChangeService::ipv4Bytes(mask);
    out += PrinterIpChangeService::ipv4Bytes(gateway);
    out += QByteArray("\x8C\x23\x00", 3);  // 9100, low byte first, then 0
    return out;
}

}  // namespace

PrinterIpChangeService::PrinterIpChangeService()
    : PrinterIpChangeService(Options(), systemProcessRunner(), std::make_shared<QtTcpConnector>()) {}

PrinterIpChangeService::PrinterIpChangeService(Options options, ProcessRunner runner,
                                               std::shared_ptr<TcpConnector> connector)
    : options_(std::move(options)), runner_(std::move(runner)), connector_(std::move(connector)) {}

QByteArray PrinterIpChangeService::findPayload(PrinterIpChangeBrand brand) {
    return brand == PrinterIpChangeBrand::xprinter ? QByteArray("XP0001FIND") : QByteArray("ZY0001FIND");
}

QByteArray PrinterIpChangeService::foundTag(PrinterIpChangeBrand brand) {
    return brand == PrinterIpChangeBrand::xprinter ? QByteArray("XP0001FOUND") : QByteArray("ZY0001FOUND");
}

bool PrinterIpChangeService::isValidSubnetMask(const QString& mask) {
    return Ipv4Mask::parse(mask).has_value();
}

bool PrinterIpChangeService::sameSubnet(const QString& a, const QString& b, const QString& mask) {
    const auto x = ipChangeParse(a);
    const auto y = ipChangeParse(b);
    const auto m = Ipv4Mask::parse(mask);
    return x && y && m && m->network(*x) == m->network(*y);
}

std::optional<QString> PrinterIpChangeService::calculateBroadcast(const QString& address, const QString& mask) {
    const auto a = ipChangeParse(address);
    const auto m = Ipv4Mask::parse(mask);
    if (!a || !m) return std::nullopt;
    return m->broadcast(*a).toString();
}

QStringList PrinterIpChangeService::broadcastTargetAddresses(const QString& address, const QString& mask) {
    QStringList out{QStringLiteral("255.255.255.255")};
    if (const auto broadcast = calculateBroadcast(address, mask); broadcast && !out.contains(*broadcast)) {
        out << *broadcast;
    }
    return out;
}

QString PrinterIpChangeService::suggestGatewayInSubnet(const QString& address, const QString& mask) {
    const auto a = ipChangeParse(address);
    const auto m = Ipv4Mask::parse(mask);
    if (!a || !m) return {};
    const auto hosts = m->hosts(*a);
    if (!hosts) return {};
    if (*a != hosts->first) return hosts->first.toString();
    if (*a != hosts->second) return hosts->second.toString();
    return {};
}

std::optional<QString> PrinterIpChangeService::randomIpInSubnet(const QString& address, const QStringList& excluded,
                                                                const QString& gateway, const QString& mask,
                                                                std::function<std::uint32_t(std::uint32_t)> draw) {
    const auto a = ipChangeParse(address);
    const auto m = Ipv4Mask::parse(mask);
    if (!a || !m) return std::nullopt;
    const auto hosts = m->hosts(*a);
    if (!hosts) return std::nullopt;
    const std::uint32_t first = hosts->first.value();
    const std::uint32_t last = hosts->second.value();
    std::set<std::uint32_t> taken;
    QStringList all = excluded;
    all << address << gateway;
    for (const QString& text : all) {
        if (const auto t = ipChangeParse(text); t && t->value() >= first && t->value() <= last) {
            taken.insert(t->value());
        }
    }
    const std::uint64_t count = std::uint64_t(last) - first + 1;
    if (taken.size() >= count) return std::nullopt;
    if (!draw) {
        draw = [](std::uint32_t bound) { return QRandomGenerator::global()->bounded(bound); };
    }
    const std::uint64_t draws = std::min<std::uint64_t>(count, 64);
    for (std::uint64_t i = 0; i < draws; ++i) {
        const std::uint32_t candidate = first + draw(std::uint32_t(count));
        if (!taken.count(candidate)) return Ipv4Address(candidate).toString();
    }
    for (std::uint64_t v = first; v <= last; ++v) {
        if (!taken.count(std::uint32_t(v))) return Ipv4Address(std::uint32_t(v)).toString();
    }
    return std::nullopt;
}

std::optional<QString> PrinterIpChangeService::newAddressProblem(const QString& newAddress, const QString& ownAddress,
                                                                 const QString& mask) {
    const auto a = ipChangeParse(newAddress);
    if (!a) return QStringLiteral("not a canonical IPv4 address");
    if (a->isReserved()) return QStringLiteral("a reserved address");
    if (!a->isPrivate() && !a->isLinkLocal()) return QStringLiteral("not a private or link-local address");
    const auto own = ipChangeParse(ownAddress);
    const auto m = Ipv4Mask::parse(mask);
    if (own && m && m->network(*own) == m->network(*a)) {
        if (*a == m->network(*a)) return QStringLiteral("the network address of the subnet");
        if (*a == m->broadcast(*a)) return QStringLiteral("the broadcast address of the subnet");
    }
    return std::nullopt;
}

QString PrinterIpChangeService::formatMacAddress(const QByteArray& mac) {
    QStringList parts;
    for (const char b : mac) parts << QStringLiteral("%1").arg(quint8(b), 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(':'));
}

std::optional<PrinterIpChangeNetworkDevice> PrinterIpChangeService::parseFoundResponse(PrinterIpChangeBrand brand,
                                                                                       const QByteArray& datagram) {
    const QByteArray tag = foundTag(brand);
    const qsizetype at = ipChangeIndexOf(datagram, tag);
    if (at < 0) return std::nullopt;
    const qsizetype t = at + tag.size();
    if (datagram.size() < t + 18) return std::nullopt;
    const QByteArray mac = datagram.mid(t, 6);
    for (const qsizetype s : {t + 8, t + 6}) {
        if (datagram.size() < s + 12) continue;
        const auto address = Ipv4Address::fromBytes(datagram, s);
        const auto mask = Ipv4Address::fromBytes(datagram, s + 4);
        const auto gateway = Ipv4Address::fromBytes(datagram, s + 8);
        if (!ipChangeUsable(*address) || !Ipv4Mask::parse(mask->toString()) || !ipChangeUsable(*gateway)) continue;
        return PrinterIpChangeNetworkDevice{brand, mac, formatMacAddress(mac), address->toString()};
    }
    return std::nullopt;
}

QByteArray PrinterIpChangeService::ipv4Bytes(const QString& address) {
    const auto a = ipChangeParse(address);
    if (!a) throw std::invalid_argument("ipAddress: Invalid IPv4 address");
    return a->toBytes();
}

QByteArray PrinterIpChangeService::buildZywellSavePayload(const QString& gateway, const QString& newAddress,
                                                          const QByteArray& mac, const QString& mask) {
    QByteArray out = ipChangeSaveBody("ZY0001", mac, QByteArray("\x10\x00", 2), newAddress, mask, gateway);
    out += "-zy80-";
    if (out.size() > 64) throw std::runtime_error("Zywell payload is longer than 64 bytes");
    out.append(64 - out.size(), '\0');
    return out;
}

QByteArray PrinterIpChangeService::buildXprinterSavePayload(const QString& gateway, const QString& newAddress,
                                                            const QByteArray& mac, const QString& mask) {
    return ipChangeSaveBody("XP0001", mac, QByteArray("\xF5\x74", 2), newAddress, mask, gateway);
}

QByteArray PrinterIpChangeService::buildRawIpPayload(PrinterIpChangeDeviceGroup group, const QString& gateway,
                                                     const QString& newAddress, const QString& mask) {
    if (group == PrinterIpChangeDeviceGroup::label) {
        return QByteArray("\x1F\x1B\x1F\x22", 4) + ipv4Bytes(newAddress);
    }
    return QByteArray("\x1F\x1B\x1F\xB2", 4) + ipv4Bytes(newAddress) + ipv4Bytes(mask) + ipv4Bytes(gateway);
}

quint16 PrinterIpChangeService::brandPort(PrinterIpChangeBrand brand) const {
    return brand == PrinterIpChangeBrand::xprinter ? options_.ports.xprinter : options_.ports.zywell;
}

QStringList PrinterIpChangeService::targets(const QString& ownAddress, const QString& mask) const {
    return options_.targetOverride.isEmpty() ? broadcastTargetAddresses(ownAddress, mask) : options_.targetOverride;
}

QCoro::Task<std::vector<PrinterIpChangeNetworkDevice>> PrinterIpChangeService::discoverAll(QString ownAddress,
                                                                                           QString mask) {
    auto xprinter = discoverBrand(PrinterIpChangeBrand::xprinter, ownAddress, mask);
    auto zywell = discoverBrand(PrinterIpChangeBrand::zywell, ownAddress, mask);
    // Both searches run at once: each already has its socket open and its datagrams sent.
    std::vector<PrinterIpChangeNetworkDevice> found = co_await std::move(xprinter);
    std::vector<PrinterIpChangeNetworkDevice> more = co_await std::move(zywell);
    QMap<QString, PrinterIpChangeNetworkDevice> merged;
    for (auto& d : found) merged.insert(brandName(d.brand) + "-" + d.macAddress, d);
    for (auto& d : more) merged.insert(brandName(d.brand) + "-" + d.macAddress, d);
    std::vector<PrinterIpChangeNetworkDevice> out(merged.begin(), merged.end());
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        const QString x = brandName(a.brand);
        const QString y = brandName(b.brand);
        return x != y ? x < y : a.macAddress < b.macAddress;
    });
    co_return out;
}

QCoro::Task<std::vector<PrinterIpChangeNetworkDevice>> PrinterIpChangeService::discoverBrand(
    PrinterIpChangeBrand brand, QString ownAddress, QString mask) {
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(QHostAddress::AnyIPv4, 0)) throw std::runtime_error(socket->errorString().toStdString());
    const quint16 port = brandPort(brand);
    const QByteArray find = findPayload(brand);
    for (const QString& target : targets(ownAddress, mask)) {
        for (int i = 0; i < 2; ++i) socket->writeDatagram(find, QHostAddress(target), port);
    }
    const auto own = Ipv4Address::parse(ownAddress);
    const auto subnet = Ipv4Mask::parse(mask);
    std::vector<PrinterIpChangeNetworkDevice> devices;
    const auto take = [&] {
        while (socket->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket->receiveDatagram();
            const auto device = parseFoundResponse(brand, datagram.data());
            if (!device) continue;
            // A reply counts only from the address it states, and only from the shop's network:
            // the "save" later goes to that address.
            bool isIpv4 = false;
            const quint32 sender = datagram.senderAddress().toIPv4Address(&isIpv4);
            const auto stated = Ipv4Address::parse(device->ipAddress);
            if (!isIpv4 || !stated || stated->value() != sender || !stated->isLanDestination()) continue;
            if (own && subnet && !own->isLoopback() && subnet->network(*own) != subnet->network(*stated)) continue;
            const auto same = std::find_if(devices.begin(), devices.end(),
                                           [&](const auto& d) { return d.macAddress == device->macAddress; });
            if (same != devices.end()) *same = *device;
            else devices.push_back(*device);
        }
    };
    Completer<bool> window;
    QObject::connect(socket.get(), &QUdpSocket::readyRead, socket.get(), take);
    std::unique_ptr<ClockTimer> timer = Clock::instance().createTimer();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &ClockTimer::timeout, timer.get(), [window]() mutable { window.tryComplete(true); });
    timer->start(options_.discoveryWindow);
    co_await window.future();
    take();
    socket->disconnect();
    socket->close();
    timer.release()->deleteLater();  // may be inside its own signal
    co_return devices;
}

QCoro::Task<void> PrinterIpChangeService::sendUdp(QString ownAddress, QByteArray datagram, quint16 port,
                                                  QString mask, QStringList extraTargets) {
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::AnyIPv4, 0)) throw std::runtime_error(socket.errorString().toStdString());
    QStringList all = targets(ownAddress, mask);
    for (const QString& extra : extraTargets) {
        const auto a = Ipv4Address::parse(extra);
        if (a && a->isLanDestination() && !all.contains(a->toString())) all << a->toString();
    }
    for (const QString& target : all) socket.writeDatagram(datagram, QHostAddress(target), port);
    socket.close();
    co_return;
}

QCoro::Task<void> PrinterIpChangeService::saveAuto(PrinterIpChangeNetworkDevice device, QString ownAddress,
                                                   QString gateway, QString newAddress, QString mask) {
    if (device.brand == PrinterIpChangeBrand::zywell) {
        const QByteArray payload = buildZywellSavePayload(gateway, newAddress, device.macBytes, mask);
        co_await sendUdp(ownAddress, payload, options_.ports.zywell, mask);
    } else {
        const QByteArray payload = buildXprinterSavePayload(gateway, newAddress, device.macBytes, mask);
        // Braced lists in a co_await's arguments trip g++ 12: the list is built first.
        const QStringList extra{device.ipAddress};
        co_await sendUdp(ownAddress, payload, options_.ports.xprinter, mask, extra);
    }
}

QCoro::Task<void> PrinterIpChangeService::changeIpViaLan(QString currentAddress, PrinterIpChangeDeviceGroup group,
                                                         QString gateway, QString newAddress, QString mask) {
    const QByteArray command = buildRawIpPayload(group, gateway, newAddress, mask);
    const auto target = Ipv4Address::parse(currentAddress);
    if (!target || !target->isLanDestination()) throw std::invalid_argument("ipAddress: Invalid IPv4 address");
    const quint16 port =
        group == PrinterIpChangeDeviceGroup::label ? options_.ports.label : options_.ports.receipt;
    co_await rawTcpSend(*connector_, *target, port, command, std::chrono::seconds(3));
}

QCoro::Task<void> PrinterIpChangeService::changeIpViaUsb(PrinterIpChangeDeviceGroup group, QString gateway,
                                                         QString newAddress, QString mask,
                                                         PrinterIpChangeUsbDevice device) {
    const QByteArray command = buildRawIpPayload(group, gateway, newAddress, mask);
    co_await UsbRawSender::send(device.toSelector(), command, QStringLiteral("Could not connect to USB printer"),
                                QStringLiteral("Could not send USB data"));
}

QCoro::Task<bool> PrinterIpChangeService::isIpAlive(QString address) {
    const auto a = Ipv4Address::parse(address);
    if (!a || !a->isLanDestination()) co_return false;
    try {
        TcpConnector::Result opened =
            co_await connector_->connectTo(a->toString(), options_.ports.receipt, std::chrono::milliseconds(800));
        if (opened.socket) {
            opened.socket->abort();
            opened.socket.release()->deleteLater();
            co_return true;
        }
    } catch (...) {
    }
    if (!runner_) co_return false;
    try {
        // Linux ping: one probe, one second to answer, numeric output.
        const QStringList arguments{QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"),
                                    QStringLiteral("-W"), QStringLiteral("1"), a->toString()};
        const int code = co_await runner_(QStringLiteral("ping"), arguments);
        co_return code == 0;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<QList<PrinterIpChangeUsbDevice>> PrinterIpChangeService::scanUsbDevices() {
    const QList<WindowsUsbDevice> listed = co_await WindowsUsbScanner::listDevices();
    QList<PrinterIpChangeUsbDevice> out;
    for (const WindowsUsbDevice& d : listed) {
        PrinterIpChangeUsbDevice u;
        u.vendorId = d.vendorId;
        u.productId = d.productId;
        u.deviceId = d.deviceId;
        u.productName = d.productName;
        u.deviceName = d.deviceName;
        u.manufacturerName = d.manufacturerName;
        out << u;
    }
    co_return out;
}

std::pair<QString, QString> PrinterIpChangeService::selectNetworkConfig(
    const QList<PrinterIpChangeAdapterInfo>& adapters, const QString& ownAddress) {
    const auto valid = [](const PrinterIpChangeAdapterInfo& info) {
        const auto ip = Ipv4Address::parse(info.ipAddress);
        const auto gw = Ipv4Address::parse(info.gateway);
        return ip && ipChangeUsable(*ip) && gw && ipChangeUsable(*gw) && Ipv4Mask::parse(info.subnetMask);
    };
    const PrinterIpChangeAdapterInfo* chosen = nullptr;
    for (const auto& info : adapters) {
        if (!valid(info)) continue;
        if (info.ipAddress == ownAddress) {
            chosen = &info;
            break;
        }
        if (!chosen) chosen = &info;
    }
    if (!chosen) return {};
    return {chosen->gateway, chosen->subnetMask};
}

QList<PrinterIpChangeAdapterInfo> PrinterIpChangeService::listAdaptersInfo() {
    // Default gateways per interface from the kernel's routing table (little-endian hex).
    QMap<QString, QString> gateways;
    QFile routes(QStringLiteral("/proc/net/route"));
    if (routes.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = routes.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> f = lines[i].simplified().split(' ');
            if (f.size() < 3 || f[1] != "00000000" || gateways.contains(QString::fromLatin1(f[0]))) continue;
            bool ok = false;
            const quint32 le = f[2].toUInt(&ok, 16);
            if (!ok || le == 0) continue;
            const quint32 value = ((le & 0xFF) << 24) | ((le & 0xFF00) << 8) | ((le >> 8) & 0xFF00) | (le >> 24);
            gateways.insert(QString::fromLatin1(f[0]), Ipv4Address(value).toString());
        }
    }
    QList<PrinterIpChangeAdapterInfo> out;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
            const auto mask = Ipv4Mask::fromPrefix(entry.prefixLength());
            out << PrinterIpChangeAdapterInfo{entry.ip().toString(), mask ? mask->toString() : QString(),
                                              gateways.value(nic.name())};
        }
    }
    return out;
}

std::pair<QString, QString> PrinterIpChangeService::loadNetworkConfig(const QString& ownAddress) {
    return selectNetworkConfig(listAdaptersInfo(), ownAddress);
}

PrinterIpChangeService::ProcessRunner PrinterIpChangeService::systemProcessRunner() {
    return [](QString program, QStringList arguments) -> QCoro::Task<int> {
        auto process = std::make_unique<QProcess>();
        Completer<int> done;
        QObject::connect(process.get(), &QProcess::finished, process.get(),
                         [done](int code, QProcess::ExitStatus status) mutable {
                             done.tryComplete(status == QProcess::NormalExit ? code : -1);
                         });
        QObject::connect(process.get(), &QProcess::errorOccurred, process.get(),
                         [done](QProcess::ProcessError) mutable { done.tryComplete(-1); });
        process->start(program, arguments);
        const int code = co_await withTimeout(done.future(), std::chrono::seconds(10), [] { return -1; });
        process->disconnect();
        if (process->state() != QProcess::NotRunning) process->kill();
        process.release()->deleteLater();
        co_return code;
    };
}
