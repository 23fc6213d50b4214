#include "data/entities/order/order.h"
#include "printing/printing/printing.h"
#include "printing/print_template/component_id.h"
#include "tests/printing/printing_fakes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using P = PrinterEnum;
using namespace std::chrono_literals;

const QString kPrintOk = QString::fromUtf8("ok:In thành công");
const QString kPrintFailed = QString::fromUtf8("error:In thất bại");

class PrintingQueueTest : public ::testing::Test {
protected:
    void SetUp() override { usePrintingTestLocale(); }

    PrintResult printData(PrintData data) {
        Printing printing(rig_.environment());
        return rig_.run(printing.printDirect(std::move(data)));
    }

    PrintingRig rig_;
};

TEST_F(PrintingQueueTest, AKitchenJobReportsEachPrintersLinesAndKeepsTheFailedOnesForReprint) {
    rig_.configs = {fakePrinterConfig(1), fakePrinterConfig(2)};
    rig_.printers->refuseConnect = {2};
    const PrintData job = fakeKitchenJob(TypePrint::kitchen,
                                         {fakeKitchenLine("a", 1, {P::printer1}), fakeKitchenLine("b", 1, {P::printer2}),
                                          fakeKitchenLine("c", 1, {P::printer1, P::printer2})});
    const PrintResult result = printData(job);
    EXPECT_EQ(result.type, PrintResultType::failed);
    EXPECT_EQ(result.itemPrinted, (QStringList{"a", "c"}));
    EXPECT_EQ(result.itemPrintFailed, (QStringList{"b", "c"}));
    // "c" printed on 1 but not on 2: printer 2's ticket is still owed.
    EXPECT_EQ(rig_.record.value("order-1"), (QStringList{"b", "c"}));
    EXPECT_EQ(rig_.log, QStringList{"Lan|2|A12|order-1"});
    EXPECT_EQ(rig_.ui->toasts, QStringList{kPrintFailed});

    // The reprint of the failed lines, with printer 2 back, prints them and clears the record.
    rig_.printers->refuseConnect.clear();
    rig_.printers->calls.clear();
    PrintData reprint = job;
    reprint.items = {job.items[1], job.items[2]};
    EXPECT_EQ(printData(reprint).type, PrintResultType::success);
    EXPECT_FALSE(rig_.record.contains("order-1"));
    EXPECT_EQ(rig_.printers->of(2, "image").size(), 1u);
}

TEST_F(PrintingQueueTest, ALineWhosePrintersAreAllOffIsReportedAsFailed) {
    rig_.configs = {fakePrinterConfig(1), fakePrinterConfig(2, 0)};
    const PrintResult result = printData(fakeKitchenJob(
        TypePrint::kitchen, {fakeKitchenLine("a", 1, {P::printer1}), fakeKitchenLine("b", 1, {P::printer2}),
                             fakeKitchenLine("c", 1, {})}));
    EXPECT_EQ(result.itemPrinted, QStringList{"a"});
    EXPECT_EQ(result.itemPrintFailed, QStringList{"b"});
    EXPECT_EQ(rig_.record.value("order-1"), QStringList{"b"});

    // No line reaches any printer: every line with a print place failed.
    rig_.configs = {fakePrinterConfig(1, 0)};
    const PrintResult none = printData(fakeKitchenJob(
        TypePrint::kitchen, {fakeKitchenLine("a", 1, {P::printer1}), fakeKitchenLine("c", 1, {})}, "order-2"));
    EXPECT_EQ(none.type, PrintResultType::failed);
    EXPECT_EQ(none.itemPrintFailed, QStringList{"a"});

    // A kitchen-only job skips its label printer by design: nothing is owed.
    rig_.configs = {fakePrinterConfig(1), fakePrinterConfig(2, 2, 11)};
    const PrintResult skipped = printData(fakeKitchenJob(
        TypePrint::onlyKitchenNotStamp, {fakeKitchenLine("s", 1, {P::printer2}), fakeKitchenLine("k", 1, {P::printer1})},
        "order-3"));
    EXPECT_EQ(skipped, (PrintResult{PrintResultType::success, {"k"}, {}}));
    EXPECT_FALSE(rig_.record.contains("order-3"));
}

TEST_F(PrintingQueueTest, JobsRunOneAfterAnotherWithASecondBetween) {
    rig_.configs = {fakePrinterConfig(0)};
    Printing printing(rig_.environment());
    PrintData first(TypePrint::provisional);
    first.orderCode = "first";
    first.items = {ItemData("x")};
    PrintData second = first;
    second.orderCode = "second";
    auto a = startTask(printing.printDirect(first));
    auto b = startTask(printing.printDirect(second));
    ASSERT_TRUE(pumpUntil([&] {
        if (rig_.clock.pendingTimers() > 0) rig_.clock.advance(100ms);
        return a->done && b->done;
    }));
    const auto images = rig_.printers->of(0, "image");
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].lines, QStringList{"png:first"});
    EXPECT_EQ(images[1].lines, QStringList{"png:second"});
    // The first job ends after its 200 ms rest; the second connects a second later.
    const auto connects = rig_.printers->of(0, "connect");
    const auto disconnects = rig_.printers->of(0, "disconnect");
    EXPECT_EQ(connects[1].atMs - disconnects[0].atMs, 1000);
    rig_.clock.advance(1100ms);
}

TEST_F(PrintingQueueTest, CopiesAndTheDrawerFollowTheShopAndTheJob) {
    rig_.options.amountBillPrintWhenPayment = 2;
    rig_.options.isOpenCashDrawer = 1;
    const struct Case {
        const char* name;
        TypePrint type;
        bool fromPayment;
        bool cashier;
        bool drawerFlag;
        int copies;
        int drawer;
    } cases[] = {
        {"cash payment on the cashier", TypePrint::payment, true, true, true, 2, 1},
        {"payment reprinted later", TypePrint::payment, false, true, true, 2, 0},
        {"payment on a handheld", TypePrint::payment, true, false, true, 2, 0},
        {"payment without the drawer flag", TypePrint::payment, true, true, false, 2, 0},
        {"provisional bill", TypePrint::provisional, true, true, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig_.configs = {fakePrinterConfig(0)};
        rig_.cashier = c.cashier;
        rig_.printers->calls.clear();
        rig_.makeData = [&](const Order&, TypePrint t) {
            PrintData d(t);
            d.items = {ItemData("x")};
            d.isOpenCashDrawer = c.drawerFlag;
            return d;
        };
        Printing printing(rig_.environment());
        PrintOrderOptions options;
        options.typePrint = c.type;
        options.fromPayment = c.fromPayment;
        const qint64 start = rig_.clock.nowMs();
        EXPECT_EQ(rig_.run(printing.print(Order("o", 1), options)).type, PrintResultType::success);
        const auto images = rig_.printers->of(0, "image");
        EXPECT_EQ(int(images.size()), c.copies);
        EXPECT_EQ(rig_.printers->count("drawer"), c.drawer);
        // A 200 ms rest follows every copy, the last one included.
        const auto disconnect = rig_.printers->of(0, "disconnect");
        ASSERT_EQ(disconnect.size(), 1u);
        EXPECT_EQ(disconnect[0].atMs - start, 200 * c.copies);
    }
}

TEST_F(PrintingQueueTest, AMissingBillPrinterFailsQuietlyOnlyFromPayment) {
    rig_.makeData = [](const Order&, TypePrint t) {
        PrintData d(t);
        d.items = {ItemData("x")};
        return d;
    };
    for (bool fromPayment : {true, false}) {
        SCOPED_TRACE(fromPayment);
        rig_.ui->toasts.clear();
        Printing printing(rig_.environment());
        PrintOrderOptions options;
        options.fromPayment = fromPayment;
        const PrintResult r = rig_.run(printing.print(Order("o", 1), options));
        EXPECT_EQ(r.type, fromPayment ? PrintResultType::failedButNoShowToast : PrintResultType::failed);
        EXPECT_EQ(rig_.ui->toasts, fromPayment ? QStringList() : QStringList{kPrintFailed});
    }
}

TEST_F(PrintingQueueTest, TemplateChoicesThatGoNowhereAnswerAtOnce) {
    rig_.configs = {fakePrinterConfig(0)};
    PrintTemplateConfig a;
    a.templateConfigId = 7;
    PrintTemplateConfig b;
    b.templateConfigId = 8;
    rig_.templates = {a, b};
    Printing printing(rig_.environment());

    PrintOrderOptions unknown;
    unknown.selectedTemplateId = 9;
    EXPECT_EQ(rig_.run(printing.print(Order("o", 1), unknown)), (PrintResult{PrintResultType::failed, {}, {}}));

    rig_.ui->choice = std::nullopt;  // dismissed
    EXPECT_EQ(rig_.run(printing.print(Order("o", 1))).type, PrintResultType::failedButNoShowToast);
    EXPECT_EQ(rig_.ui->choices, 1);
    EXPECT_TRUE(rig_.printers->calls.empty());
    EXPECT_TRUE(rig_.ui->toasts.isEmpty());

    std::optional<std::int64_t> chosen;
    rig_.makeData = [](const Order&, TypePrint t) {
        PrintData d(t);
        d.items = {ItemData("x")};
        return d;
    };
    rig_.ui->choice = 8;
    auto env = rig_.environment();
    auto render = env.renderImage;
    env.renderImage = [&chosen, render](const PrintData& d, const PrinterConfig& c) {
        chosen = d.selectedTemplateId;
        return render(d, c);
    };
    Printing chosenPrinting(std::move(env));
    EXPECT_EQ(rig_.run(chosenPrinting.print(Order("o", 1))).type, PrintResultType::success);
    EXPECT_EQ(chosen, 8);
}

TEST_F(PrintingQueueTest, TextPrintersPrintOnlyTheTextKindsAsText) {
    const QString textSettings = R"({"typePrint": 1})";
    for (TypePrint type : {TypePrint::payment, TypePrint::provisional, TypePrint::serviceTicket,
                           TypePrint::kitchen, TypePrint::onlyKitchenNotStamp, TypePrint::cancelItem,
                           TypePrint::deliver, TypePrint::returnItem}) {
        SCOPED_TRACE(type_print::id(type));
        rig_.configs = {fakePrinterConfig(0, 2, 0, textSettings), fakePrinterConfig(1, 2, 0, textSettings)};
        rig_.printers->calls.clear();
        PrintData data = fakeKitchenJob(type, {fakeKitchenLine("a", 1, {P::printer1})});
        printData(data);
        const bool text = type_print::supportPrintText(type);
        EXPECT_EQ(rig_.printers->count("text"), text ? 1 : 0);
        EXPECT_EQ(rig_.printers->count("image"), text ? 0 : 1);
    }
}

TEST_F(PrintingQueueTest, CancelTicketsForALabelPrinterFailWithoutPrinting) {
    rig_.configs = {fakePrinterConfig(2, 2, 11)};
    const PrintResult r = printData(fakeKitchenJob(TypePrint::cancelItem, {fakeKitchenLine("a", 1, {P::printer2})}));
    EXPECT_EQ(r.itemPrintFailed, QStringList{"a"});
    EXPECT_TRUE(rig_.printers->calls.empty());
    // Cancel tickets are not kept for a kitchen reprint, which would cook them again.
    EXPECT_TRUE(rig_.record.isEmpty());
}

TEST_F(PrintingQueueTest, KitchenDisplayPrintersComeFromTheDevice) {
    PrinterConfig kds = fakePrinterConfig(4);
    kds.ipAddress = "192.168.1.40";
    rig_.kds = {QString::fromStdString(kds.toJson().dump())};
    const PrintResult unmatched =
        printData(fakeKitchenJob(TypePrint::kdsPrintKitchen, {fakeKitchenLine("a", 1, {P::printer1})}));
    EXPECT_EQ(unmatched, (PrintResult{PrintResultType::success, {}, {}}));
    const PrintResult matched =
        printData(fakeKitchenJob(TypePrint::kdsPrintKitchen, {fakeKitchenLine("a", 1, {P::printer4})}));
    EXPECT_EQ(matched.itemPrinted, QStringList{"a"});
    rig_.kds.clear();
    EXPECT_EQ(printData(fakeKitchenJob(TypePrint::kdsPrintKitchen, {fakeKitchenLine("a", 1, {P::printer4})})).type,
              PrintResultType::failed);
}

TEST_F(PrintingQueueTest, PrepaidCardTicketsPrintOnePerCard) {
    rig_.configs = {fakePrinterConfig(0)};
    Printing printing(rig_.environment());
    Order order("o", 1);
    EXPECT_EQ(rig_.run(printing.printTicket(order)).type, PrintResultType::failed);
    EXPECT_EQ(rig_.ui->toasts, QStringList{kPrintFailed});

    order.prepaidCards = {Json{{"scan_card_id", "C1"}, {"card_amount_balance", 50000}},
                          Json{{"scan_card_id", "C2"}}};
    const PrintResult r = rig_.run(printing.printTicket(order));
    EXPECT_EQ(r, (PrintResult{PrintResultType::success, {"C1", "C2"}, {}}));
    EXPECT_EQ(rig_.printers->count("connect"), 1);
    EXPECT_EQ(rig_.printers->count("image"), 2);
}

TEST_F(PrintingQueueTest, KitchenTicketsOnPaymentLeaveOutLinesAlreadySent) {
    rig_.configs = {fakePrinterConfig(1)};
    rig_.makeData = [](const Order&, TypePrint t) {
        ItemData sent = fakeKitchenLine("sent", 1, {P::printer1});
        sent.timesPrinted = 1;
        return fakeKitchenJob(t, {sent, fakeKitchenLine("new", 1, {P::printer1})});
    };
    Printing printing(rig_.environment());
    PrintOrderOptions options;
    options.typePrint = TypePrint::kitchen;
    options.fromPayment = true;
    EXPECT_EQ(rig_.run(printing.print(Order("o", 1), options)).itemPrinted, QStringList{"new"});
    options.fromPayment = false;
    EXPECT_EQ(rig_.run(printing.print(Order("o", 1), options)).itemPrinted, (QStringList{"sent", "new"}));
}

TEST_F(PrintingQueueTest, AKitchenJobCutShortReachesTheFailureRecordAtTheNextStart) {
    QTemporaryDir dir;
    rig_.journalPath = dir.filePath("journal.json");
    rig_.configs = {fakePrinterConfig(1)};
    {
        // The printer never answers: the run ends with the job still printing.
        auto stuck = std::make_shared<Completer<bool>>();
        *rig_.makePrinter = [&](const PrinterConfig& c) -> std::shared_ptr<BasePrinter> {
            struct Stuck : FakePrinter {
                std::shared_ptr<Completer<bool>> gate;
                Stuck(PrinterConfig c, std::shared_ptr<FakePrinterLog> l, std::shared_ptr<Completer<bool>> g)
                    : FakePrinter(std::move(c), std::move(l)), gate(std::move(g)) {}
                QCoro::Task<bool> connect() override { co_return co_await gate->future(); }
            };
            return std::make_shared<Stuck>(c, rig_.printers, stuck);
        };
        Printing printing(rig_.environment());
        startTask(printing.printDirect(
            fakeKitchenJob(TypePrint::kitchen, {fakeKitchenLine("a", 1, {P::printer1}), fakeKitchenLine("b", 1, {})})));
        EXPECT_EQ(rig_.record.value("order-1"), QStringList{"a"});  // noted before printing
    }
    rig_.record.clear();  // only the journal survives the "crash"
    *rig_.makePrinter = nullptr;
    Printing restarted(rig_.environment());
    // A job of the new run that ends before recovery does not wipe what the old run left.
    rig_.run(restarted.printDirect(fakeKitchenJob(TypePrint::kitchen, {fakeKitchenLine("z", 1, {P::printer1})}, "order-2")));
    restarted.recoverInterruptedJobs();
    EXPECT_EQ(rig_.record.value("order-1"), QStringList{"a"});
    EXPECT_EQ(rig_.log, QStringList{"Lan|1|A12|order-1"});
    restarted.recoverInterruptedJobs();
    Printing again(rig_.environment());
    again.recoverInterruptedJobs();
    EXPECT_EQ(rig_.log.size(), 1);  // taken once only
}

TEST_F(PrintingQueueTest, TheDrawerOpensOutsideTheQueueOnlyWithPermissionForManualOpenings) {
    rig_.configs = {fakePrinterConfig(0)};
    Printing printing(rig_.environment());
    rig_.run(printing.openCashDrawer());
    EXPECT_EQ(rig_.printers->count("drawer"), 0);
    rig_.run(printing.openCashDrawer(CashDrawerReason::shiftOpening));
    EXPECT_EQ(rig_.printers->count("drawer"), 1);
    rig_.ui->granted = {"quickOpenCashDrawer"};
    rig_.run(printing.openCashDrawer());
    EXPECT_EQ(rig_.printers->count("drawer"), 2);
    rig_.configs = {fakePrinterConfig(0, 0)};
    rig_.run(printing.openCashDrawer());
    EXPECT_EQ(rig_.printers->count("drawer"), 2);
}

}  // namespace

namespace {

TEST(PrintingMigrationTest, TheKitchenTableSettingMovesIntoTheTemplateOnce) {
    usePrintingTestLocale();
    PrintingRig rig;
    PrintTemplateConfig stored;
    stored.templateConfigId = 2;
    stored.type = 2;
    stored.dataSetting = "[]";
    int saves = 0;
    auto env = rig.environment();
    env.kitchenUseTableView = [] { return std::optional<bool>(true); };
    env.storedTemplate = [&](std::int64_t) { return std::optional<PrintTemplateConfig>(stored); };
    env.updateTemplate = [&](const PrintTemplateConfig& config) -> QCoro::Task<void> {
        ++saves;
        stored = config;
        co_return;
    };
    Printing printing(env);
    rig.run(printing.migrateTemplate());
    ASSERT_EQ(saves, 1);
    const Json written = Json::parse(stored.dataSetting.toStdString());
    ASSERT_EQ(written.size(), 5u);
    EXPECT_EQ(written[0]["idComponent"], component_id::id(ComponentId::kitchenItemTable));
    EXPECT_EQ(written[0]["enabled"], true);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(written[i]["enabled"], false);
    rig.run(printing.migrateTemplate());
    EXPECT_EQ(saves, 1);
}

}  // namespace
