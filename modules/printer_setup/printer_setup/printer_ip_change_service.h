#pragma once

#include "printer_setup/printer_ip_change_types.h"

#include <QList>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace QCoro {
template <typename T>
class Task;
}
class TcpConnector;

// Changes the network address stored in an Xprinter or Zywell receipt or label printer: by the
// vendors' UDP discovery and "save" datagrams, by the raw set-address command over TCP, or by
// the same command over USB. Also the subnet arithmetic that checks and suggests addresses and
// the reachability probe run before a change.
//
// Every address goes through Ipv4Address: nothing is sent to an address with leading zeros, and
// connections and unicast datagrams go only to LAN destinations. A discovery reply counts only
// when it comes from the address it states, so another host cannot redirect the "save".
class PrinterIpChangeService {
public:
    // The vendors' ports; tests move them to free ports of their loopback peers.
    struct Ports {
        quint16 xprinter = 9000;
        quint16 zywell = 1460;
        quint16 receipt = 9100;
        quint16 label = 4000;
    };
    struct Options {
        Ports ports;
        std::chrono::milliseconds discoveryWindow{4000};
        // Replaces the broadcast targets when set: loopback has no broadcast, so the tests send
        // their discovery and save datagrams to the peers' own addresses.
        QStringList targetOverride;
    };
    // Runs a program with its arguments (never through a shell); the exit code, -1 when it
    // could not run.
    using ProcessRunner = std::function<QCoro::Task<int>(QString program, QStringList arguments)>;

    PrinterIpChangeService();
    PrinterIpChangeService(Options options, ProcessRunner runner, std::shared_ptr<TcpConnector> connector);

    static QByteArray findPayload(PrinterIpChangeBrand brand);
    static QByteArray foundTag(PrinterIpChangeBrand brand);

    // --- subnet arithmetic (texts in, texts out; invalid input gives false, empty or none) ---
    static bool isValidSubnetMask(const QString& mask);
    static bool sameSubnet(const QString& a, const QString& b, const QString& mask);
    static std::optional<QString> calculateBroadcast(const QString& address, const QString& mask);
    static QStringList broadcastTargetAddresses(const QString& address, const QString& mask);
    static QString suggestGatewayInSubnet(const QString& address, const QString& mask);
    // `draw` gives a uniform number in 0..bound-1; the default is a non-cryptographic generator.
    static std::optional<QString> randomIpInSubnet(const QString& address, const QStringList& excluded,
                                                   const QString& gateway, const QString& mask,
                                                   std::function<std::uint32_t(std::uint32_t)> draw = {});
    // Why a new printer address cannot be used in the subnet of `ownAddress`/`mask`: not a
    // canonical address, reserved, outside the private and link-local ranges, or the subnet's
    // network or broadcast address. Nothing when it can be used.
    static std::optional<QString> newAddressProblem(const QString& newAddress, const QString& ownAddress,
                                                    const QString& mask);

    // --- datagrams and commands ---
    static QString formatMacAddress(const QByteArray& mac);
    static std::optional<PrinterIpChangeNetworkDevice> parseFoundResponse(PrinterIpChangeBrand brand,
                                                                          const QByteArray& datagram);
    static QByteArray ipv4Bytes(const QString& address);  // throws std::invalid_argument
    static QByteArray buildZywellSavePayload(const QString& gateway, const QString& newAddress,
                                             const QByteArray& mac, const QString& mask);
    static QByteArray buildXprinterSavePayload(const QString& gateway, const QString& newAddress,
                                               const QByteArray& mac, const QString& mask);
    static QByteArray buildRawIpPayload(PrinterIpChangeDeviceGroup group, const QString& gateway,
                                        const QString& newAddress, const QString& mask);

    // --- operations ---
    QCoro::Task<std::vector<PrinterIpChangeNetworkDevice>> discoverAll(QString ownAddress, QString mask);
    QCoro::Task<void> saveAuto(PrinterIpChangeNetworkDevice device, QString ownAddress, QString gateway,
                               QString newAddress, QString mask);
    QCoro::Task<void> changeIpViaLan(QString currentAddress, PrinterIpChangeDeviceGroup group,
                                     QString gateway, QString newAddress, QString mask);
    QCoro::Task<void> changeIpViaUsb(PrinterIpChangeDeviceGroup group, QString gateway, QString newAddress,
                                     QString mask, PrinterIpChangeUsbDevice device);
    QCoro::Task<bool> isIpAlive(QString address);
    QCoro::Task<QList<PrinterIpChangeUsbDevice>> scanUsbDevices();

    // --- this computer's network settings ---
    static std::pair<QString, QString> selectNetworkConfig(const QList<PrinterIpChangeAdapterInfo>& adapters,
                                                           const QString& ownAddress);
    // The IPv4 addresses of this computer's interfaces with their masks and default gateways.
    static QList<PrinterIpChangeAdapterInfo> listAdaptersInfo();
    // (gateway, subnetMask) for the computer's address, each empty when not found.
    static std::pair<QString, QString> loadNetworkConfig(const QString& ownAddress);

    static ProcessRunner systemProcessRunner();

private:
    QCoro::Task<std::vector<PrinterIpChangeNetworkDevice>> discoverBrand(PrinterIpChangeBrand brand,
                                                                         QString ownAddress, QString mask);
    QCoro::Task<void> sendUdp(QString ownAddress, QByteArray datagram, quint16 port, QString mask,
                              QStringList extraTargets = {});
    QStringList targets(const QString& ownAddress, const QString& mask) const;
    quint16 brandPort(PrinterIpChangeBrand brand) const;

    Options options_;
    ProcessRunner runner_;
    std::shared_ptr<TcpConnector> connector_;
};
