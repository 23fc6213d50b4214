#include <gtest/gtest.h>

#include <QPushButton>

#include "common/clock.h"
#include "common/controls/buttons/c_button.h"
#include "order_detail/edit_payment_dialog.h"
#include "order_detail/order_detail_page.h"
#include "order_detail/waiting_payment_panel.h"
#include "order_history/order_history_pages.h"
#include "order_records_rig.h"
#include "return_order/return_order_page.h"

namespace {

Order pagesTestOrder(std::int64_t status, std::int64_t paymentStatus) {
    Order order(QStringLiteral("P1"), 1);
    order.code = QStringLiteral("HD0101");
    order.status = status;
    order.paymentStatus = paymentStatus;
    order.versionCode = 2;
    order.total = 90000;
    order.grandTotal = 90000;
    order.paidTotal = paymentStatus >= 2 ? 90000 : 0;
    order.regdateLocal = QStringLiteral("2026-12-17 09:15:00");
    order.paidDate = QStringLiteral("2026-12-17 09:40:00");
    order.cashierName = QStringLiteral("Thu ngân");
    order.customerName = QStringLiteral("Chị Hoa");
    order.note = QStringLiteral("ít đường");
    if (paymentStatus >= 2) {
        order.multipayMethod = QStringLiteral(
            R"([{"transaction_local_id":"T1","asset_id":1,"asset_name":"Tiền mặt","pay":90000,"paydate":"2026-12-17 09:40:00"}])");
    }
    OrderItem tea(QStringLiteral("I1"), QStringLiteral("P1"), 1, 7, 70, QStringLiteral("Trà đào"));
    tea.number = 2;
    tea.price = 30000;
    tea.grandTotal = 60000;
    tea.status = status == 0 ? 0 : 3;
    OrderItem coffee(QStringLiteral("I2"), QStringLiteral("P1"), 1, 8, 80, QStringLiteral("Cà phê sữa"));
    coffee.number = 1;
    coffee.price = 30000;
    coffee.grandTotal = 30000;
    coffee.status = 3;
    order.orderItems.set({tea, coffee});
    return order;
}

// Renders the record pages over the rig and, when ZENTIL_SCREENSHOT_DIR is set, keeps a picture
// of each for the review.
class OrderRecordPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig_.start());
        OrderRecordsRig::signIn(QStringList{"view_orders", "cash_management", "pay_invoice",
                                            "change_paid_order_fund_same_day", "reprint_payment_order"});
    }

    void show(QWidget* page, const char* name) {
        page->resize(480, 860);
        page->show();
        widget_test::spin();
        widget_test::screenshot(page, name);
    }

    static QStringList actionLabels(QWidget* page) {
        QStringList out;
        for (CButton* button : page->findChildren<CButton*>(QStringLiteral("detailAction"))) {
            out << button->label().value_or(QString());
        }
        return out;
    }

    OrderRecordsRig rig_;
    ManualClock clock_{QDateTime(QDate(2026, 12, 17), QTime(10, 0))};
    ScopedClockOverride clockOverride_{clock_};
};

TEST_F(OrderRecordPagesTest, TheDetailShowsTheActionsOfEachState) {
    struct Case {
        const char* name;
        Order order;
        QStringList actions;
    };
    const std::vector<Case> cases = {
        {"detail_paid", pagesTestOrder(3, 2), {QStringLiteral("Hoàn thành đơn")}},
        {"detail_completed", pagesTestOrder(14, 2), {QStringLiteral("Chia sẻ"), QStringLiteral("Chỉnh sửa")}},
        {"detail_pending", pagesTestOrder(0, 0), {QStringLiteral("Từ chối"), QStringLiteral("Xác nhận")}},
        {"detail_cancelled", pagesTestOrder(5, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderDetailPageArgs args;
        args.order = c.order;
        OrderDetailPage page(args);
        ASSERT_TRUE(orderRecordsSettle(*page.bloc()));
        show(&page, c.name);
        EXPECT_EQ(actionLabels(&page), c.actions);
    }
}

TEST_F(OrderRecordPagesTest, ThePaymentDialogHistoryAndReturnPagesRender) {
    EditPaymentDialog dialog(pagesTestOrder(14, 2), EditPaymentEnvironment::standard());
    ASSERT_TRUE(orderRecordsSettle(*dialog.bloc()));
    show(&dialog, "edit_payment_dialog");
    EXPECT_EQ(dialog.findChildren<QWidget*>(QStringLiteral("paymentRow")).size(), 1);

    ASSERT_TRUE(syncWait(rig_.orders->syncOrderDirectly(pagesTestOrder(14, 2))).isSuccess);
    OrderHistoryPage history(OrderHistoryArgs{0});
    ASSERT_TRUE(orderRecordsPumpUntil([&] { return !history.bloc()->state().serverOrdersState.isLoading; }));
    show(&history, "history_server_tab");
    EXPECT_EQ(history.findChildren<QWidget*>(QStringLiteral("historyOrder")).size(), 1);
    history.bloc()->add(OrderHistoryEvents::OnChangeTab{1});
    ASSERT_TRUE(orderRecordsSettle(*history.bloc()));
    show(&history, "history_local_tab");

    ReturnOrderPage page(ReturnOrderPageArgs{pagesTestOrder(14, 2), {}});
    ASSERT_TRUE(orderRecordsSettle(*page.bloc()));
    show(&page, "return_page");
    EXPECT_EQ(page.findChildren<QWidget*>(QStringLiteral("returnLine")).size(), 2);

    WaitingPaymentPanel panel({90000, QStringLiteral("HD0101"), QStringLiteral("payoo.json"), 180, 25000, false});
    show(&panel, "waiting_payment_panel");
    EXPECT_NE(panel.findChild<QWidget*>(QStringLiteral("convertedAmount")), nullptr);
    WaitingPaymentPanel loading({90000, QString(), QString(), 180, 1, true});
    EXPECT_EQ(loading.findChild<QWidget*>(QStringLiteral("convertedAmount")), nullptr);
    EXPECT_EQ(loading.findChild<QWidget*>(QStringLiteral("waitingWarning")), nullptr);
}

TEST_F(OrderRecordPagesTest, TheRouteAnswersTheHomeShellsBareTabIndex) {
    RouteSettings settings;
    settings.name = QStringLiteral("/order_history");
    settings.arguments = QVariant(1);
    EXPECT_TRUE(OrderHistoryRoutes::generate(settings).has_value());
    settings.arguments = QVariant::fromValue(OrderHistoryArgs{1});
    EXPECT_TRUE(OrderHistoryRoutes::generate(settings).has_value());
    settings.arguments = QVariant(QStringLiteral("x"));
    EXPECT_FALSE(OrderHistoryRoutes::generate(settings).has_value());
    settings.name = QStringLiteral("/detail-order");
    EXPECT_FALSE(OrderHistoryRoutes::generate(settings).has_value());
}

}  // namespace
