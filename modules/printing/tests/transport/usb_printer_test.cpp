#include "printing/printing/printing_helper.h"
#include "printing/printing_stand_in.h"
#include "printing/transport/usb_printer.h"
#include "printing/transport/windows_usb_debug_logger.h"
#include "printing/transport/xprinter_usb.h"
#include "tests/transport/transport_fakes.h"
#include "virtual_printer/job_decoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

PrinterConfig usbConfig(std::int64_t type = 9) {
    PrinterConfig c;
    c.typePrinter = type;
    c.vendorId = 1155;
    c.productId = 22304;
    return c;
}

engine::EncodableValue usbEntry(const ScriptedPrinterPlugin::Call* call, const char* key) {
    return call ? call->arguments.at(engine::EncodableValue(key)) : engine::EncodableValue();
}

TEST(UsbPrinterTest, TheSelectorFillsItsDefaultsAndLabelPrintersPreferTheLastDevice) {
    PrinterChannelRig rig;
    ScriptedPrinterPlugin plugin(rig.pair.native(), PrinterChannel::kUsb);
    UsbPrinter receipt(usbConfig());
    ASSERT_EQ(runTask(receipt.connect())->value, std::optional(true));
    const auto* call = plugin.last("connect");
    EXPECT_EQ(usbEntry(call, "productName"), engine::EncodableValue(""));
    EXPECT_EQ(usbEntry(call, "busNumber").longValue(), 0);
    EXPECT_EQ(call->arguments.count(engine::EncodableValue("preferLast")), 0u);

    PrinterConfig label = usbConfig(10);
    label.typePaper = 5;
    XPrinterUsb sticker(label);
    ASSERT_EQ(printFailure(runTask(sticker.printText({"TEXT 10,10,\"3\",0,1,1,\"Tea\""}))), "");
    const auto* sent = plugin.last("sendData");
    EXPECT_EQ(usbEntry(sent, "preferLast"), engine::EncodableValue(true));
    const engine::EncodableValue data = usbEntry(sent, "data");
    const auto& bytes = std::get<std::vector<uint8_t>>(data);
    EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
                    .contains("SIZE 49.0 mm, 40.0 mm"));
}

TEST(UsbPrinterTest, ALostPermissionAsksForTheDeviceAgainOnTheNextJob) {
    PrinterChannelRig rig;
    ScriptedPrinterPlugin plugin(rig.pair.native(), PrinterChannel::kUsb);
    plugin.script["printText"] = {{{}, "PERMISSION_LOST"}, {true}};
    plugin.script["checkPermission"] = {{true}, {false}};
    int prompts = 0;
    UsbPrinter::setPermissionPrompt([&prompts]() -> QCoro::Task<void> {
        ++prompts;
        co_return;
    });
    UsbPrinter printer(usbConfig());
    EXPECT_EQ(printFailure(runTask(printer.printText({"Tea"}))), "Yêu cầu quyền USB");
    EXPECT_FALSE(printer.isConnected());
    EXPECT_EQ(printFailure(runTask(printer.printText({"Tea", "Cake"}))), "");
    UsbPrinter::setPermissionPrompt({});
    EXPECT_EQ(plugin.methods(), (QStringList{"isDeviceAttached", "checkPermission", "connect", "printText",
                                             "isDeviceAttached", "checkPermission", "connect", "printText"}));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(usbEntry(plugin.last("printText"), "text"), engine::EncodableValue("Tea\nCake"));
}

TEST(UsbPrinterTest, AnUnansweredBitmapIsNotPrinted) {
    PrinterChannelRig rig;
    ScriptedPrinterPlugin plugin(rig.pair.native(), PrinterChannel::kUsb);
    plugin.script["printBitmap"] = {{engine::EncodableValue()}};
    UsbPrinter printer(usbConfig());
    QImage receipt(8, 8, QImage::Format_RGB32);
    receipt.fill(Qt::white);
    EXPECT_EQ(printFailure(runTask(printer.printImage(transportPng(receipt)))),
              "Không thể gửi dữ liệu tới máy in");
    EXPECT_TRUE(printer.isConnected());  // a refusal is no lost link
}

TEST(UsbPrinterTest, AnAndroidFlavourBitmapPrintsOnARoutedPrinter) {
    PrinterChannelRig rig;
    VirtualPrinter printer;
    const QHostAddress address = freeLoopbackAddress(&printer);
    PrintingStandIn standIn(rig.pair.native(), UsbPrinterDevices("/nonexistent", "/nonexistent"),
                            PrinterRoutes::fromJson(QJsonArray{QJsonObject{
                                {"vendorId", 1155}, {"productId", 22304}, {"address", address.toString()}}}));
    QImage receipt(300, 90, QImage::Format_ARGB32);
    receipt.fill(Qt::transparent);
    for (int x = 0; x < 300; ++x) receipt.setPixel(x, x % 90, qRgb(0, 0, 0));

    auto usb = PrintingHelper::createPrinter(usbConfig());
    ASSERT_EQ(printFailure(runTask(usb->printImage(transportPng(receipt)))), "");
    runTask(PrintingHelper::disconnectIfNeeded(*usb));
    ASSERT_TRUE(pumpUntil([&] { return printer.jobs().size() == 1; }));
    const PrintedJob& job = printer.jobs().front();
    ASSERT_EQ(job.rasters.size(), 1);
    EXPECT_EQ(job.rasters[0].image.width(), 304);
    EXPECT_TRUE(rasterMatches(job.rasters[0].image, receipt, 0));
}

// A sysfs class folder and a device folder as the kernel's printer driver lays them out.
class UsbNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        addPrinter("lp0", "0483", "5720", "1", "SN-A");
        addPrinter("lp1", "0483", "5720", "3", "SN-B");
    }
    void addPrinter(const QString& name, const char* vendor, const char* product, const char* bus, const char* serial) {
        const QString usb = root_.filePath("devices/usb-" + name);
        QDir().mkpath(usb + "/" + name + "-if0");
        const std::pair<const char*, const char*> attributes[] = {
            {"idVendor", vendor}, {"idProduct", product}, {"busnum", bus}, {"serial", serial}, {"product", "POS-80"}};
        for (const auto& [file, value] : attributes) {
            QFile f(usb + "/" + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(value);
        }
        QDir().mkpath(root_.filePath("class/" + name));
        QFile::link(usb + "/" + name + "-if0", root_.filePath("class/" + name + "/device"));
        QDir().mkpath(root_.filePath("dev"));
        QFile node(root_.filePath("dev/" + name));
        ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    }
    UsbPrinterDevices devices() const { return UsbPrinterDevices(root_.filePath("class"), root_.filePath("dev")); }
    QByteArray written(const char* name) const {
        QFile f(root_.filePath(QString("dev/") + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir root_;
};

TEST_F(UsbNodeTest, SelectorsPickEnumeratedDevicesAndNeverNameAPath) {
    struct Case {
        const char* name;
        engine::EncodableMap selector;
        QString device;
    };
    const Case cases[] = {
        {"ids alone take the first", {{"vendorId", 1155}, {"productId", 22304}}, "lp0"},
        {"preferLast takes the last", {{"vendorId", 1155}, {"productId", 22304}, {"preferLast", true}}, "lp1"},
        {"the bus number decides", {{"vendorId", 1155}, {"productId", 22304}, {"busNumber", 3}}, "lp1"},
        {"the serial decides", {{"vendorId", 1155}, {"serial", "SN-B"}}, "lp1"},
        {"other ids match nothing", {{"vendorId", 1}, {"productId", 22304}}, ""},
        {"a path as device id matches nothing", {{"deviceId", "../../dev/lp0"}}, ""},
        {"a path as product name is only a name", {{"productName", "/etc/passwd"}, {"vendorId", 1155}}, "lp0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = devices().find(c.selector);
        EXPECT_EQ(found ? found->name : QString(), c.device);
        if (found) EXPECT_EQ(found->node, root_.filePath("dev/" + c.device));
    }
}

TEST_F(UsbNodeTest, AJobIsWrittenToTheNodeOfTheNamedDevice) {
    PrinterChannelRig rig;
    PrintingStandIn standIn(rig.pair.native(), devices(), PrinterRoutes());
    PrinterConfig config = usbConfig();
    config.serial = QStringLiteral("SN-B");
    UsbPrinter printer(config);
    ASSERT_EQ(printFailure(runTask(printer.printText({"Tea\x1b", "Caf\u00e9"}))), "");
    runTask(printer.disconnect());
    EXPECT_EQ(written("lp0"), QByteArray());
    const PrintedJob job = JobDecoder::decode(written("lp1"));
    EXPECT_EQ(job.lines, (QStringList{"Tea", "Café"}));
    EXPECT_EQ(job.flagged, 0);

    config.vendorId = 1;
    EXPECT_EQ(printFailure(runTask(UsbPrinter(config).printText({"Tea"}))), "Không thể kết nối với máy in");
    // The plug-in's diagnostic lines tell why, and the keyword filter keeps them.
    const auto filtered = runTask(WindowsUsbDebugLogger::getFilteredDebugLogs());
    ASSERT_TRUE(filtered->value);
    EXPECT_TRUE(filtered->value->contains("ERROR: Device not found"));
    EXPECT_FALSE(filtered->value->join('\n').contains("Connect SUCCESS"));
}

}  // namespace
