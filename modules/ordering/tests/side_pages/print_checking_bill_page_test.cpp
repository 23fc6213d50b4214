#include <gtest/gtest.h>

#include "ordering/side_pages/print_checking_bill_page.h"
#include "sync_wait.h"
#include "tests/side_pages/side_page_fixture.h"
#include "widget_test_support.h"

namespace {

// The mixed order with kitchen places on the coffee, the combo's part, the cancelled and the
// moved line; the combo itself has none.
Order checkingOrder() {
    Order order = side_page_fixture::mixedOrder();
    std::vector<OrderItem> lines = order.orderItems.items();
    for (std::size_t i : {0u, 2u, 3u, 4u}) lines[i].printPlaces = QStringLiteral("13");
    lines[1].printPlaces = QString();
    order.orderItems.set(lines);
    return order;
}

class PrintCheckingBillPageTest : public ::testing::Test {
protected:
    PrintCheckingBillPage& open(Order order, bool pda = false) {
        PrintCheckingBillEnvironment env;
        env.ui = ui.make();
        env.isPda = [pda] { return pda; };
        env.print = [this](Order o) -> QCoro::Task<bool> {
            printedLines.push_back(o.orderItems.size());
            co_return printerTakes;
        };
        env.sendToCashier = [this](Order, std::vector<QString> ids) -> QCoro::Task<CashierAnswer> {
            sentIds = ids;
            CashierAnswer answer;
            answer.status = CashierAnswer::Status::fail;
            if (cashierOk) answer.status = CashierAnswer::Status::success;
            co_return answer;
        };
        PrintCheckingBillPageArgs args;
        args.order = std::move(order);
        args.onCompleted = [this] { ++completed; };
        page = std::make_unique<PrintCheckingBillPage>(args, env);
        page->resize(720, 480);
        return *page;
    }

    side_page_fixture::RecordingUi ui;
    bool printerTakes = true;
    bool cashierOk = true;
    std::vector<std::size_t> printedLines;
    std::vector<QString> sentIds;
    int completed = 0;
    std::unique_ptr<PrintCheckingBillPage> page;
};

}  // namespace

TEST(PrintCheckingBillItemsTest, OnlyListedLinesWithKitchenPlacesAreCovered) {
    const std::vector<OrderItem> items = PrintCheckingBillPage::items(checkingOrder());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].orderProductLocalId, QStringLiteral("coffee"));
}

TEST_F(PrintCheckingBillPageTest, AFailedPrintKeepsThePageOpenForAnotherTry) {
    PrintCheckingBillPage& p = open(checkingOrder());
    p.show();
    widget_test::screenshot(&p, "print_checking_bill_page_tablet");
    printerTakes = false;
    syncWait(p.handlePrintCheckingBill());
    EXPECT_EQ(ui.closed, 0);
    EXPECT_EQ(completed, 0);
    printerTakes = true;
    syncWait(p.handlePrintCheckingBill());
    EXPECT_EQ(ui.closed, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(ui.successes.isEmpty());  // the counter's print queue reports for itself
    EXPECT_EQ(ui.loadingShown, ui.loadingClosed);
}

TEST_F(PrintCheckingBillPageTest, AnOrderWithoutKitchenLinesStillPrints) {
    Order order = side_page_fixture::mixedOrder();
    PrintCheckingBillPage& p = open(order);
    syncWait(p.handlePrintCheckingBill());
    EXPECT_EQ(printedLines.size(), 1u);
    EXPECT_EQ(completed, 1);
}

TEST_F(PrintCheckingBillPageTest, AHandheldAsksTheCounterForTheCoveredLines) {
    PrintCheckingBillPage& p = open(checkingOrder(), /*pda=*/true);
    cashierOk = false;
    syncWait(p.handlePrintCheckingBill());
    EXPECT_EQ(ui.errors, QStringList{QStringLiteral("In thất bại")});
    EXPECT_EQ(ui.closed, 0);
    cashierOk = true;
    syncWait(p.handlePrintCheckingBill());
    EXPECT_EQ(sentIds, std::vector<QString>{QStringLiteral("coffee")});
    EXPECT_TRUE(printedLines.empty());
    EXPECT_EQ(ui.successes, QStringList{QStringLiteral("In thành công")});
    EXPECT_EQ(completed, 1);
}
