#include "printer_setup/printer_ip_change_service.h"
#include "printer_setup_test_support.h"

#include "common/network_info/network_scanner_utils.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kLoopMacA("\x00\x1A\x2B\x3C\x4D\x01", 6);
const QByteArray kLoopMacB("\x00\x1A\x2B\x3C\x4D\x02", 6);

// One printer of each brand on one loopback address, each brand on its own port.
struct DiscoveryRig {
    DiscoveryRig() : xprinter("XP0001", kLoopMacB), zywell("ZY0001", kLoopMacA) {
        const QHostAddress address = listenOnFreeLoopback(xprinter);
        EXPECT_TRUE(zywell.listen(address));
        options.ports.xprinter = xprinter.port();
        options.ports.zywell = zywell.port();
        options.targetOverride = {address.toString()};
        options.discoveryWindow = std::chrono::milliseconds(600);
    }
    PrinterIpChangeService service() const {
        return PrinterIpChangeService(options, nullptr, std::make_shared<QtTcpConnector>());
    }
    AddressChangeResponder xprinter;
    AddressChangeResponder zywell;
    PrinterIpChangeService::Options options;
};

TEST(PrinterIpChangeLoopbackTest, DiscoveryFindsBothBrandsOnceEachXprinterFirst) {
    DiscoveryRig rig;
    PrinterIpChangeService service = rig.service();
    auto found = runTask(service.discoverAll("127.0.0.1", "255.0.0.0"));
    ASSERT_FALSE(found->error);
    ASSERT_EQ(found->value->size(), 2u);
    EXPECT_EQ(found->value->at(0).brand, PrinterIpChangeBrand::xprinter);
    EXPECT_EQ(found->value->at(0).ipAddress, rig.xprinter.address().toString());
    EXPECT_EQ(found->value->at(1).brand, PrinterIpChangeBrand::zywell);
    // Each FIND went out twice and was answered twice: still one device each.
    EXPECT_GE(rig.xprinter.findsAnswered(), 2);
}

TEST(PrinterIpChangeLoopbackTest, AReplyFromAnotherHostNamingAPrinterIsIgnored) {
    DiscoveryRig rig;
    // A spoofer on another address answers every FIND as if it were a printer at the real
    // printer's address with its own MAC, so that the "save" would name it.
    AddressChangeResponder spoofer("XP0001", QByteArray("\x66\x66\x66\x66\x66\x66", 6));
    QHostAddress spooferAddress;
    for (int tries = 0; tries < 50 && spooferAddress.isNull(); ++tries) {
        const QHostAddress candidate = freeLoopbackAddress();
        if (spoofer.listen(candidate, rig.xprinter.port())) spooferAddress = candidate;
    }
    ASSERT_FALSE(spooferAddress.isNull());
    spoofer.setStated(rig.xprinter.address(), QHostAddress("255.0.0.0"), QHostAddress("127.0.0.1"));
    rig.options.targetOverride << spooferAddress.toString();
    PrinterIpChangeService service = rig.service();
    auto found = runTask(service.discoverAll("127.0.0.1", "255.0.0.0"));
    ASSERT_FALSE(found->error);
    EXPECT_GT(spoofer.findsAnswered(), 0);
    ASSERT_EQ(found->value->size(), 2u);
    for (const auto& d : *found->value) EXPECT_NE(d.macAddress, "66:66:66:66:66:66");
}

TEST(PrinterIpChangeLoopbackTest, TheSaveDatagramReachesTheChosenPrinterWhichThenStatesItsNewAddress) {
    DiscoveryRig rig;
    PrinterIpChangeService service = rig.service();
    auto found = runTask(service.discoverAll("127.0.0.1", "255.0.0.0"));
    ASSERT_EQ(found->value->size(), 2u);
    const PrinterIpChangeNetworkDevice xprinter = found->value->at(0);
    auto saved = runTask(service.saveAuto(xprinter, "192.168.1.23", "192.168.1.1", "192.168.1.50", "255.255.255.0"));
    ASSERT_FALSE(saved->error);
    ASSERT_TRUE(pumpUntil([&] { return rig.xprinter.saves().size() == 1; }));
    EXPECT_EQ(rig.xprinter.saves()[0].address.toString(), "192.168.1.50");
    EXPECT_EQ(rig.xprinter.saves()[0].gateway.toString(), "192.168.1.1");
    EXPECT_EQ(rig.xprinter.saves()[0].datagram.size(), 33);
    EXPECT_TRUE(rig.zywell.saves().isEmpty());  // another MAC
}

TEST(PrinterIpChangeLoopbackTest, TheRawCommandGoesToTheReceiptOrLabelPortOfTheCurrentAddress) {
    VirtualPrinter receipt;
    VirtualPrinter label;
    const QHostAddress address = freeLoopbackAddress();
    PrinterIpChangeService::Options options;
    options.ports.receipt = listenOnFreePort(receipt, address);
    options.ports.label = listenOnFreePort(label, address);
    PrinterIpChangeService service(options, nullptr, std::make_shared<QtTcpConnector>());

    auto sent = runTask(service.changeIpViaLan(address.toString(), PrinterIpChangeDeviceGroup::receipt,
                                               "192.168.1.1", "192.168.1.50", "255.255.255.0"));
    ASSERT_FALSE(sent->error);
    ASSERT_TRUE(pumpUntil([&] { return receipt.jobs().size() == 1; }));
    EXPECT_EQ(receipt.jobs()[0].raw.toHex(' '), "1f 1b 1f b2 c0 a8 01 32 ff ff ff 00 c0 a8 01 01");

    sent = runTask(service.changeIpViaLan(address.toString(), PrinterIpChangeDeviceGroup::label, "", "10.0.0.5", ""));
    ASSERT_FALSE(sent->error);
    ASSERT_TRUE(pumpUntil([&] { return label.jobs().size() == 1; }));
    EXPECT_EQ(label.jobs()[0].raw.toHex(' '), "1f 1b 1f 22 0a 00 00 05");
}

TEST(PrinterIpChangeLoopbackTest, ProbesAndConnectionsGoOnlyToCanonicalLanAddresses) {
    VirtualPrinter printer;
    const QHostAddress address = freeLoopbackAddress();
    PrinterIpChangeService::Options options;
    options.ports.receipt = listenOnFreePort(printer, address);
    int programRuns = 0;
    PrinterIpChangeService service(
        options,
        [&](QString, QStringList) -> QCoro::Task<int> {
            ++programRuns;
            co_return 1;
        },
        std::make_shared<QtTcpConnector>());
    EXPECT_EQ(runTask(service.isIpAlive(address.toString()))->value, std::optional(true));
    for (const char* text : {"abc", "8.8.8.8", "127.000.0.1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(runTask(service.isIpAlive(text))->value, std::optional(false));
    }
    EXPECT_EQ(programRuns, 0);
    auto refused = runTask(service.changeIpViaLan("8.8.8.8", PrinterIpChangeDeviceGroup::label, "", "10.0.0.5", ""));
    EXPECT_TRUE(refused->error);
    EXPECT_EQ(printer.connections(), 1);  // the probe only
}

TEST(PrinterIpChangeLoopbackTest, AUsbConnectThatFailsStillDisconnectsAndNamesTheFailure) {
    PrinterChannelRig rig;
    ScriptedPrinterPlugin plugin(rig.pair.native(), PrinterChannel::kUsb);
    plugin.script["connect"] = {{false}};
    PrinterIpChangeService service;
    PrinterIpChangeUsbDevice device;
    device.vendorId = 0x0416;
    device.productId = 0x5011;
    auto sent = runTask(service.changeIpViaUsb(PrinterIpChangeDeviceGroup::receipt, "192.168.1.1", "192.168.1.50",
                                               "255.255.255.0", device));
    ASSERT_TRUE(sent->error);
    try {
        std::rethrow_exception(sent->error);
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Could not connect to USB printer");
    }
    EXPECT_EQ(plugin.methods(), QStringList({"connect", "disconnect"}));
    // The codec hands small integers back as 32-bit values: the selector is compared by value.
    const engine::EncodableMap& released = plugin.last("disconnect")->arguments;
    ASSERT_EQ(released.size(), device.toSelector().size());
    EXPECT_EQ(released.at("vendorId").longValue(), 0x0416);
    EXPECT_EQ(released.at("preferLast"), engine::EncodableValue(true));
}

TEST(PrinterIpChangeNetworkConfigTest, TheComputersAdapterIsPreferredElseTheFirstUsableOne) {
    const QList<PrinterIpChangeAdapterInfo> adapters = {
        {"169.254.1.2", "255.255.0.0", ""},  // no gateway
        {"10.0.0.7", "255.255.255.0", "10.0.0.1"},
        {"192.168.1.23", "255.255.255.0", "192.168.1.1"},
    };
    EXPECT_EQ(PrinterIpChangeService::selectNetworkConfig(adapters, "192.168.1.23"),
              std::make_pair(QString("192.168.1.1"), QString("255.255.255.0")));
    EXPECT_EQ(PrinterIpChangeService::selectNetworkConfig(adapters, "172.16.0.9"),
              std::make_pair(QString("10.0.0.1"), QString("255.255.255.0")));
    EXPECT_EQ(PrinterIpChangeService::selectNetworkConfig(adapters.mid(0, 1), "169.254.1.2"),
              std::make_pair(QString(), QString()));
}

}  // namespace
