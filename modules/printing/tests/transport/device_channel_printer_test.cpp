#include "printing/printing/printing_helper.h"
#include "printing/transport/device_channel_printer.h"
#include "tests/transport/transport_fakes.h"

#include <gtest/gtest.h>

namespace {

using Answer = ScriptedPrinterPlugin::Answer;

PrinterConfig deviceConfig(std::int64_t type) {
    PrinterConfig c;
    c.typePrinter = type;
    return c;
}

TEST(DeviceChannelPrinterTest, PrintAnswersFailuresAndTheConnectedFlag) {
    struct Case {
        const char* name;
        std::int64_t type;
        const char* channel;
        Answer printAnswer;
        QString message;
        bool stillConnected;
    };
    const Case cases[] = {
        {"Sunmi counts only true", 5, PrinterChannel::kSunmi, {engine::EncodableValue()}, "Không thể gửi dữ liệu tới máy in", true},
        {"iMin answers nothing", 8, PrinterChannel::kImin, {engine::EncodableValue()}, "", true},
        {"a lost device clears the flag", 5, PrinterChannel::kSunmi, {{}, "NOT_CONNECTED"}, "Không thể kết nối với máy in", false},
        {"a busy printer keeps it", 8, PrinterChannel::kImin, {{}, "PRINTER_NOT_READY"}, "Máy in chưa sẵn sàng", true},
        {"other codes carry their message", 5, PrinterChannel::kSunmi, {{}, "PAPER"}, "Lỗi in: scripted failure", true},
        {"mPOS does not map native failures", 14, PrinterChannel::kMposPro, {{}, "NOT_CONNECTED"}, "Lỗi in: scripted failure", true},
        {"mPOS counts only true", 16, PrinterChannel::kMposPro, {false}, "Không thể gửi dữ liệu tới máy in", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterChannelRig rig;
        ScriptedPrinterPlugin plugin(rig.pair.native(), c.channel);
        plugin.script["printText"] = {c.printAnswer};
        PrintingHelper::resetKeptPrinters();
        auto printer = std::dynamic_pointer_cast<DeviceChannelPrinter>(PrintingHelper::createPrinter(deviceConfig(c.type)));
        ASSERT_TRUE(printer);
        EXPECT_EQ(printFailure(runTask(printer->printText({"a", "b", "c"}))), c.message);
        EXPECT_EQ(printer->isConnected(), c.stillConnected);
        const auto* sent = plugin.last("printText");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->arguments.at(engine::EncodableValue("text")), engine::EncodableValue("a\nb\nc"));
    }
    PrintingHelper::resetKeptPrinters();
}

TEST(DeviceChannelPrinterTest, TheDrawerReportsFailuresAsFalseButNotAFailedConnection) {
    PrinterChannelRig rig;
    ScriptedPrinterPlugin plugin(rig.pair.native(), PrinterChannel::kSunmi);
    plugin.script["connect"] = {{false}, {true}};
    plugin.script["openCashDrawer"] = {{{}, "NOT_CONNECTED"}};
    SunmiPrinter sunmi(deviceConfig(5));
    EXPECT_EQ(printFailure(runTask(sunmi.openDrawer())), "Không thể kết nối với máy in");
    auto opened = runTask(sunmi.openDrawer());
    EXPECT_EQ(opened->value, std::optional(false));
    EXPECT_FALSE(sunmi.isConnected());
    EXPECT_EQ(runTask(MposPrinter(deviceConfig(14)).openDrawer())->value, std::optional(false));
}

TEST(DeviceChannelPrinterTest, AFailedDisconnectKeepsTheSunmiLinkButNotTheIminOne) {
    PrinterChannelRig rig;
    ScriptedPrinterPlugin sunmiPlugin(rig.pair.native(), PrinterChannel::kSunmi);
    ScriptedPrinterPlugin iminPlugin(rig.pair.native(), PrinterChannel::kImin);
    sunmiPlugin.script["disconnect"] = {{{}, "DISCONNECT_EXCEPTION"}};
    iminPlugin.script["disconnect"] = {{{}, "DISCONNECT_EXCEPTION"}};
    SunmiPrinter sunmi(deviceConfig(5));
    IminPrinter imin(deviceConfig(8));
    runTask(sunmi.connect());
    runTask(imin.connect());
    runTask(sunmi.disconnect());
    runTask(imin.disconnect());
    EXPECT_TRUE(sunmi.isConnected());
    EXPECT_FALSE(imin.isConnected());
}

TEST(DeviceChannelPrinterTest, WithoutAPlugInAJobCannotConnect) {
    PrinterChannelRig rig;
    EXPECT_EQ(printFailure(runTask(MposProPrinter(deviceConfig(16)).printText({"a"}))),
              "Không thể kết nối với máy in");
}

}  // namespace
