#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

#include "ordering/side_pages/split_order_page.h"
#include "sync_wait.h"
#include "tests/side_pages/side_page_fixture.h"
#include "widget_test_support.h"

namespace {

using side_page_fixture::mixedOrder;

class SplitOrderPageTest : public ::testing::Test {
protected:
    SplitOrderPage& open() {
        SplitOrderEnvironment env;
        env.ui = ui.make();
        env.split = [this](SplitOrderHelper::Quantities quantities,
                           Order order) -> QCoro::Task<std::optional<std::pair<Order, Order>>> {
            asked.push_back(quantities);
            if (!succeed) co_return std::nullopt;
            Order fresh(QStringLiteral("NEW"), 77);
            co_return std::make_pair(order, fresh);
        };
        SplitOrderPageArgs args;
        args.order = mixedOrder();
        args.onPayment = [this](const Order& o) { paid.push_back(o.localId); };
        args.onMoveTable = [this](const Order& o) { moved.push_back(o.localId); };
        page = std::make_unique<SplitOrderPage>(args, env);
        page->resize(720, 560);
        return *page;
    }

    side_page_fixture::RecordingUi ui;
    bool succeed = true;
    std::vector<SplitOrderHelper::Quantities> asked;
    std::vector<QString> paid;
    std::vector<QString> moved;
    std::unique_ptr<SplitOrderPage> page;
};

}  // namespace

TEST_F(SplitOrderPageTest, TickingARowTakesTheWholeLineAndTheFooterFollows) {
    SplitOrderPage& p = open();
    ASSERT_NE(p.checkboxAt(0), nullptr);
    EXPECT_EQ(p.checkboxAt(2), nullptr);  // a combo part has no row
    p.checkboxAt(0)->click();
    EXPECT_TRUE(p.checkboxAt(0)->isChecked());
    EXPECT_DOUBLE_EQ(p.quantities().valueAt(0), 3);
    p.changeQuantity(0, 1);
    EXPECT_TRUE(p.checkboxAt(0)->isChecked());  // any chosen quantity ticks the split row
    EXPECT_EQ(p.footerQuantity()->text(), QStringLiteral("1"));
    EXPECT_TRUE(p.footerAmount()->text().contains(QStringLiteral("30")));
    p.show();
    widget_test::screenshot(&p, "split_order_page_tablet");
}

TEST_F(SplitOrderPageTest, AConfirmedSplitSendsEveryLineAndHandsTheNewOrderOn) {
    SplitOrderPage& p = open();
    p.changeQuantity(1, 1);
    syncWait(p.submit(/*payment=*/true));
    ASSERT_EQ(asked.size(), 1u);
    // Every line by position, the combo's part included.
    EXPECT_EQ(asked[0], (SplitOrderHelper::Quantities{{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 0}}));
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Thanh toán | Bạn có muốn tách đơn không?")});
    EXPECT_EQ(paid, std::vector<QString>{QStringLiteral("NEW")});
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(ui.closed, 1);
    EXPECT_EQ(ui.loadingShown, ui.loadingClosed);
}

TEST_F(SplitOrderPageTest, RefusalsDeclinesAndFailuresKeepThePageAndItsChoices) {
    SplitOrderPage& p = open();
    syncWait(p.submit(false));
    p.changeQuantity(0, 3);
    p.changeQuantity(1, 2);
    syncWait(p.submit(false));
    EXPECT_EQ(ui.errors, (QStringList{QStringLiteral("Chưa chọn món nào!"),
                                      QStringLiteral("Không được chọn toàn bộ món!")}));
    EXPECT_TRUE(asked.empty());

    p.changeQuantity(1, 1);
    ui.answer = false;
    syncWait(p.submit(false));
    EXPECT_TRUE(asked.empty());

    ui.answer = true;
    succeed = false;
    syncWait(p.submit(false));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(ui.errors.last(), QStringLiteral("Tách đơn hàng không thành công"));
    EXPECT_EQ(ui.closed, 0);
    EXPECT_TRUE(moved.empty());
    EXPECT_DOUBLE_EQ(p.quantities().valueAt(0), 3);

    // The page stays usable after a failure.
    succeed = true;
    syncWait(p.submit(false));
    EXPECT_EQ(moved, std::vector<QString>{QStringLiteral("NEW")});
}
