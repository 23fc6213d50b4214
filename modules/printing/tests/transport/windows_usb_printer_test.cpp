#include "printing/printing/printing_helper.h"
#include "printing/transport/windows_usb_device.h"
#include "printing/transport/windows_usb_log_file_manager.h"
#include "printing/transport/windows_usb_printer.h"
#include "printing/transport/windows_usb_sticker.h"
#include "printing/printing_stand_in.h"
#include "tests/transport/transport_fakes.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

PrinterConfig windowsUsbConfig(std::int64_t type = 4) {
    PrinterConfig c;
    c.typePrinter = type;
    c.vendorId = 1155;
    c.productId = 22304;
    c.windowsDeviceId = QStringLiteral("USB001");
    return c;
}

// A receipt-like image: a dark frame, diagonal strokes and a grey ramp across the width.
QImage windowsUsbReceipt(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int x = 0; x < width; ++x) p.fillRect(x, 0, 1, 40, QColor::fromHsv(0, 0, x * 255 / width));
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(2, 2, width - 5, height - 5);
    for (int y = 60; y < height; y += 90) p.drawLine(0, y, width, y + 70);
    return image;
}

TEST(WindowsUsbPrinterTest, ARoutedPrinterGetsAnImageInBandsOfAtMost500RowsCentredOnce) {
    PrinterChannelRig rig;
    VirtualPrinter printer;
    const QHostAddress address = freeLoopbackAddress(&printer);
    PrintingStandIn standIn(rig.pair.native(), UsbPrinterDevices("/nonexistent", "/nonexistent"),
                            PrinterRoutes::fromJson(QJsonArray{QJsonObject{
                                {"deviceId", "USB001"}, {"address", address.toString()}}}));
    const QImage receipt = windowsUsbReceipt(576, 1200);

    auto usb = PrintingHelper::createPrinter(windowsUsbConfig());
    ASSERT_TRUE(usb);
    auto connected = runTask(usb->connect());
    ASSERT_EQ(connected->value, std::optional(true));
    auto printed = runTask(usb->printImage(transportPng(receipt)));
    ASSERT_EQ(printFailure(printed), "");
    runTask(PrintingHelper::disconnectIfNeeded(*usb));

    ASSERT_TRUE(pumpUntil([&] { return printer.jobs().size() == 1; }));
    const PrintedJob& job = printer.jobs().front();
    ASSERT_EQ(job.rasters.size(), 3);
    int top = 0;
    for (const int rows : {500, 500, 200}) {
        const PrintedRaster& raster = job.rasters[top / 500];
        SCOPED_TRACE(top);
        EXPECT_EQ(raster.command, "GS v 0");
        EXPECT_EQ(raster.image.height(), rows);
        EXPECT_TRUE(rasterMatches(raster.image, receipt, top));
        top += rows;
    }
    const auto aligns = job.eventsOf("align");
    ASSERT_EQ(aligns.size(), 1u);
    EXPECT_EQ(aligns[0]["value"], "center");
    EXPECT_EQ(job.eventsOf("cut").size(), 1u);
    EXPECT_EQ(job.flagged, 0);
}

TEST(WindowsUsbPrinterTest, AFailedBandNamesItsTopRowAfterTheBandsBeforeItWereSent) {
    PrinterChannelRig rig;
    ScriptedPrinterPlugin plugin(rig.pair.native(), PrinterChannel::kUsb);
    // ESC @, then the first band, then the second band is refused.
    plugin.script["printBitmap"] = {{true}, {true}, {false}};
    WindowsUsbPrinter usb(windowsUsbConfig());
    auto printed = runTask(usb.printImage(transportPng(windowsUsbReceipt(575, 1200))));
    EXPECT_EQ(printFailure(printed), "Failed to send image chunk at yOffset=500");
    int bitmaps = 0;
    for (const auto& call : plugin.calls) bitmaps += call.method == "printBitmap";
    EXPECT_EQ(bitmaps, 3);
    // 575 dots are widened to 576 (72 bytes a row) with a white column.
    const auto* first = &plugin.calls[3];
    ASSERT_EQ(first->method, "printBitmap");
    const auto& band = std::get<std::vector<uint8_t>>(first->arguments.at(engine::EncodableValue("data")));
    ASSERT_GT(band.size(), 13u);
    EXPECT_EQ(band[0], 0x1b);  // ESC a 1 on the first band only
    EXPECT_EQ(band[9], 72);
    EXPECT_EQ(band[11], 500 & 0xFF);
    EXPECT_EQ(first->arguments.at(engine::EncodableValue("deviceId")), engine::EncodableValue("USB001"));
}

TEST(WindowsUsbPrinterTest, TheLabelPrinterPutsItsImageAtTheOriginWhateverTheSettings) {
    PrinterChannelRig rig;
    ScriptedPrinterPlugin plugin(rig.pair.native(), PrinterChannel::kUsb);
    PrinterConfig config = windowsUsbConfig(15);
    config.advancedSettings = QStringLiteral(R"({"printX": 30, "printY": 12})");
    auto sticker = PrintingHelper::createPrinter(config);
    ASSERT_TRUE(dynamic_cast<WindowsUsbSticker*>(sticker.get()));
    ASSERT_EQ(printFailure(runTask(sticker->printImage(transportPng(windowsUsbReceipt(64, 32))))), "");
    const auto* sent = plugin.last("printBitmap");
    ASSERT_TRUE(sent);
    const auto& bytes = std::get<std::vector<uint8_t>>(sent->arguments.at(engine::EncodableValue("data")));
    EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).contains("BITMAP 0,0,8,32,"));
    config.productId.reset();
    EXPECT_FALSE(PrintingHelper::createPrinter(config));
}

TEST(WindowsUsbPrinterTest, TextIsEncodedWithoutControlBytesFromTheOrder) {
    const QByteArray job = WindowsUsbPrinter::textJob({"Tea\x1b" "d\x05", "Caf\u00e9 \u1ea1"});
    EXPECT_EQ(job, QByteArray("\x1b@Tead\nCaf\xe9 ?\x1b" "d\x03\n\n\n\n\n\x1dV0"));
}

// A temporary home folder for the diagnostics, restored afterwards.
class WindowsUsbDiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        previousHome_ = qgetenv("HOME");
        previousData_ = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", home_.path().toLocal8Bit());
        qunsetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        qputenv("HOME", previousHome_);
        if (previousData_.isEmpty()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", previousData_);
    }
    QStringList reports() const {
        return QDir(WindowsUsbLogFileManager::getLogsDirectory()).entryList({"printer_log_*.txt"}, QDir::Files);
    }

    QTemporaryDir home_;
    QByteArray previousHome_;
    QByteArray previousData_;
};

TEST_F(WindowsUsbDiagnosticsTest, AFailedConnectionWritesOnePrivateReportUnderTheHome) {
    ASSERT_TRUE(WindowsUsbLogFileManager::getLogsDirectory().startsWith(home_.path()));
    PrinterChannelRig rig;
    ScriptedPrinterPlugin plugin(rig.pair.native(), PrinterChannel::kUsb);
    plugin.script["isDeviceAttached"] = {{false}};
    plugin.script["getDebugLogs"] = {{engine::EncodableList{"Found via USB enumerator", "ERROR: Access is denied"}}};
    WindowsUsbPrinter usb(windowsUsbConfig());

    auto printed = runTask(usb.printText({"Tea"}));
    EXPECT_EQ(printFailure(printed), "Failed to connect to Windows USB printer");
    ASSERT_TRUE(pumpUntil([&] { return !reports().isEmpty(); }));
    pumpUntil([] { return false; }, 300);  // nothing else is on its way
    const QStringList written = reports();
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].endsWith("_VID0483_PID5720.txt"));
    const QString path = QDir(WindowsUsbLogFileManager::getLogsDirectory()).filePath(written[0]);
    EXPECT_EQ(QFile::permissions(path) & 0x0077, QFileDevice::Permissions());  // no group or other bits
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Error: Device not attached\n\n"));
    EXPECT_FALSE(text.contains("Stack Trace:"));
    EXPECT_TRUE(text.contains("Has errors: true"));
    EXPECT_TRUE(text.contains("ACCESS DENIED ERROR DETECTED"));
    EXPECT_TRUE(text.contains("Device found but connection failed."));
    EXPECT_TRUE(text.contains("NATIVE DEBUG LOGS (2 entries)"));
}

TEST_F(WindowsUsbDiagnosticsTest, OnlyTheNewestReportsAreKept) {
    const QString dir = WindowsUsbLogFileManager::getLogsDirectory();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < WindowsUsbLogFileManager::kMaxReports + 5; ++i) {
        QFile f(QDir(dir).filePath(QStringLiteral("printer_log_20250101_0000%1.txt").arg(i, 2, 10, QChar('0'))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(old.addSecs(i), QFileDevice::FileModificationTime);
    }
    PrinterChannelRig rig;  // no plug-in: the report carries the substitute lines
    auto saved = runTask(WindowsUsbLogFileManager::saveLogsToFile("USB001", "Device not attached", 1, 2));
    ASSERT_TRUE(saved->value && saved->value->has_value());
    const QStringList kept = reports();
    EXPECT_EQ(kept.size(), WindowsUsbLogFileManager::kMaxReports);
    EXPECT_TRUE(kept.contains(QFileInfo(**saved->value).fileName()));
    EXPECT_FALSE(kept.contains("printer_log_20250101_000000.txt"));
    EXPECT_TRUE(kept.contains("printer_log_20250101_000054.txt"));
}

TEST(WindowsUsbLogTest, ReportsWithoutNativeLinesAndScanContexts) {
    const QString empty = WindowsUsbLogFileManager::connectionReport("", "boom", std::nullopt, std::nullopt,
                                                                     std::nullopt, {});
    EXPECT_TRUE(empty.contains("NATIVE DEBUG LOGS (0 entries)"));
    EXPECT_TRUE(empty.contains("(No logs available)"));
    EXPECT_FALSE(empty.contains("Recent errors:"));
    EXPECT_FALSE(empty.contains("\u26A0"));
    EXPECT_FALSE(empty.contains("VID: "));
    EXPECT_TRUE(QRegularExpression("^printer_log_\\d{8}_\\d{6}\\.txt$")
                    .match(WindowsUsbLogFileManager::generateLogFileName(std::nullopt, std::nullopt))
                    .hasMatch());
    const QString scan = WindowsUsbLogFileManager::scanFailureReport(
        Json{{"devices", 0}, {"hub", nullptr}}, "none found", std::nullopt,
        {"WARN: getDebugLogsFiltered is not available in current runner binary."});
    EXPECT_TRUE(scan.contains("  - devices: 0\n  - hub: (null)\n"));
    EXPECT_TRUE(scan.contains("Native Debug Logs (1 entries):"));
}

TEST(WindowsUsbDeviceTest, NamesAndInformationLines) {
    struct Case {
        const char* name;
        Json map;
        QString displayName;
        QString displayInfo;
    };
    const Case cases[] = {
        {"description stands in for an empty name",
         Json{{"productName", ""}, {"description", "POS-80"}, {"vendorIdHex", "0483"}, {"productIdHex", "5720"}},
         "POS-80", "VID:0483 PID:5720 \u2022 POS-80"},
        {"hex ids name an unnamed device", Json{{"vendorIdHex", "0483"}, {"productIdHex", "5720"}},
         "USB Device 0483:5720", "VID:0483 PID:5720"},
        {"nothing known", Json::object(), "Unknown USB Device", ""},
        {"one hex id is not enough", Json{{"vendorId", "x"}, {"productIdHex", "5720"}}, "Unknown USB Device", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowsUsbDevice d = WindowsUsbDevice::fromMap(c.map);
        EXPECT_EQ(d.displayName(), c.displayName);
        EXPECT_EQ(d.displayInfo(), c.displayInfo);
    }
}

}  // namespace
