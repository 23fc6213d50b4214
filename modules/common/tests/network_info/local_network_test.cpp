#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QMutex>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

#include <QCoro/QCoroTask>

#include <stdexcept>

#include "common/di/service_locator.h"
#include "common/network_info/local_network_address.h"
#include "common/network_info/network_info.h"
#include "common/network_info/network_scanner_utils.h"
#include "common/session/common_func.h"
#include "sync_wait.h"

using namespace std::chrono_literals;

namespace {

using Interfaces = QList<NetworkInterfaceAddresses>;

NetworkInterfaceAddresses interfaceOf(const char* name, std::initializer_list<const char*> ips) {
    NetworkInterfaceAddresses entry{QString::fromLatin1(name), {}};
    for (const char* ip : ips) entry.addresses.push_back(QHostAddress(QString::fromLatin1(ip)));
    return entry;
}

class FixedNetworkInfo : public NetworkInfo {
public:
    explicit FixedNetworkInfo(Interfaces list, bool fail = false)
        : list_(std::move(list)), fail_(fail) {}
    Interfaces interfaces() const override {
        if (fail_) throw std::runtime_error("no access to the interface list");
        return list_;
    }

private:
    Interfaces list_;
    bool fail_;
};

TEST(LocalNetworkAddress, PrivateIPv4Ranges) {
    const struct {
        const char* text;
        bool isPrivate;
    } cases[] = {{"10.0.0.1", true},     {"10.300.0.1", true},
                 {"10.a.0.1", false},    {"172.15.0.1", false},
                 {"172.16.0.1", true},   {"172.31.255.255", true},
                 {"172.32.0.1", false},  {"192.168.1.5", true},
                 {"192.169.1.5", false}, {"8.8.8.8", false},
                 {"10.0.0", false},      {"10.0.0.1.2", false},
                 {"fe80::1", false},     {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(LocalNetworkAddress::isPrivateIPv4(QString::fromLatin1(c.text)), c.isPrivate)
            << c.text;
    }
}

TEST(LocalNetworkAddress, PicksTheLikeliestLanAddress) {
    const struct {
        const char* name;
        Interfaces interfaces;
        std::optional<QString> expected;
    } cases[] = {
        // Equal scores: the lower-cased name decides ("ethernet" before "wi-fi").
        {"tieByName",
         {interfaceOf("Wi-Fi", {"192.168.1.20"}), interfaceOf("Ethernet", {"10.0.0.5"})},
         QStringLiteral("10.0.0.5")},
        // A negative score only ranks; it never excludes.
        {"onlyVirtualSwitch",
         {interfaceOf("vEthernet (WSL)", {"172.20.0.1"})},
         QStringLiteral("172.20.0.1")},
        {"noPrivateAddress",
         {interfaceOf("eth0", {"fe80::1", "203.0.113.9"})},
         QStringLiteral("fe80::1")},
        {"loopbackSkipped", {interfaceOf("lo", {"127.0.0.1", "::1"})}, std::nullopt},
        {"nothing", {}, std::nullopt},
        // Linux adapter names: the LAN wins over container and virtual-machine bridges.
        {"wirelessBeforeDocker",
         {interfaceOf("docker0", {"172.17.0.1"}), interfaceOf("wlo1", {"192.168.1.42"})},
         QStringLiteral("192.168.1.42")},
        {"wiredBeforeLibvirt",
         {interfaceOf("virbr0", {"192.168.122.1"}), interfaceOf("enp3s0", {"192.168.0.7"})},
         QStringLiteral("192.168.0.7")},
        {"localAreaConnectionBeforeVirtualSwitch",
         {interfaceOf("vEthernet (Default Switch)", {"172.30.0.1"}),
          interfaceOf("Local Area Connection", {"192.168.1.3"})},
         QStringLiteral("192.168.1.3")},
        {"tunnelLast",
         {interfaceOf("tailscale0", {"10.1.2.3"}), interfaceOf("Wi-Fi", {"192.168.8.8"})},
         QStringLiteral("192.168.8.8")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalNetworkAddress::getIpAddress(c.interfaces), c.expected) << c.name;
    }
    EXPECT_FALSE(LocalNetworkAddress::getIpAddress(FixedNetworkInfo({}, true)));
}

TEST(LocalNetworkAddress, InterfaceScores) {
    const struct {
        const char* name;
        int score;
    } cases[] = {{"Wi-Fi", 50},
                 {"Ethernet", 50},
                 {"vEthernet (WSL)", -30},
                 {"en0", 40},
                 {"wlan0", 50},
                 {"wlp2s0", 50},
                 {"lo", -200},
                 {"Loopback Pseudo-Interface 1", -200},
                 {"utun3", -100},
                 {"docker0", -80},
                 {"br-5f2c", -80},
                 {"rmnet_data0", 20},
                 {"wlo1", 50},
                 {"Local Area Connection", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(LocalNetworkAddress::scoreInterface(QString::fromLatin1(c.name)), c.score)
            << c.name;
    }
}

TEST(LocalNetworkAddress, GatewayAndSubnetOfTheChosenAddress) {
    ServiceLocator::instance().reset();
    const struct {
        Interfaces interfaces;
        std::optional<QString> ip;
        std::optional<QString> gateway;
        QString subnet;
    } cases[] = {
        {{interfaceOf("Wi-Fi", {"192.168.1.57"})},
         QStringLiteral("192.168.1.57"),
         QStringLiteral("192.168.1.1"),
         QStringLiteral("192.168.1")},
        // The shop's LAN in 10.0.x.x is scanned as itself.
        {{interfaceOf("Ethernet", {"10.0.3.7"})},
         QStringLiteral("10.0.3.7"),
         QStringLiteral("10.0.3.1"),
         QStringLiteral("10.0.3")},
        // No private address: the scan never walks a public or unknown network.
        {{interfaceOf("Ethernet", {"203.0.113.9"})},
         QStringLiteral("203.0.113.9"),
         QStringLiteral("203.0.113.1"),
         QStringLiteral("192.168.1")},
        {{interfaceOf("Ethernet", {"fe80::1"})},
         QStringLiteral("fe80::1"),
         std::nullopt,
         QStringLiteral("192.168.1")},
        {{}, std::nullopt, std::nullopt, QStringLiteral("192.168.1")},
    };
    for (const auto& c : cases) {
        ServiceLocator::instance().reset();
        ServiceLocator::instance().registerSingleton<NetworkInfo>(
            std::make_shared<FixedNetworkInfo>(c.interfaces));
        EXPECT_EQ(CommonFunc::getIpAddress(), c.ip);
        EXPECT_EQ(CommonFunc::getDefaultGatewayIp(), c.gateway);
        EXPECT_EQ(NetworkScannerUtils::localSubnet(), c.subnet);
    }
    ServiceLocator::instance().reset();
}

// Two listeners on loopback addresses of one port stand in for devices of the subnet
// "127.0.0"; every other host of it refuses at once. Nothing leaves the loopback.
TEST(NetworkScanner, FindsTheListeningHostsOfTheSubnet) {
    QTcpServer first;
    ASSERT_TRUE(first.listen(QHostAddress(QStringLiteral("127.0.0.5")), 0));
    const quint16 port = first.serverPort();
    QTcpServer second;
    if (!second.listen(QHostAddress(QStringLiteral("127.0.0.9")), port)) {
        GTEST_SKIP() << "port " << port << " is taken on 127.0.0.9";
    }

    NetworkScannerUtils scanner([] { return QStringLiteral("127.0.0"); },
                                std::make_shared<QtTcpConnector>());
    scanner.setStartSpacing(0ms);
    QStringList found;
    const auto onFound = [&](const QString& host, QTcpSocket& socket) -> QCoro::Task<void> {
        EXPECT_EQ(socket.state(), QAbstractSocket::ConnectedState);
        found.push_back(host);
        // A failing callback is logged and the scan goes on.
        if (host.endsWith(QLatin1String(".5"))) throw std::runtime_error("not a counter");
        co_return;
    };
    syncWait(scanner.scanForDevices(onFound, port, 2s));
    found.sort();
    EXPECT_EQ(found, (QStringList{"127.0.0.5", "127.0.0.9"}));
}

}  // namespace
