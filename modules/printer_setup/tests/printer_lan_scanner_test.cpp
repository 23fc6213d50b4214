#include "printer_setup/printer_lan_scanner.h"
#include "printer_setup_test_support.h"

#include "common/network_info/network_scanner_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterLanScannerTest, WithoutALanAddressNothingIsGuessedOrTried) {
    for (const std::optional<QString> own : {std::optional<QString>(), std::optional<QString>("8.8.8.8"),
                                             std::optional<QString>("fe80::1")}) {
        SCOPED_TRACE(own.value_or("none").toStdString());
        PrinterLanScanner scanner([own] { return own; }, std::make_shared<QtTcpConnector>(), {});
        auto scan = runTask(scanner.scan([](const QString&) {}));
        EXPECT_TRUE(scan->error);
        EXPECT_EQ(scanner.started(), 0);
    }
    EXPECT_EQ(PrinterLanScanner::subnetOf(QString("192.168.5.23")), QString("192.168.5"));
}

TEST(PrinterLanScannerTest, FindsThePrinterOfItsSubnetAndReportsItOnce) {
    VirtualPrinter printer;
    const QHostAddress address = freeLoopbackAddress();
    PrinterLanScanner::Options options;
    options.port = listenOnFreePort(printer, address);
    options.spacing = std::chrono::milliseconds(1);
    options.timeout = std::chrono::milliseconds(2000);
    PrinterLanScanner scanner([address] { return std::optional<QString>(address.toString()); },
                              std::make_shared<QtTcpConnector>(), options);
    QStringList found;
    auto scan = runTask(scanner.scan([&](const QString& host) { found << host; }));
    ASSERT_FALSE(scan->error);
    EXPECT_EQ(found, QStringList({address.toString()}));
    EXPECT_EQ(scanner.started(), 254);
}

TEST(PrinterLanScannerTest, AStoppedScanStartsNoMoreAttemptsAndReportsNothing) {
    ManualClock clock;
    ScopedClockOverride override(clock);
    VirtualPrinter printer;
    const QHostAddress address = freeLoopbackAddress();
    PrinterLanScanner::Options options;
    options.port = listenOnFreePort(printer, address);
    PrinterLanScanner scanner([address] { return std::optional<QString>(address.toString()); },
                              std::make_shared<QtTcpConnector>(), options);
    QStringList found;
    auto scan = startTask(scanner.scan([&](const QString& host) { found << host; }));
    clock.advance(std::chrono::milliseconds(30));  // hosts 1 to 3
    const int before = scanner.started();
    EXPECT_EQ(before, 3);
    scanner.stop();  // the dialog closed
    clock.advance(std::chrono::seconds(5));
    ASSERT_TRUE(pumpUntil([&] { return scan->done; }));
    EXPECT_EQ(scanner.started(), before);
    EXPECT_TRUE(found.isEmpty() || address.toIPv4Address() % 256 <= 3);
}

}  // namespace
