#include "composite/print/kitchen_print_selection.h"
#include "composite/print/print_kitchen_items_page.h"
#include "composite/print/print_ticket_page.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>

#include "common/completer.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "data/entities/order/order_item.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

// The pages read their texts in Vietnamese, the shop's language.
class PrintPagesLocale : public ::testing::Environment {
public:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
};
[[maybe_unused]] ::testing::Environment* const kPrintPagesLocale =
    ::testing::AddGlobalTestEnvironment(new PrintPagesLocale);

OrderItem printLine(const char* id, std::optional<std::int64_t> timesPrinted,
                    const char* parent = nullptr, std::int64_t status = 1,
                    const char* places = "bep") {
    OrderItem line(QString::fromLatin1(id), QStringLiteral("o1"), 1, 1, 1, QString::fromLatin1(id));
    line.timesPrinted = timesPrinted;
    if (parent) line.orderProductParentId = QString::fromLatin1(parent);
    line.status = status;
    if (places) line.printPlaces = QString::fromLatin1(places);
    line.number = 1;
    return line;
}

// a: never printed, with a topping printed before; b: printed; c: cancelled; d: no places;
// e: never printed.
std::vector<OrderItem> kitchenLines() {
    return {printLine("a", std::nullopt),      printLine("a-top", 1, "a"),
            printLine("b", 2),                 printLine("b-top", 0, "b"),
            printLine("c", 0, nullptr, 5),     printLine("d", 0, nullptr, 1, nullptr),
            printLine("e", 0)};
}

std::vector<bool> flagsOf(const KitchenPrintSelection& s) { return s.flags(); }

TEST(KitchenPrintSelectionTest, SelectionFollowsPrintedStateAndParents) {
    KitchenPrintSelection s(kitchenLines());
    EXPECT_EQ(s.listedIndexes(), (std::vector<int>{0, 2, 6})) << "only printable parents";
    // Never-printed lines are checked; a never-printed parent takes its printed topping along.
    EXPECT_EQ(flagsOf(s), (std::vector<bool>{true, true, false, true, true, true, true}));

    struct Step {
        const char* name;
        std::function<void(KitchenPrintSelection&)> act;
        std::vector<bool> flags;
    };
    const Step steps[] = {
        {"unchecking a parent unchecks its topping", [](auto& k) { k.toggle(0); },
         {false, false, false, true, true, true, true}},
        {"checking a printed parent checks its topping", [](auto& k) { k.toggle(2); },
         {false, false, true, true, true, true, true}},
        {"deselect all clears hidden lines too", [](auto& k) { k.deselectAll(); },
         {false, false, false, false, false, false, false}},
        {"select all takes listed lines and their children", [](auto& k) { k.selectAll(); },
         {true, true, true, true, false, false, true}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(s);
        EXPECT_EQ(flagsOf(s), step.flags);
    }
    EXPECT_TRUE(s.allListedSelected());

    KitchenPrintSelection empty({printLine("c", 0, nullptr, 5), printLine("m", 0, nullptr, 8),
                                 printLine("d", 0, nullptr, 1, nullptr)});
    EXPECT_TRUE(empty.listedIndexes().empty());
}

TEST(KitchenPrintSelectionTest, OnlyTheLinesThePrinterReportedAreCounted) {
    Order order(QStringLiteral("o1"), 1);
    order.orderItems.set({printLine("a", std::nullopt), printLine("b", 0), printLine("e", 3)});
    order.versionCode = 4;
    const Order printed = KitchenPrintSelection::markPrinted(order, {QStringLiteral("a"), QStringLiteral("e")});
    const std::vector<OrderItem> lines(printed.orderItems.begin(), printed.orderItems.end());
    EXPECT_EQ(lines[0].timesPrinted, 1);
    EXPECT_EQ(lines[1].timesPrinted, 0) << "selected but not reported printed";
    EXPECT_EQ(lines[2].timesPrinted, 4);
    EXPECT_EQ(lines[0].orderProductVersionCode, order.orderItems[0].orderProductVersionCode + 1);
    EXPECT_EQ(lines[1].orderProductVersionCode, order.orderItems[1].orderProductVersionCode);
    EXPECT_EQ(printed.synFlag, 1);
    EXPECT_EQ(printed.versionCode, 5);
    EXPECT_FALSE(KitchenPrintSelection::allKitchenPrintableItemsPrinted(lines));

    const Order untouched = KitchenPrintSelection::markPrinted(order, {});
    EXPECT_EQ(untouched.versionCode, 4);
}

class PrintPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<WindowHost>();
        host->resize(800, 600);
        host->show();
        host->navigator()->openPage(new QWidget, {QStringLiteral("/home"), {}});
        widget_test::spin();
    }
    void TearDown() override {
        host.reset();
        widget_test::spin();
    }
    std::unique_ptr<WindowHost> host;
};

TEST_F(PrintPagesTest, AKitchenPrintRunsOncePerTapAndSavesTheCountedOrder) {
    Order order(QStringLiteral("o1"), 1);
    order.orderItems.set({printLine("a", std::nullopt), printLine("b", 0)});
    int prints = 0;
    int printed = 0;
    bool allowed = true;
    std::optional<Order> saved;
    auto pending = std::make_shared<Completer<KitchenPrintOutcome>>();
    PrintKitchenItemsPorts ports;
    ports.mayReprint = [&] { return allowed; };
    ports.isPda = [] { return false; };
    ports.printKitchen = [&, pending](Order copy) -> QCoro::Task<KitchenPrintOutcome> {
        ++prints;
        EXPECT_EQ(copy.orderItems.size(), 2u);
        co_return co_await pending->future();
    };
    ports.saveOrder = [&](Order copy) -> QCoro::Task<std::optional<Order>> {
        saved = copy;
        co_return copy;
    };
    PrintKitchenItemsPageArgs args{order, [&] { ++printed; }, {}, {}};

    auto* page = new PrintKitchenItemsPage(args, ports);
    host->navigator()->openPage(page);
    widget_test::spin();
    widget_test::screenshot(host.get(), "print_kitchen_items_page");

    page->printButton()->tap();
    page->printButton()->tap();
    page->tapPrint();
    EXPECT_EQ(prints, 1) << "taps while the print runs are dropped";
    EXPECT_TRUE(page->isBusy());

    pending->complete(KitchenPrintOutcome{true, {QStringLiteral("a")}});
    ASSERT_TRUE(widget_test::spinUntil([&] { return printed == 1; }));
    ASSERT_TRUE(saved);
    const std::vector<OrderItem> lines(saved->orderItems.begin(), saved->orderItems.end());
    EXPECT_EQ(lines[0].timesPrinted, 1);
    EXPECT_EQ(lines[1].timesPrinted, 0);
    EXPECT_EQ(host->navigator()->routes().size(), 1u) << "the page closes after the print";

    // The reprint right is asked again at the tap: withdrawn, nothing prints.
    allowed = false;
    auto* second = new PrintKitchenItemsPage(args, ports);
    host->navigator()->openPage(second);
    widget_test::spin();
    second->tapPrint();
    widget_test::spin();
    EXPECT_EQ(prints, 1);
    EXPECT_FALSE(second->isBusy());
}

TEST_F(PrintPagesTest, ATicketPrintRunsOncePerTapAndHandsBackEachCardOnce) {
    Order order(QStringLiteral("o1"), 1);
    order.billInfo = QStringLiteral(R"({"printed_card_ids":["C1"]})");
    PrepaidCard c1;
    c1.scanCardId = QStringLiteral("C1");
    c1.productName = QStringLiteral("Gội đầu");
    PrepaidCard c2;
    c2.scanCardId = QStringLiteral("C2");
    c2.productName = QStringLiteral("Massage");
    std::optional<QStringList> handedBack;
    int jobs = 0;
    auto pending = std::make_shared<Completer<TicketPrintOutcome>>();
    PrintTicketPorts ports;
    ports.mayReprint = [] { return true; };
    ports.printTicket = [&, pending](Order, std::vector<PrepaidCard> cards) -> QCoro::Task<TicketPrintOutcome> {
        ++jobs;
        EXPECT_EQ(cards.size(), 2u) << "every card starts selected, printed or not";
        co_return co_await pending->future();
    };
    auto* page = new PrintTicketPage({order, {c1, c2}, [&](const QStringList& ids) { handedBack = ids; }}, ports);
    host->navigator()->openPage(page);
    widget_test::spin();
    widget_test::screenshot(host.get(), "print_ticket_page");
    page->printButton()->tap();
    page->printButton()->tap();
    EXPECT_EQ(jobs, 1);
    pending->complete(TicketPrintOutcome{false, {QStringLiteral("C1")}, {QStringLiteral("C2")}});
    ASSERT_TRUE(widget_test::spinUntil([&] { return handedBack.has_value(); }));
    EXPECT_EQ(*handedBack, QStringList{QStringLiteral("C1")}) << "a reprinted card is listed once";

    EXPECT_EQ(PrintTicketPage::mergePrinted({"A", "B"}, {"B", "C", "C"}),
              (QStringList{"A", "B", "C"}));
}

}  // namespace
