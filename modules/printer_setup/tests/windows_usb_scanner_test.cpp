#include "printer_setup_test_support.h"

#include "printing/transport/windows_usb_scanner.h"

#include <gtest/gtest.h>

namespace {

QList<engine::EncodableValue> usbScannerVerboseFlags(const ScriptedPrinterPlugin& plugin) {
    QList<engine::EncodableValue> flags;
    for (const auto& call : plugin.calls) {
        if (call.method == "listUsbDevices") flags << call.arguments.at("verbose");
    }
    return flags;
}

TEST(WindowsUsbScannerTest, AnEmptyListIsAskedAgainVerboselyOnce) {
    PrinterChannelRig rig;
    ScriptedPrinterPlugin plugin(rig.pair.native(), PrinterChannel::kUsb);
    engine::EncodableMap device{{"vendorId", std::int32_t(0x0416)},
                                {"productId", std::int32_t(0x5011)},
                                {"productName", std::string("POS-80")}};
    plugin.script["listUsbDevices"] = {{engine::EncodableList{}}, {engine::EncodableList{device}}};
    auto listed = runTask(WindowsUsbScanner::listDevices());
    ASSERT_FALSE(listed->error);
    ASSERT_EQ(listed->value->size(), 1);
    EXPECT_EQ(listed->value->at(0).displayName(), "POS-80");
    EXPECT_EQ(usbScannerVerboseFlags(plugin),
              QList<engine::EncodableValue>({engine::EncodableValue(false), engine::EncodableValue(true)}));

    plugin.calls.clear();
    plugin.script["listUsbDevices"] = {{engine::EncodableValue()}, {std::string("not a list")}};
    listed = runTask(WindowsUsbScanner::listDevices());
    ASSERT_FALSE(listed->error);
    EXPECT_TRUE(listed->value->isEmpty());
}

TEST(WindowsUsbScannerTest, AFailingChannelNamesItsCause) {
    PrinterChannelRig rig;
    ScriptedPrinterPlugin plugin(rig.pair.native(), PrinterChannel::kUsb);
    plugin.script["listUsbDevices"] = {{true, QStringLiteral("USB_DOWN")}};
    auto listed = runTask(WindowsUsbScanner::listDevices());
    ASSERT_TRUE(listed->error);
    try {
        std::rethrow_exception(listed->error);
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Failed to list USB devices: ")) << e.what();
    }
}

}  // namespace
