#include "printing/printing/printing_environment.h"
#include "printing/printing/printing_helper.h"
#include "tests/printing/printing_fakes.h"

#include <gtest/gtest.h>

// The queue against virtual printers on loopback: real sockets, ESC/POS text decoded back.
namespace {

using P = PrinterEnum;

class PrintingVirtualPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        usePrintingTestLocale();
        const PrintingEnvironment standard = PrintingEnvironment::standard();
        environment_ = rig_.environment();
        environment_.createPrinter = [](const PrinterConfig& c) { return PrintingHelper::createPrinter(c); };
        environment_.textLines = standard.textLines;
    }

    PrinterConfig textPrinter(std::int64_t slot, VirtualPrinter& printer) {
        PrinterConfig c = fakePrinterConfig(slot, 2, 0, R"({"typePrint": 1, "restTime": 0.05})");
        c.ipAddress = freeLoopbackAddress(&printer).toString();
        return c;
    }

    // The printed lines of every job the printer received, joined.
    static QString printed(const VirtualPrinter& printer) {
        QStringList all;
        for (const PrintedJob& job : printer.jobs()) all << job.lines;
        return all.join("\n");
    }

    static bool settled(const VirtualPrinter& printer, qsizetype jobs) {
        return pumpUntil([&] { return printer.jobs().size() >= jobs; });
    }

    PrintingRig rig_{false};
    PrintingEnvironment environment_;
};

TEST_F(PrintingVirtualPrinterTest, AKitchenJobGivesOneTicketPerPrinterAndAReprintGoesOnlyWhereItFailed) {
    VirtualPrinter grill;
    VirtualPrinter bar;
    rig_.configs = {textPrinter(1, grill), textPrinter(2, bar)};
    bar.setMode(VirtualPrinterMode::offline);
    Printing printing(environment_);
    ItemData steak = fakeKitchenLine("steak", 2, {P::printer1});
    steak.itemName = "Steak";
    ItemData tea = fakeKitchenLine("tea", 1, {P::printer2});
    tea.itemName = "Iced tea";
    const PrintData job = fakeKitchenJob(TypePrint::kitchen, {steak, tea});

    const PrintResult result = rig_.run(printing.printDirect(job));
    EXPECT_EQ(result.itemPrinted, QStringList{"steak"});
    EXPECT_EQ(result.itemPrintFailed, QStringList{"tea"});
    ASSERT_TRUE(settled(grill, 1));
    EXPECT_TRUE(printed(grill).contains("Steak"));
    EXPECT_FALSE(printed(grill).contains("Iced tea"));
    EXPECT_TRUE(printed(bar).isEmpty());
    EXPECT_EQ(rig_.record.value("order-1"), QStringList{"tea"});

    bar.setMode(VirtualPrinterMode::ready);
    PrintData reprint = job;
    reprint.items = {tea};
    EXPECT_EQ(rig_.run(printing.printDirect(reprint)).type, PrintResultType::success);
    // The bar's first connection only asked for its status; the ticket comes with the second.
    EXPECT_TRUE(pumpUntil([&] { return printed(bar).contains("Iced tea"); }));
    EXPECT_EQ(grill.jobs().size(), 1);
    EXPECT_TRUE(rig_.record.isEmpty());
}

TEST_F(PrintingVirtualPrinterTest, APaymentBillPrintsItsCopiesAndOpensTheDrawer) {
    VirtualPrinter counter;
    rig_.configs = {textPrinter(0, counter)};
    rig_.options.amountBillPrintWhenPayment = 2;
    rig_.options.isOpenCashDrawer = 1;
    rig_.makeData = [](const Order&, TypePrint type) {
        PrintData d(type);
        d.shopName = "Zentil Cafe";
        d.orderCode = "HD0042";
        ItemData coffee("Coffee");
        coffee.itemPrice = 25000;
        coffee.totalPrice = 25000;
        d.items = {coffee};
        d.totalPay = 25000;
        d.isOpenCashDrawer = true;
        return d;
    };
    Printing printing(environment_);
    PrintOrderOptions options;
    options.fromPayment = true;
    EXPECT_EQ(rig_.run(printing.print(Order("o", 1), options)).type, PrintResultType::success);
    ASSERT_TRUE(settled(counter, 1));
    const PrintedJob& job = counter.jobs().first();
    EXPECT_EQ(job.lines.filter("Coffee").size(), 2) << job.lines.join("\n").toStdString();
    EXPECT_EQ(job.eventsOf("cut").size(), 2u);
    EXPECT_EQ(job.eventsOf("drawer").size(), 1u);
}

}  // namespace
