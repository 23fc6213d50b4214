#include "common/deployment_settings.h"
#include "printing/printing/printing_helper.h"
#include "printing/transport/bluetooth_client.h"
#include "printing/transport/bluetooth_printer.h"
#include "tests/transport/transport_fakes.h"
#include "virtual_printer/job_decoder.h"

#include <gtest/gtest.h>

namespace {

class BluetoothPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        usePrintingTestLocale();
        BluetoothClient::install(client_);
        BluetoothPrinter::connectedAddress.reset();
        PrintingHelper::resetKeptPrinters();
    }
    void TearDown() override {
        BluetoothClient::install(nullptr);
        BluetoothPrinter::connectedAddress.reset();
        PrintingHelper::resetKeptPrinters();
    }
    static PrinterConfig bluetooth(const QString& address) {
        PrinterConfig c;
        c.typePrinter = 1;
        c.blueId = address;
        return c;
    }

    std::shared_ptr<LoopbackBluetoothClient> client_ = std::make_shared<LoopbackBluetoothClient>();
};

TEST_F(BluetoothPrinterTest, JobsToOnePrinterShareALinkAndASecondPrinterTakesItOver) {
    auto a = PrintingHelper::createPrinter(bluetooth("AA:01"));
    ASSERT_EQ(a, PrintingHelper::createPrinter(bluetooth("AA:01")));
    for (int job = 0; job < 2; ++job) {
        ASSERT_EQ(printFailure(runTask(a->printText({"Tea"}))), "");
        runTask(PrintingHelper::disconnectIfNeeded(*a));  // a Bluetooth link outlives the job
    }
    EXPECT_EQ(client_->events, QStringList{"connect AA:01"});

    auto b = PrintingHelper::createPrinter(bluetooth("BB:02"));
    ASSERT_EQ(printFailure(runTask(b->printText({"Cake"}))), "");
    EXPECT_EQ(client_->events, (QStringList{"connect AA:01", "disconnect AA:01", "connect BB:02"}));
    EXPECT_EQ(BluetoothPrinter::connectedAddress, std::optional<QString>("BB:02"));
    ASSERT_EQ(client_->written.size(), 3);
    EXPECT_EQ(client_->written[2].address, "BB:02");
}

TEST_F(BluetoothPrinterTest, FailuresAndTheLinkTheyLeave) {
    struct Case {
        const char* name;
        QString address;
        bool refuseWrites;
        QStringList lines;
        QString message;
        bool linkClosed;
    };
    const Case cases[] = {
        {"no device chosen", "", false, {"Tea"}, "Chưa thiết lập thiết bị máy in", false},
        {"a refused write", "AA:01", true, {"Tea"}, "Không thể gửi dữ liệu tới máy in", true},
        {"a character outside Latin-1", "AA:01", false, {"Ph\u1edf"}, "Lỗi in: ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client_->refuseWrites = c.refuseWrites;
        BluetoothPrinter printer(bluetooth(c.address));
        EXPECT_TRUE(printFailure(runTask(printer.printText(c.lines))).startsWith(c.message));
        EXPECT_EQ(BluetoothPrinter::connectedAddress.has_value(), false);
        EXPECT_EQ(client_->linkedAddress().isEmpty(), c.linkClosed || c.address.isEmpty());
    }
    client_->on = false;
    EXPECT_EQ(printFailure(runTask(BluetoothPrinter(bluetooth("AA:01")).printText({"Tea"}))), "Bluetooth đang tắt");
}

TEST_F(BluetoothPrinterTest, AnImageIsWidenedToWholeBytesWithoutABlackColumn) {
    QImage receipt(577, 30, QImage::Format_ARGB32);
    receipt.fill(Qt::white);
    for (int y = 0; y < 30; y += 2) receipt.setPixel(y, y, qRgb(0, 0, 0));
    BluetoothPrinter printer(bluetooth("AA:01"));
    ASSERT_EQ(printFailure(runTask(printer.printImage(transportPng(receipt)))), "");
    ASSERT_EQ(client_->written.size(), 1);

    const PrintedJob job = JobDecoder::decode(client_->written[0].bytes, 584);
    ASSERT_EQ(job.rasters.size(), 1);
    EXPECT_EQ(job.rasters[0].image.width(), 584);
    EXPECT_TRUE(rasterMatches(job.rasters[0].image, receipt, 0));
}

TEST_F(BluetoothPrinterTest, ARoutedAddressPrintsOnANetworkPrinter) {
    VirtualPrinter printer;
    const QHostAddress address = freeLoopbackAddress(&printer);
    const Json routes = Json::array({Json{{"blueId", "AA:01"}, {"address", address.toString().toStdString()}}});
    ScopedDeploymentSettings settings(Json{{"printer_routes", routes.dump()}});
    BluetoothClient::install(nullptr);  // read the routes
    BluetoothPrinter bluetooth(BluetoothPrinterTest::bluetooth("AA:01"));
    ASSERT_EQ(printFailure(runTask(bluetooth.printText({"Tea", "Cake"}))), "");
    runTask(bluetooth.disconnect());
    ASSERT_TRUE(pumpUntil([&] { return printer.jobs().size() == 1; }));
    EXPECT_EQ(printer.jobs().front().lines, (QStringList{"Tea", "Cake"}));
    BluetoothClient::install(nullptr);
}

TEST_F(BluetoothPrinterTest, TextLinesStartAtTheMarginInSingleByteMode) {
    const QByteArray expected = QByteArray("\x1b@", 2) + QByteArray("\x1b$\0\0\x1c.", 6) + "A'b\n" +
                                QByteArray("\x1b" "d\x02", 3) + QByteArray(5, '\n') + "\x1dV0";
    EXPECT_EQ(BluetoothPrinter::textJob({"A\u2019b"}), expected);
}

}  // namespace
