#include "printer_setup/printer_cut_beep_service.h"
#include "printer_setup_test_support.h"
#include "printing/transport/usb_device_selector.h"

#include "common/network_info/network_scanner_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterCutBeepTest, TheCommandClampsEachSettingIntoItsRange) {
    struct Case {
        PrinterCutBeepConfig config;
        const char* hex;
    };
    const Case cases[] = {
        {{}, "1f 1b 1f e0 13 14 01 04 02 03 0a 00"},
        {{false, 4, 2, 3}, "1f 1b 1f e0 13 14 00 04 02 03 0a 00"},
        {{true, 0, 25, 9}, "1f 1b 1f e0 13 14 01 01 14 04 0a 00"},
        {{true, 21, 0, -1}, "1f 1b 1f e0 13 14 01 14 01 00 0a 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(PrinterCutBeepService::buildPayload(c.config).toHex(' '), c.hex);
    }
}

QString cutBeepFailure(const std::shared_ptr<RunningTask<void>>& task) {
    if (!task->error) return {};
    try {
        std::rethrow_exception(task->error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

TEST(PrinterCutBeepTest, RefusalsComeBeforeAnyConnectionOrChannelCall) {
    PrinterChannelRig rig;
    ScriptedPrinterPlugin plugin(rig.pair.native(), PrinterChannel::kUsb);
    struct Case {
        std::int64_t type;
        std::optional<QString> ip;
        const char* failure;
    };
    const Case cases[] = {
        {1, std::nullopt, "Máy in này không hỗ trợ cấu hình BEEP"},
        {4, std::nullopt, "Chưa chọn thiết bị USB"},
        {0, "192.168.1.300", "Địa chỉ IP không hợp lệ"},
        {0, std::nullopt, "Địa chỉ IP không hợp lệ"},
        {6, "192.168.001.010", "Địa chỉ IP không hợp lệ"},
        {0, "8.8.8.8", "Địa chỉ IP không hợp lệ"},
    };
    PrinterCutBeepService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        PrinterConfig printer;
        printer.typePrinter = c.type;
        printer.ipAddress = c.ip;
        EXPECT_EQ(cutBeepFailure(runTask(service.apply({}, printer))), QString::fromUtf8(c.failure));
    }
    EXPECT_TRUE(plugin.calls.empty());
}

TEST(PrinterCutBeepTest, ANetworkPrinterGetsTheTwelveBytesOnTheBeepPortWhateverItsConfiguredPort) {
    VirtualPrinter printer;
    const QHostAddress address = freeLoopbackAddress();
    const quint16 port = listenOnFreePort(printer, address);
    PrinterCutBeepService service(std::make_shared<QtTcpConnector>(), port);
    PrinterConfig epson;
    epson.typePrinter = 6;
    epson.ipAddress = address.toString();
    epson.port = 9101;
    auto sent = runTask(service.apply({}, epson));
    ASSERT_EQ(cutBeepFailure(sent), "");
    ASSERT_TRUE(pumpUntil([&] { return printer.jobs().size() == 1; }));
    EXPECT_EQ(printer.jobs()[0].raw.toHex(' '), "1f 1b 1f e0 13 14 01 04 02 03 0a 00");
}

TEST(PrinterCutBeepTest, UsbGoesThroughTheChannelAndAlwaysDisconnects) {
    PrinterChannelRig rig;
    ScriptedPrinterPlugin plugin(rig.pair.native(), PrinterChannel::kUsb);
    PrinterConfig usb;
    usb.typePrinter = 9;
    usb.vendorId = 0x0416;
    usb.productId = 0x5011;
    usb.usbName = "POS-80";
    PrinterCutBeepService service;

    ASSERT_EQ(cutBeepFailure(runTask(service.apply({}, usb))), "");
    EXPECT_EQ(plugin.methods(), QStringList({"connect", "sendData", "disconnect"}));
    const auto& send = plugin.last("sendData")->arguments;
    EXPECT_EQ(send.at("timeoutMs"), engine::EncodableValue(std::int32_t(2000)));
    EXPECT_EQ(send.at("productName"), engine::EncodableValue(std::string("POS-80")));
    EXPECT_EQ(send.at("data"), UsbDeviceSelector::bytes(PrinterCutBeepService::buildPayload({})));

    plugin.calls.clear();
    plugin.script["connect"] = {{false}};
    EXPECT_EQ(cutBeepFailure(runTask(service.apply({}, usb))), "Không thể kết nối với máy in");
    EXPECT_EQ(plugin.methods(), QStringList({"connect", "disconnect"}));
    const engine::EncodableMap& released = plugin.last("disconnect")->arguments;
    ASSERT_EQ(released.size(), PrinterCutBeepService::usbSelector(usb).size());
    EXPECT_EQ(released.at("productId").longValue(), 0x5011);
}

}  // namespace
