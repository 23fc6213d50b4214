#pragma once

#include <QList>
#include <QString>

#include <optional>

struct NetworkInterfaceAddresses;
class NetworkInfo;

// The machine's most likely LAN address, among its wired, wireless, virtual and tunnel
// interfaces: the device-link server shows it, the printer pages and the network scanner use it.
class LocalNetworkAddress {
public:
    // The best private IPv4 address by interface-name score; without any, the first
    // non-loopback address of the listing (any family); none without one or when listing fails.
    static std::optional<QString> getIpAddress(const NetworkInfo& info);
    static std::optional<QString> getIpAddress(const QList<NetworkInterfaceAddresses>& interfaces);
    // The usual gateway of that address: its last part replaced by 1; none unless IPv4.
    static std::optional<QString> getDefaultGatewayIp(const NetworkInfo& info);

    // Four dot-separated integers in 10/8, 172.16/12 or 192.168/16 (parts not range-checked).
    static bool isPrivateIPv4(const QString& text);
    // How much an interface name looks like the shop's LAN (higher is likelier).
    static int scoreInterface(const QString& name);
};
