#include "data/entities/order/order.h"
#include "printing/printing/printing_helper.h"
#include "tests/printing/printing_fakes.h"

#include <gtest/gtest.h>

namespace {

struct PolicyRig {
    PrintOptionDto options;
    bool cashier = false;
    bool pda = true;
    std::optional<Json> device = Json{{"print_receipt_when_payment", 1},
                                      {"print_kitchen_payment_counter", 1},
                                      {"print_kitchen_payment_table", 0}};
    std::vector<PrinterConfig> printers;

    PolicyRig() {
        PrintingHelper::PolicyEnvironment env;
        env.printOption = [this] { return options; };
        env.isCashier = [this] { return cashier; };
        env.isPda = [this] { return pda; };
        env.deviceSettings = [this] { return device; };
        env.allPrinters = [this] { return printers; };
        PrintingHelper::setPolicyEnvironment(env);
    }
    ~PolicyRig() { PrintingHelper::setPolicyEnvironment(std::nullopt); }
};

TEST(PrintingHelperTest, WhoPrintsTheKitchenTicketsOfASave) {
    const struct {
        const char* name;
        std::int64_t enabled;
        std::int64_t pdaPrints;
        bool cashier;
        bool pda;
        bool prints;
    } cases[] = {
        {"cashier while handhelds do not print", 1, 0, true, false, true},
        {"cashier while handhelds print", 1, 1, true, false, false},
        {"handheld that prints its own", 1, 1, false, true, true},
        {"handheld that leaves it to the cashier", 1, 0, false, true, false},
        {"kitchen printing off", 0, 0, true, false, false},
        {"another device", 1, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PolicyRig rig;
        rig.options.enablePrintKitchen = c.enabled;
        rig.options.printKitchenPDA = c.pdaPrints;
        rig.cashier = c.cashier;
        rig.pda = c.pda;
        EXPECT_EQ(PrintingHelper::shouldPrintKitchen(), c.prints);
    }
}

TEST(PrintingHelperTest, AHandheldsOptionsNameItsKitchenPrintersAndFlags) {
    PolicyRig rig;
    rig.options.printKitchenPDA = 1;
    rig.printers = {fakePrinterConfig(0), fakePrinterConfig(2), fakePrinterConfig(3, 0), fakePrinterConfig(1)};
    EXPECT_EQ(PrintingHelper::printOptionDevice(), (Json{{"list_kitchen_print", {2, 1}},
                                                         {"print_bill_payment", true},
                                                         {"print_kitchen_payment_counter", true},
                                                         {"print_kitchen_payment_table", false}}));
    rig.device = std::nullopt;
    EXPECT_EQ(PrintingHelper::printOptionDevice()["print_bill_payment"], false);
    rig.cashier = true;
    EXPECT_FALSE(PrintingHelper::printOptionDevice().contains("list_kitchen_print"));
}

TEST(PrintingHelperTest, KitchenAndBillOnPaymentFollowWhatTheHandheldPrintsItself) {
    PolicyRig rig;
    rig.options.isPrintKitchenWhenPayment = true;
    rig.options.isPrintKitchenWhenPaymentTable = true;
    rig.options.isPrintBillWhenPayment = 1;
    // On the handheld: its own flags decide; tables are those with an id other than 0 and -1.
    EXPECT_TRUE(PrintingHelper::shouldPrintKitchenWhenPayment(-1));
    EXPECT_FALSE(PrintingHelper::shouldPrintKitchenWhenPayment(12));
    EXPECT_TRUE(PrintingHelper::shouldPrintPaymentPda());
    // On the cashier, for a handheld's payment: it prints what the handheld does not.
    const struct {
        const char* name;
        Json pda;
        std::optional<std::int64_t> table;
        bool cashierPrints;
    } cases[] = {
        {"handheld prints the table's kitchen itself", Json{{"print_kitchen_payment_table", true}}, 5, false},
        {"handheld leaves the table's kitchen", Json{{"print_kitchen_payment_table", false}}, 5, true},
        {"handheld sends no flag", Json::object(), 5, true},
        {"counter order uses the counter flag", Json{{"print_kitchen_payment_table", false},
                                                     {"print_kitchen_payment_counter", true}}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrintingHelper::willCashierPrintKitchen(c.table, c.pda), c.cashierPrints);
    }
    EXPECT_FALSE(PrintingHelper::willCashierPrintPayment(Json{{"print_bill_payment", true}}));
    EXPECT_TRUE(PrintingHelper::willCashierPrintPayment(Json{{"print_bill_payment", nullptr}}));
    rig.options.isPrintKitchenWhenPaymentTable = false;
    EXPECT_FALSE(PrintingHelper::willCashierPrintKitchen(5, Json::object()));
}

TEST(PrintingHelperTest, OnlyLiveLinesWithPrintPlacesAreKitchenPrintable) {
    Order order("o", 1);
    OrderItem cancelled("l1", "o", 1, 1, 1, "Tea");
    cancelled.printPlaces = "12";
    cancelled.status = 5;
    OrderItem noPlace("l2", "o", 1, 1, 1, "Cake");
    order.orderItems = {cancelled, noPlace};
    EXPECT_FALSE(PrintingHelper::hasKitchenPrintableItems(order));
    OrderItem live = cancelled;
    live.status = 1;
    order.orderItems.add(live);
    EXPECT_TRUE(PrintingHelper::hasKitchenPrintableItems(order));
}

TEST(PrintingHelperTest, TheFactoryKeepsDevicePrintersAndRefusesUnusableKinds) {
    PrintingHelper::resetKeptPrinters();
    auto log = std::make_shared<FakePrinterLog>();
    const auto fake = [log](const PrinterConfig& c) -> std::shared_ptr<BasePrinter> {
        return std::make_shared<FakePrinter>(c, log);
    };
    std::vector<std::pair<std::int64_t, PrintingHelper::PrinterMaker>> previous;
    for (std::int64_t kind : {1, 4, 5}) previous.emplace_back(kind, PrintingHelper::registerPrinterKind(kind, fake));

    PrinterConfig bt = fakePrinterConfig(0, 2, 1);
    bt.blueId = "AA:BB";
    EXPECT_EQ(PrintingHelper::createPrinter(bt), PrintingHelper::createPrinter(bt));
    bt.blueId = "";
    EXPECT_NE(PrintingHelper::createPrinter(bt), PrintingHelper::createPrinter(bt));
    PrinterConfig sunmi = fakePrinterConfig(0, 2, 5);
    const auto first = PrintingHelper::createPrinter(sunmi);
    sunmi.typePaper = 2;
    EXPECT_EQ(PrintingHelper::createPrinter(sunmi), first);
    EXPECT_EQ(first->config().typePaper, 1);
    PrinterConfig windows = fakePrinterConfig(0, 2, 4);
    windows.vendorId = 1;
    EXPECT_EQ(PrintingHelper::createPrinter(windows), nullptr);
    windows.productId = 2;
    EXPECT_NE(PrintingHelper::createPrinter(windows), nullptr);
    for (std::int64_t kind : {7, 12, 3}) EXPECT_EQ(PrintingHelper::createPrinter(fakePrinterConfig(0, 2, kind)), nullptr);
    EXPECT_NE(PrintingHelper::createPrinter(fakePrinterConfig(0, 2, 6)), nullptr);

    // Kept printers stay connected between jobs; the others disconnect.
    runTask(PrintingHelper::disconnectIfNeeded(*first));
    runTask(PrintingHelper::disconnectIfNeeded(*PrintingHelper::createPrinter(windows)));
    EXPECT_EQ(log->count("disconnect"), 1);

    for (auto& [kind, maker] : previous) PrintingHelper::registerPrinterKind(kind, maker);
    PrintingHelper::resetKeptPrinters();
}

TEST(PrintingHelperTest, PrintResultsAndSlotsReadAsTheyShow) {
    usePrintingTestLocale();
    EXPECT_EQ((PrintResult{PrintResultType::failedButNoShowToast, {"a"}, {}}).toString(),
              "PrintResult(isSuccess: false, itemPrinted: [a], itemPrintFailed: [])");
    EXPECT_EQ(printerSlotFromId(9), PrinterEnum::defaultPrinter);
    EXPECT_EQ(printerSlotTitle(PrinterEnum::defaultPrinter), QString::fromUtf8("Máy in hóa đơn"));
    EXPECT_EQ(printerSlotTitle(PrinterEnum::printer3), QString::fromUtf8("Máy in số 3"));
    EXPECT_FALSE(type_print::fromId(6));
    EXPECT_EQ(type_print::fromId(33), TypePrint::foodTicket);
}

}  // namespace
