// The quick-payment screen over the real order machine, the real checkout and the order store:
// scanning, keeping both machines' orders in step, paying and starting over, and the layouts.
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPushButton>

#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/theme/app_dimen.h"
#include "common/enums/permission.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/product/product_stock_feed.h"
#include "ordering/widgets/ordering_order_actions.h"
#include "order_payment_fixture.h"
#include "quick_payment/pages/quick_payment_page.h"
#include "quick_payment/pages/quick_payment_routes.h"
#include "quick_payment_fixture.h"
#include "select_product/multi/select_product_page.h"
#include "tests/order/ordering_order_fixture.h"
#include "tests/product/ordering_product_fakes.h"

namespace {

class QuickPaymentPageTest : public QuickPaymentTest {};

TEST_F(QuickPaymentPageTest, ScannedCodesAddLinesOrSayWhyNot) {
    codes_[QStringLiteral("893000000001")] = {product(1), std::nullopt};
    OrderItemSpec two;
    two.quantity = 2;
    codes_[QStringLiteral("893000000002")] = {product(2), two};
    codes_[QStringLiteral("893000000003")] = {product(3), std::nullopt};
    stock_[3] = {ProductStock(QStringLiteral("W1"), 3, 0, 0, false)};
    QuickPaymentPage* page = open();

    const struct {
        const char* name;
        QString code;
        std::size_t lines;
        std::optional<double> badge;  // of the scanned product
        QString toast;
    } cases[] = {
        {"an order code never looks up a product", "zentil-ORDER-1", 0, std::nullopt, {}},
        {"nor does a chat order code", "zalo123456", 0, std::nullopt, {}},
        {"no such product", "000000000000", 0, std::nullopt, "Không tìm thấy sản phẩm nào!"},
        {"stock limit 0", "893000000003", 0, std::nullopt, "Sản phẩm đã hết hàng"},
        {"no stock tracking: added, badge 1", "893000000001", 1, 1, {}},
        {"a setup of 2: badge 2", "893000000002", 2, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts_.clear();
        runScan(page, c.code);
        EXPECT_EQ(lineCount(page), c.lines);
        EXPECT_EQ(toasts_.isEmpty() ? QString() : toasts_.last(), c.toast);
        if (c.badge) {
            const auto& badges = page->productBloc()->state().mapQuantity;
            const std::int64_t id = codes_[c.code].product.productId.value();
            ASSERT_TRUE(badges.count(id));
            EXPECT_EQ(badges.at(id), *c.badge);
        }
    }
    EXPECT_EQ(lookups_, QStringList({"000000000000", "893000000003", "893000000001", "893000000002"}));
    EXPECT_EQ(orderCodes_, QStringList({"zentil-ORDER-1", "zalo123456"}));
}

TEST_F(QuickPaymentPageTest, EachSideTakesTheOthersChangeOnceWithoutANewVersion) {
    QuickPaymentPage* page = open();
    OrderingOrderBloc* order = page->orderBloc();
    OrderPaymentBloc* payment = page->paymentBloc();
    const int paymentVersion = payment->state().orderState.version;

    // A line added through the order machine reaches the checkout's totals.
    addLine(page, 1);
    EXPECT_EQ(payment->state().getTotalAmount(), 20000);
    EXPECT_EQ(payment->state().orderState.version, paymentVersion);
    const int orderVersion = order->state().orderState.version;

    // A discount made on the checkout reaches the order machine's order.
    OrderAdjustmentConfig discount{5000, false, QStringLiteral("Khách quen"), false};
    payment->add(OnChangeOrderDiscountPayment{discount, std::nullopt, {}});
    settle();
    EXPECT_EQ(payment->state().getTotalAmount(), 15000);
    EXPECT_EQ(order->state().getTotalAmount(), 15000);
    EXPECT_EQ(order->state().orderState.version, orderVersion);
    EXPECT_EQ(payment->state().orderState.version, paymentVersion + 1);
}

TEST_F(QuickPaymentPageTest, PayingNeedsAFundAndTheWholeAmountThenStartsANewSale) {
    QuickPaymentPage* page = open();
    addLine(page, 1);
    addLine(page, 2);
    const QString paidId = page->orderBloc()->state().order().localId;
    OrderPaymentBloc* payment = page->paymentBloc();
    ASSERT_EQ(payment->state().getTotalAmount(), 55000);

    // No fund chosen: nothing happens, not even a message.
    if (!payment->state().selectedAssetIds().empty()) {
        payment->add(OnRemoveCurrentAsset{});
        settle();
    }
    payment->setAmountText(QStringLiteral("55000"));
    EXPECT_FALSE(page->hasAsset());
    page->onPay();
    settle();
    EXPECT_EQ(saves_, 0);

    payment->add(OnSelectNewAsset{cash(), std::nullopt, std::nullopt});
    settle();
    payment->setAmountText(QStringLiteral("54999"));
    EXPECT_FALSE(page->hasAsset());
    page->actions()->rightButton()->click();
    settle();
    EXPECT_EQ(saves_, 0);

    payment->setAmountText(QStringLiteral("55000"));
    EXPECT_TRUE(page->hasAsset());
    page->actions()->rightButton()->click();
    page->actions()->rightButton()->click();
    ASSERT_TRUE(driveUntil([&] { return page->sale() == 2; }));
    settle();

    const std::optional<Order> stored = orders_->loadOrder(paidId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->paymentStatus, 3);
    EXPECT_EQ(countPrints(TypePrint::payment), 1);
    // The screen is fresh: a new, empty order on new machines, and no checkout draft left.
    EXPECT_NE(page->orderBloc()->state().order().localId, paidId);
    EXPECT_EQ(lineCount(page), 0u);
    const std::optional<Json> left = draft("order");
    EXPECT_TRUE(!left || !QString::fromStdString(left->dump()).contains(paidId));
    EXPECT_TRUE(page->paymentBloc()->state().isInited);
}

TEST_F(QuickPaymentPageTest, WithTheBillShownAfterPaymentTheScreenWaitsForItToClose) {
    shop_.displayOrderInfoAfterPayment = 1;
    QuickPaymentPage* page = open();
    addLine(page, 1);
    OrderPaymentBloc* payment = page->paymentBloc();
    ASSERT_TRUE(payment->state().displayOrderInfoAfterPayment);
    // Cash is the shop's default fund, chosen when the checkout starts.
    if (payment->state().selectedAssetIds().empty()) {
        payment->add(OnSelectNewAsset{cash(), std::nullopt, std::nullopt});
        settle();
    }
    payment->setAmountText(QStringLiteral("20000"));
    ASSERT_TRUE(page->hasAsset());
    page->onPay();
    ASSERT_TRUE(driveUntil([&] { return previews_ == 1; }));
    settle();
    EXPECT_EQ(page->sale(), 1);
    preview_.complete();
    ASSERT_TRUE(driveUntil([&] { return page->sale() == 2; }));
}

TEST_F(QuickPaymentPageTest, CancelDropsTheOrderBeingBuilt) {
    QuickPaymentPage* page = open();
    addLine(page, 1);
    const QString dropped = page->orderBloc()->state().order().localId;
    page->actions()->leftButton()->click();
    settle();
    EXPECT_EQ(page->sale(), 2);
    EXPECT_EQ(lineCount(page), 0u);
    EXPECT_NE(page->orderBloc()->state().order().localId, dropped);
    EXPECT_FALSE(orders_->loadOrder(dropped));
}

TEST_F(QuickPaymentPageTest, LayoutsShowTheCheckoutOnlyOnceThereIsSomethingToPay) {
    struct Case {
        const char* name;
        double width;
    } cases[] = {{"phone", 400}, {"tablet", 1280}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setWidth(c.width);
        QuickPaymentPage* page = open();
        EXPECT_EQ(page->isTabletLayout(), c.width > 450);
        EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("quickPaymentEmpty")));
        EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("quickPaymentSummary")));
        EXPECT_EQ(page->actions(), nullptr);
        // The phone hides the customer bar without a customer; the tablet always offers it.
        EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("quickPaymentCustomer")) != nullptr,
                  c.width > 450);
        addLine(page, 1);
        EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("quickPaymentEmpty")));
        EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("quickPaymentSummary")));
        ASSERT_NE(page->actions(), nullptr);
        EXPECT_EQ(page->actions()->rightButton()->text(), QStringLiteral("Thanh toán"));
        EXPECT_EQ(page->actions()->leftButton()->text(), QStringLiteral("Hủy bỏ"));
        EXPECT_EQ(page->lineCount(), 1);
        if (c.width <= 450) {
            auto* title = page->findChild<QLabel*>(QStringLiteral("quickPaymentLinesTitle"));
            ASSERT_TRUE(title);
            EXPECT_EQ(title->text(), QStringLiteral("Sản phẩm đã chọn (1)"));
        }
        closePage();
    }
}

TEST(QuickPaymentRoutesTest, OnlyItsOwnNameBuildsThePage) {
    EXPECT_TRUE(QuickPaymentRoutes::generate({QStringLiteral("/quick_payment"), {}}));
    EXPECT_FALSE(QuickPaymentRoutes::generate({QStringLiteral("/quick_payment/x"), {}}));
}

}  // namespace
