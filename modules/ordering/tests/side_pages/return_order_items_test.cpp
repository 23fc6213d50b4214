#include <QCheckBox>

#include <gtest/gtest.h>

#include "ordering/side_pages/order_line_quantities.h"
#include "ordering/side_pages/return_order_items.h"
#include "ordering/side_pages/return_order_items_page.h"
#include "sync_wait.h"
#include "tests/side_pages/side_page_fixture.h"
#include "widget_test_support.h"

namespace {

using side_page_fixture::mixedOrder;

const QString kReturnNow = QStringLiteral("2024-05-01 12:30:00");

ReturnOrderItems::Stamp returnStamp() {
    ReturnOrderItems::Stamp stamp;
    stamp.now = kReturnNow;
    auto counter = std::make_shared<int>(0);
    stamp.newLocalId = [counter] { return QStringLiteral("R%1").arg(++*counter); };
    // The engine's recalculation stands in as a mark, so a test sees that it ran last.
    stamp.recalculate = [](const Order& order) {
        Order copy = order;
        copy.note = QStringLiteral("recalculated");
        return copy;
    };
    return stamp;
}

const OrderItem* returnLine(const Order& order, const QString& id) {
    for (const OrderItem& line : order.orderItems)
        if (line.orderProductLocalId == id) return &line;
    return nullptr;
}

}  // namespace

TEST(ReturnOrderItemsTest, APartBecomesANewCancelledLineWithoutMoneyAndTheRestKeepsItsId) {
    const auto result = ReturnOrderItems::build(mixedOrder(), {1}, returnStamp());
    const Order& order = result.order;
    ASSERT_EQ(order.orderItems.size(), 6u);
    const OrderItem& cancelled = order.orderItems[0];
    const OrderItem& rest = order.orderItems[1];
    EXPECT_EQ(cancelled.orderProductLocalId, QStringLiteral("R1"));
    EXPECT_EQ(cancelled.status, 5);
    EXPECT_DOUBLE_EQ(cancelled.number, 1);
    EXPECT_EQ(cancelled.originalNumber, std::optional<double>(3));
    EXPECT_EQ(cancelled.orderProductVersionCode, 1);
    for (double money : {cancelled.grandTotal, cancelled.discountPrice, cancelled.discountPercent,
                         cancelled.surchargePrice, cancelled.surchargePercent, cancelled.productTaxPrice,
                         cancelled.productTaxPercent})
        EXPECT_DOUBLE_EQ(money, 0);
    EXPECT_EQ(cancelled.lastUpdateLocal, kReturnNow);
    EXPECT_EQ(rest.orderProductLocalId, QStringLiteral("coffee"));
    EXPECT_DOUBLE_EQ(rest.number, 2);
    EXPECT_EQ(rest.status, 4);
    EXPECT_EQ(rest.orderProductVersionCode, 4);
    EXPECT_DOUBLE_EQ(rest.grandTotal, 90000);  // the engine prices the rest again
    // The order: raised version, waiting for upload, recalculated after the change.
    EXPECT_EQ(order.versionCode, 6);
    EXPECT_EQ(order.synFlag, std::optional<std::int64_t>(1));
    EXPECT_EQ(order.lastUpdateLocal, kReturnNow);
    EXPECT_EQ(order.note, std::optional<QString>(QStringLiteral("recalculated")));
    ASSERT_EQ(result.returned.size(), 1u);
    EXPECT_EQ(result.returned[0].orderProductLocalId, QStringLiteral("R1"));
}

TEST(ReturnOrderItemsTest, AWholeLineIsCancelledInPlaceWithItsMoney) {
    const auto result = ReturnOrderItems::build(mixedOrder(), {3}, returnStamp());
    ASSERT_EQ(result.order.orderItems.size(), 5u);
    const OrderItem& whole = result.order.orderItems[0];
    EXPECT_EQ(whole.orderProductLocalId, QStringLiteral("coffee"));
    EXPECT_EQ(whole.status, 5);
    EXPECT_DOUBLE_EQ(whole.number, 3);
    EXPECT_EQ(whole.originalNumber, std::optional<double>(3));
    EXPECT_DOUBLE_EQ(whole.grandTotal, 90000);
    EXPECT_DOUBLE_EQ(whole.discountPrice, 1000);
    EXPECT_EQ(whole.orderProductVersionCode, 4);
    EXPECT_EQ(result.returned.size(), 1u);
}

TEST(ReturnOrderItemsTest, HalfAComboReturnsHalfOfItsPartUnderTheReturnedCombo) {
    OrderLineQuantities chosen(mixedOrder());
    chosen.set(1, 1);
    const auto result = ReturnOrderItems::build(mixedOrder(), chosen.values(), returnStamp());
    const Order& order = result.order;
    const OrderItem* comboRest = returnLine(order, QStringLiteral("combo"));
    const OrderItem* partRest = returnLine(order, QStringLiteral("part"));
    const OrderItem* comboBack = returnLine(order, QStringLiteral("R1"));
    const OrderItem* partBack = returnLine(order, QStringLiteral("R2"));
    ASSERT_TRUE(comboRest && partRest && comboBack && partBack);
    EXPECT_DOUBLE_EQ(comboRest->number, 1);
    EXPECT_DOUBLE_EQ(partRest->number, 2);
    EXPECT_EQ(partRest->orderProductParentId, std::optional<QString>(QStringLiteral("combo")));
    EXPECT_DOUBLE_EQ(partBack->number, 2);
    EXPECT_EQ(partBack->status, 5);
    EXPECT_EQ(partBack->orderProductParentId, std::optional<QString>(QStringLiteral("R1")));
    EXPECT_EQ(result.returned.size(), 2u);
    // Lines nobody chose are untouched.
    EXPECT_EQ(returnLine(order, QStringLiteral("coffee"))->orderProductVersionCode, 3);
}

namespace {

class ReturnOrderItemsPageTest : public ::testing::Test {
protected:
    ReturnOrderItemsPage& open(bool pda = false) {
        ReturnOrderItemsEnvironment env;
        env.ui = ui.make();
        env.isPda = [pda] { return pda; };
        env.stamp = returnStamp();
        env.now = [] { return kReturnNow; };
        env.logError = [this](const QString& line) { logged << line; };
        env.saveOrder = [this](Order order) -> QCoro::Task<SaveOrderResult> {
            saved.push_back(order);
            SaveOrderResult result;
            result.isSuccess = saveSucceeds;
            if (!saveSucceeds) result.errorDetails = QStringLiteral("phiên bản cũ");
            else result.order = order;
            co_return result;
        };
        env.printReturn = [this](Order order) -> QCoro::Task<bool> {
            printed.push_back(order);
            co_return false;  // a failed ticket does not undo the return
        };
        env.sendToCashier = [this](Order order, std::vector<OrderItem> returned, bool print,
                                   QString) -> QCoro::Task<CashierAnswer> {
            sent.push_back({order, returned.size(), print});
            CashierAnswer answer;
            answer.status = cashierStatus;
            co_return answer;
        };
        ReturnOrderItemsPageArgs args;
        args.order = mixedOrder();
        args.onCompleted = [this] { ++completed; };
        page = std::make_unique<ReturnOrderItemsPage>(args, env);
        page->resize(720, 560);
        return *page;
    }

    struct Sent {
        Order order;
        std::size_t returned;
        bool print;
    };
    side_page_fixture::RecordingUi ui;
    QStringList logged;
    bool saveSucceeds = true;
    CashierAnswer::Status cashierStatus = CashierAnswer::Status::success;
    std::vector<Order> saved;
    std::vector<Order> printed;
    std::vector<Sent> sent;
    int completed = 0;
    std::unique_ptr<ReturnOrderItemsPage> page;
};

}  // namespace

TEST_F(ReturnOrderItemsPageTest, TheCheckboxIsTickedOnlyForAWholeLine) {
    ReturnOrderItemsPage& p = open();
    p.changeQuantity(0, 1);
    EXPECT_FALSE(p.checkboxAt(0)->isChecked());
    p.changeQuantity(0, 3);
    EXPECT_TRUE(p.checkboxAt(0)->isChecked());
    p.checkboxAt(0)->click();
    EXPECT_DOUBLE_EQ(p.quantities().valueAt(0), 0);
    p.show();
    widget_test::screenshot(&p, "return_order_items_page_tablet");
}

TEST_F(ReturnOrderItemsPageTest, NothingChosenIsRefusedBeforeTheLoadingLayer) {
    ReturnOrderItemsPage& p = open();
    syncWait(p.handleReturnItems(true));
    EXPECT_EQ(ui.errors, QStringList{QStringLiteral("Vui lòng chọn món trả")});
    EXPECT_EQ(ui.loadingShown, 0);
    EXPECT_TRUE(saved.empty());
}

TEST_F(ReturnOrderItemsPageTest, TheCounterSavesThenPrintsOnlyTheReturnedLinesWhenAsked) {
    ReturnOrderItemsPage& p = open();
    p.changeQuantity(0, 1);
    syncWait(p.handleReturnItems(/*print=*/true));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].orderItems.size(), 6u);
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(printed[0].orderItems.size(), 1u);
    EXPECT_EQ(printed[0].orderItems[0].orderProductLocalId, QStringLiteral("R1"));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ui.closed, 1);
    EXPECT_EQ(ui.successes, QStringList{QStringLiteral("Trả món thành công")});
    EXPECT_EQ(ui.loadingShown, ui.loadingClosed);
}

TEST_F(ReturnOrderItemsPageTest, APlainReturnNeverPrintsAndAFailedSaveKeepsThePage) {
    ReturnOrderItemsPage& p = open();
    p.changeQuantity(0, 3);
    saveSucceeds = false;
    syncWait(p.handleReturnItems(false));
    EXPECT_EQ(ui.errors, QStringList{QStringLiteral("phiên bản cũ")});
    EXPECT_EQ(ui.closed, 0);
    EXPECT_EQ(completed, 0);
    saveSucceeds = true;
    syncWait(p.handleReturnItems(false));
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(completed, 1);
}

TEST_F(ReturnOrderItemsPageTest, AHandheldSendsTheReturnAndThePrintChoiceToTheCounter) {
    ReturnOrderItemsPage& p = open(/*pda=*/true);
    p.changeQuantity(1, 1);
    cashierStatus = CashierAnswer::Status::timeout;
    syncWait(p.handleReturnItems(true));
    EXPECT_TRUE(logged.isEmpty()) << logged.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ui.errors, QStringList{QStringLiteral("Không nhận được phản hồi từ máy chủ")});
    EXPECT_EQ(ui.closed, 0);
    cashierStatus = CashierAnswer::Status::success;
    syncWait(p.handleReturnItems(true));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].returned, 2u);  // the combo and its part
    EXPECT_TRUE(sent[1].print);
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(completed, 1);
}
