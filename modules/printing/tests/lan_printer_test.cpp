#include "bill_fixture.h"
#include "printing/builders/label_text_builder.h"
#include "printing/builders/print_text_builder.h"
#include "printing/command/tspl_command.h"
#include "printing/printer/lan_printer.h"
#include "printing/printer/xprinter_lan.h"
#include "printing_test_support.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

QByteArray lanPrinterPng(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

class LanPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        usePrintingTestLocale();
        address_ = freeLoopbackAddress(&virtualPrinter_);
    }

    PrinterConfig config(std::int64_t typePaper = 1, const QString& advanced = QString()) const {
        PrinterConfig c;
        c.typePrinter = 0;
        c.typePaper = typePaper;
        c.ipAddress = "  " + address_.toString() + " ";
        c.port = 9101;  // never used: network printers are on 9100
        if (!advanced.isEmpty()) c.advancedSettings = advanced;
        return c;
    }

    // Connects, runs the job, disconnects, and gives what the virtual printer received.
    template <typename Job>
    PrintedJob printJob(BasePrinter& printer, Job job, QString* failure = nullptr) {
        const qsizetype before = virtualPrinter_.jobs().size();
        EXPECT_EQ(runTask(printer.connect())->value, true);
        const auto done = runTask(job());
        if (failure) *failure = printFailure(done);
        else EXPECT_EQ(printFailure(done), QString());
        runTask(printer.disconnect());
        EXPECT_TRUE(pumpUntil([&] { return virtualPrinter_.jobs().size() > before; }));
        return virtualPrinter_.jobs().value(before);
    }

    VirtualPrinter virtualPrinter_;
    QHostAddress address_;
};

TEST_F(LanPrinterTest, TheBillArrivesLineForLineThenFeedsAndCuts) {
    const struct {
        std::int64_t paper;
        int width;
    } cases[] = {{1, 48}, {3, 46}, {2, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        LanPrinter printer(config(c.paper));
        const QStringList lines = PrintTextBuilder::build(threeItemBill(), c.paper);
        const PrintedJob job = printJob(printer, [&] { return printer.printText(lines); });
        QStringList printed = threeItemBillLines(c.width);
        printed.removeAll(QString());  // an empty line sends nothing
        EXPECT_EQ(job.lines, printed);
        EXPECT_EQ(job.flagged, 0) << job.events.dump();
        EXPECT_EQ(job.statusRequests, 1);
        // After the last line: ESC d 3, five line feeds and the full cut, nothing else.
        const auto& events = job.events;
        ASSERT_GE(events.size(), 7u);
        const std::vector<nlohmann::ordered_json> tail(events.end() - 7, events.end());
        EXPECT_EQ(tail[0], (nlohmann::ordered_json{{"type", "feed"}, {"lines", 3}}));
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(tail[i], (nlohmann::ordered_json{{"type", "feed"}, {"lines", 1}}));
        }
        EXPECT_EQ(tail[6], (nlohmann::ordered_json{{"type", "cut"}, {"partial", false}}));
    }
}

TEST_F(LanPrinterTest, TheTextJobOfNoLinesStillFeedsAndCuts) {
    EXPECT_EQ(LanPrinter::textJob({}).toHex(' '),
              QByteArray("\x1b\x40\x1b\x64\x03\n\n\n\n\n\x1d\x56\x30").toHex(' '));
    EXPECT_EQ(LanPrinter::textJob({"a", "", "b"}).count('\n'), 2 + 5);
}

TEST_F(LanPrinterTest, OrderTextCannotInjectCommands) {
    LanPrinter printer(config());
    // U+011B has the low byte of ESC, U+0122 of a double quote, U+010A of LF.
    const QString note = QString::fromUtf16(u"Note: a\u011Bb\u0122c\u010Ad");
    const PrintedJob job = printJob(printer, [&] { return printer.printText({note}); });
    EXPECT_EQ(job.lines, QStringList{QString::fromUtf16(u"Note: a\u011Bb?c?d")});
    EXPECT_EQ(job.flagged, 0) << job.events.dump();
    EXPECT_TRUE(job.eventsOf("drawer").empty());
}

TEST_F(LanPrinterTest, StatusRepliesDecideWhetherAJobIsSent) {
    ManualClock clock;
    ScopedClockOverride useClock(clock);
    bool statusSeen = false;
    QObject::connect(&virtualPrinter_, &VirtualPrinter::statusRequested, [&] { statusSeen = true; });
    const QString cannotConnect = QString::fromUtf8("Không thể kết nối tới máy in");
    const struct {
        VirtualPrinterMode mode;
        QString failure;
    } cases[] = {{VirtualPrinterMode::ready, QString()},
                 {VirtualPrinterMode::offline, cannotConnect},
                 {VirtualPrinterMode::silent, cannotConnect}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        virtualPrinter_.setMode(c.mode);
        statusSeen = false;
        LanPrinter printer(config());
        ASSERT_EQ(runTask(printer.connect())->value, true);
        const QDateTime start = clock.now();
        // Time moves only once the printer has been asked, so only the status wait can expire.
        const auto done = runTask(printer.printText({"Hello"}), &clock, 500ms, [&] { return statusSeen; });
        EXPECT_EQ(printFailure(done), c.failure);
        const qint64 waited = start.msecsTo(clock.now());
        if (c.mode == VirtualPrinterMode::silent) {
            EXPECT_GE(waited, 5000);
            EXPECT_LT(waited, 6000);
        } else {
            EXPECT_LT(waited, 5000);
        }
        runTask(printer.disconnect());
    }
    ASSERT_TRUE(pumpUntil([&] { return virtualPrinter_.jobs().size() == 3; }));
    EXPECT_EQ(virtualPrinter_.jobs()[0].lines, QStringList{"Hello"});
    EXPECT_TRUE(virtualPrinter_.jobs()[1].lines.isEmpty());
    EXPECT_TRUE(virtualPrinter_.jobs()[2].lines.isEmpty());
}

TEST_F(LanPrinterTest, AClosedAddressGetsThreeAttemptsWaitConnectApart) {
    ManualClock clock;
    ScopedClockOverride useClock(clock);
    const QHostAddress closed = freeLoopbackAddress();  // nothing listens there
    const struct {
        const char* advanced;
        qint64 minWait;
        qint64 maxWait;
    } cases[] = {{"", 6000, 8500}, {R"({"waitConnect":0})", 0, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.advanced);
        PrinterConfig cfg = config(1, c.advanced);
        cfg.ipAddress = closed.toString();
        LanPrinter printer(cfg);
        const QDateTime start = clock.now();
        // Small steps: on a loaded machine a refusal can come a few steps late, and the time
        // asked between attempts must still show (two waits, never a third one of 9 s).
        EXPECT_EQ(runTask(printer.connect(), &clock, 100ms)->value, false);
        EXPECT_EQ(printer.connectAttempts(), 3);
        const qint64 waited = start.msecsTo(clock.now());
        EXPECT_GE(waited, c.minWait);
        EXPECT_LE(waited, c.maxWait);
    }
}

TEST_F(LanPrinterTest, OnlyLiteralPrivateAddressesAreConnectedTo) {
    const struct {
        QString address;
        bool connects;
    } cases[] = {{" " + address_.toString() + " ", true},
                 {"203.0.113.7", false},  // outside the shop's network
                 {"localhost", false},    // a name a resolver could point anywhere
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        PrinterConfig cfg = config(1, R"({"waitConnect":0})");
        cfg.ipAddress = c.address;
        LanPrinter printer(cfg);
        EXPECT_EQ(runTask(printer.connect())->value, c.connects);
        runTask(printer.disconnect());
    }
}

TEST_F(LanPrinterTest, ImagesArriveAsBandsWithTheSamePixels) {
    QImage image(576, 50, QImage::Format_ARGB32);
    image.fill(qRgba(255, 255, 255, 255));
    QPainter painter(&image);
    painter.fillRect(10, 3, 100, 40, QColor(219, 219, 219));  // prints
    painter.fillRect(200, 3, 100, 40, QColor(220, 220, 220));  // does not
    painter.fillRect(400, 20, 100, 30, Qt::black);
    painter.end();
    image.setPixel(0, 49, qRgba(0, 0, 0, 0));  // transparent black never prints
    image.setPixel(575, 49, qRgba(0, 0, 0, 255));
    LanPrinter printer(config());
    const PrintedJob job =
        printJob(printer, [&] { return printer.printImage(lanPrinterPng(image)); });
    ASSERT_EQ(job.rasters.size(), 1);
    const QImage& raster = job.rasters[0].image;
    ASSERT_EQ(raster.size(), QSize(576, 72));  // three bands of 24 rows
    int differences = 0;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const bool expected = y < 50 && LanPrinter::shouldPrintColor(image.pixel(x, y));
            differences += (raster.pixelIndex(x, y) == 1) != expected;
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(job.flagged, 0);
    EXPECT_EQ(job.eventsOf("cut").size(), 1u);
    EXPECT_TRUE(LanPrinter::shouldPrintColor(qRgb(219, 219, 219)));
    EXPECT_FALSE(LanPrinter::shouldPrintColor(qRgba(0, 0, 0, 0)));
}

TEST_F(LanPrinterTest, ARasterWiderThanTheHeadIsClipped) {
    virtualPrinter_.setHeadDots(384);
    QImage image(576, 24, QImage::Format_ARGB32);
    image.fill(Qt::black);
    LanPrinter printer(config());
    const PrintedJob job =
        printJob(printer, [&] { return printer.printImage(lanPrinterPng(image)); });
    ASSERT_EQ(job.eventsOf("clipped").size(), 1u);
    EXPECT_EQ(job.pages.value(0).width(), 384);

    QString failure;
    printJob(printer, [&] { return printer.printImage("not an image"); }, &failure);
    EXPECT_EQ(failure, QString::fromUtf8("Dữ liệu không hợp lệ"));
}

TEST_F(LanPrinterTest, TheDrawerOpensOnlyOnKindsWithADrawerPort) {
    LanPrinter printer(config());
    const PrintedJob job = printJob(printer, [&] { return printer.openDrawer(); });
    EXPECT_EQ(job.eventsOf("drawer"),
              (std::vector<nlohmann::ordered_json>{{{"type", "drawer"}, {"pin", 0}, {"on", 25}, {"off", 250}}}));

    PrinterConfig bluetooth = config();
    bluetooth.typePrinter = 1;
    LanPrinter noDrawer(bluetooth);
    const int connections = virtualPrinter_.connections();
    EXPECT_EQ(runTask(noDrawer.openDrawer())->value, false);
    EXPECT_EQ(virtualPrinter_.connections(), connections);
}

TEST_F(LanPrinterTest, LabelsArriveAsTsplWithCleanTextAndAPage) {
    QTemporaryDir out;
    virtualPrinter_.setOutputDir(out.path());
    PrinterConfig cfg = config(2);
    cfg.typePrinter = 11;
    XPrinterLan printer(cfg);
    LabelTextInput sticker;
    sticker.itemName = QString::fromUtf16(u"Tr\u00E0 \"s\u1EEFa\"");
    sticker.note = QString::fromUtf16(u"a\u011Bb\u0122c\u010Ad");
    sticker.currentSticker = 1;
    sticker.totalSticker = 1;
    const QStringList lines = LabelTextBuilder(2).generateTemplate(sticker, AdvancedConfig{});
    const PrintedJob job = printJob(printer, [&] { return printer.printText(lines); });
    EXPECT_EQ(job.protocol, "tspl");
    EXPECT_EQ(job.flagged, 0) << job.events.dump();
    EXPECT_EQ(job.lines.value(1), "Tra sua");
    EXPECT_EQ(job.lines.value(2), "+ a?b?c?d");
    EXPECT_EQ(job.eventsOf("size").at(0),
              (nlohmann::ordered_json{{"type", "size"}, {"width", 39.0}, {"height", 30.0}}));
    ASSERT_EQ(job.pages.size(), 1);
    EXPECT_EQ(job.pages[0].size(), QSize(312, 240));
    EXPECT_TRUE(QFile::exists(out.filePath(address_.toString() + "/job-1/page-1.png")));
    // The frame around the lines, as the label printer takes it.
    EXPECT_EQ(printer.textJob({TsplCommand::textLine("A", 1, 2), TsplCommand::textLine("B", 3, 4)}),
              QByteArray("CLS\nSPEED 2\nDIRECTION 1\nSIZE 39.0 mm, 30.0 mm\nGAP 0 mm\nCLS\n"
                         "TEXT 1,2,\"2\",1,1,1,\"A\"\nTEXT 3,4,\"2\",1,1,1,\"B\"\nPRINT 1\n"));
}

}  // namespace
