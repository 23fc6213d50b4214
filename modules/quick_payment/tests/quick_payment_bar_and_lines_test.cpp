// The quick-payment title bar and order lines, on the screen with its real machines.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "common/controls/bars/c_app_bar.h"
#include "data/entities/order/order_item_attributes.h"
#include "domain/order_engine/time_service_info.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "ordering/order/ordering_order_bloc.h"
#include "quick_payment/widgets/quick_payment_app_bar.h"
#include "quick_payment/widgets/quick_payment_order_item.h"
#include "quick_payment_fixture.h"

namespace {

class QuickPaymentBarTest : public QuickPaymentTest {};

TEST_F(QuickPaymentBarTest, TabletsSearchFromTheTitlePhonesFromButtons) {
    QuickPaymentPage* tablet = open();
    EXPECT_TRUE(tablet->appBar()->searchBox());
    EXPECT_FALSE(tablet->appBar()->searchButton());
    EXPECT_FALSE(tablet->appBar()->customerButton());

    setWidth(400);
    QuickPaymentPage* phone = open();
    EXPECT_FALSE(phone->appBar()->searchBox());
    EXPECT_TRUE(phone->appBar()->searchButton());
    EXPECT_TRUE(phone->appBar()->customerButton());
    EXPECT_EQ(phone->appBar()->bar()->fields().title, QStringLiteral("Thanh toán"));
}

TEST_F(QuickPaymentBarTest, TheMoreMenuFollowsThePermissionAndTheShopsTaxRule) {
    const struct {
        const char* name;
        bool mayDiscount;
        std::int64_t taxRule;
        bool householdTax;
        bool discount;
        bool tax;
    } cases[] = {
        {"both", true, 1, false, true, true},
        {"no discount right: the tax keeps its own rule", false, 1, false, false, true},
        {"tax per product", true, 2, false, true, false},
        {"household tax", true, 1, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString right = enumKey(Permission::allowOrderDiscountSurcharge);
        if (c.mayDiscount) granted_.insert(right);
        else granted_.erase(right);
        shop_.typeTaxCalculation = c.taxRule;
        shop_.houseHoldTax = c.householdTax;
        QuickPaymentPage* page = open();
        const SCMoreAction::Options options = page->appBar()->moreOptions();
        EXPECT_EQ(options.discountOption.has_value(), c.discount);
        EXPECT_EQ(options.surchargeOption.has_value(), c.discount);
        EXPECT_EQ(options.taxOption.has_value(), c.tax);
        EXPECT_TRUE(options.orderHistoryOption.has_value());
        EXPECT_TRUE(options.shiftOptions.has_value());
        EXPECT_FALSE(options.printProvisionalOption.has_value());
        EXPECT_FALSE(options.openCashDrawerOption.has_value());
    }
}

TEST_F(QuickPaymentBarTest, ADiscountAboveWhatIsLeftToPayIsRefusedAndExactlyThatIsTaken) {
    QuickPaymentPage* page = open();
    addLine(page, 1);
    const SCMoreAction::Options options = page->appBar()->moreOptions();
    ASSERT_TRUE(options.discountOption);
    runGuarded(options.discountOption->onTapDiscount(page), "test discount");
    settle();
    ASSERT_EQ(editors_.size(), 1u);
    editors_[0].onApply(OrderAdjustmentConfig{20001, false, std::nullopt, false}, std::nullopt);
    settle();
    EXPECT_EQ(toasts_.last(), QStringLiteral("Số tiền giảm giá không được vượt quá tạm tính!"));
    EXPECT_EQ(page->paymentBloc()->state().getTotalAmount(), 20000);
    editors_[0].onApply(OrderAdjustmentConfig{20000, false, std::nullopt, false}, std::nullopt);
    settle();
    EXPECT_EQ(page->paymentBloc()->state().getTotalAmount(), 0);
    EXPECT_EQ(page->orderBloc()->state().getTotalAmount(), 0);
}

TEST_F(QuickPaymentBarTest, ANoteNeedsTheEditRightAndACustomerGoesToBothMachines) {
    QuickPaymentPage* page = open();
    addLine(page, 1);
    granted_.erase(enumKey(Permission::addEditOrder));
    page->appBar()->changeNote(QStringLiteral("Ít đá"));
    settle();
    EXPECT_FALSE(page->paymentBloc()->state().order().note.has_value());
    EXPECT_EQ(toasts_.last(), QStringLiteral("no permission"));

    granted_.insert(enumKey(Permission::addEditOrder));
    page->appBar()->changeNote(QStringLiteral("Ít đá"));
    settle();
    EXPECT_EQ(page->paymentBloc()->state().order().note, QStringLiteral("Ít đá"));
    EXPECT_EQ(page->orderBloc()->state().order().note, QStringLiteral("Ít đá"));

    CartCustomerView chosen;
    chosen.id = 42;
    chosen.name = QStringLiteral("Chị Lan");
    chosen.phone = QStringLiteral("0901234567");
    page->appBar()->changeCustomer(chosen);
    settle();
    ASSERT_TRUE(page->paymentBloc()->state().customer);
    EXPECT_EQ(page->paymentBloc()->state().customer->id, 42);
    ASSERT_TRUE(page->orderBloc()->state().customer);
    EXPECT_EQ(page->orderBloc()->state().customer->id, 42);
}

class QuickPaymentLinesTest : public QuickPaymentTest {
protected:
    QuickPaymentOrderItem* item(QuickPaymentPage* page, std::size_t index, bool tablet = true) {
        const OrderItem line = page->orderBloc()->state().order().orderItems.items().at(index);
        auto* view = new QuickPaymentOrderItem(
            line, int(index) + 1, false, tablet,
            {page->orderBloc(), page->productBloc(), page->stockCubit()}, pageEnvironment().lines,
            page);
        views_.push_back(view);
        EXPECT_TRUE(driveUntil([view] { return view->product().has_value(); }));
        return view;
    }
    OrderItem lineAt(QuickPaymentPage* page, std::size_t index) {
        return page->orderBloc()->state().order().orderItems.items().at(index);
    }
    std::vector<QuickPaymentOrderItem*> views_;
};

TEST_F(QuickPaymentLinesTest, QuantityAndPriceChangesGoThroughTheOrderMachine) {
    grid_.catalogue->products = {gridProduct(1, 10, 20000), gridProduct(2, 10, 35000)};
    QuickPaymentPage* page = open();
    addLine(page, 1);
    addLine(page, 2);

    item(page, 0)->updateQuantity(3);
    settle();
    EXPECT_EQ(lineAt(page, 0).number, 3);
    EXPECT_EQ(page->paymentBloc()->state().getTotalAmount(), 3 * 20000 + 35000);

    item(page, 0)->updatePrice(QStringLiteral("25000"));
    settle();
    EXPECT_EQ(lineAt(page, 0).price, 25000);

    // Quantity 0 removes the line.
    item(page, 1)->updateQuantity(0);
    settle();
    EXPECT_EQ(lineCount(page), 1u);
}

TEST_F(QuickPaymentLinesTest, RemovingAManualDiscountKeepsTheSurchargeAtItsCurrentWorth) {
    grid_.catalogue->products = {gridProduct(1, 10, 50000)};
    QuickPaymentPage* page = open();
    page->orderBloc()->add(OnAddOrderItem{{PickedProduct{product(1, 50000), std::nullopt}}, {}});
    settle();
    OrderItem line = lineAt(page, 0);
    line.discountPercent = 10;
    line.discountPrice = 5000;
    line.surchargePercent = 5;
    line.surchargePrice = 2500;
    QuickPaymentOrderItem* view = item(page, 0);
    view->changeItem(line, std::nullopt);
    settle();
    ASSERT_EQ(lineAt(page, 0).discountPrice, 5000);

    item(page, 0)->deleteDiscount();
    settle();
    EXPECT_EQ(lineAt(page, 0).discountPrice, 0);
    EXPECT_EQ(lineAt(page, 0).discountPercent, 0);
    EXPECT_EQ(lineAt(page, 0).surchargePrice, 2500);
}

TEST_F(QuickPaymentLinesTest, WithoutItsProductALineOnlyDeletes) {
    // The catalogue does not know product 1: every change but deleting waits for a product.
    QuickPaymentPage* page = open();
    addLine(page, 1);
    const OrderItem line = lineAt(page, 0);
    auto* view = new QuickPaymentOrderItem(
        line, 1, false, true, {page->orderBloc(), page->productBloc(), page->stockCubit()},
        pageEnvironment().lines, page);
    settle();
    ASSERT_FALSE(view->product());
    view->updateQuantity(4);
    view->deleteDiscount();
    view->tapItem();
    settle();
    EXPECT_EQ(lineAt(page, 0).number, 1);
    EXPECT_TRUE(lineEditors_.empty());
    view->deleteItem();
    settle();
    EXPECT_EQ(lineCount(page), 0u);
}

TEST_F(QuickPaymentLinesTest, TapsOpenTheEditorOnlyWithThePriceRight) {
    grid_.catalogue->products = {gridProduct(1, 10, 20000)};
    QuickPaymentPage* page = open();
    addLine(page, 1);
    granted_.erase(enumKey(Permission::changeProductSellingPrice));
    item(page, 0)->tapItem();
    EXPECT_TRUE(lineEditors_.empty());
    EXPECT_EQ(toasts_.last(), QStringLiteral("no permission"));
    // Without the right the tablet row offers no price field.
    EXPECT_FALSE(item(page, 0)->priceField());

    granted_.insert(enumKey(Permission::changeProductSellingPrice));
    QuickPaymentOrderItem* view = item(page, 0);
    // The product's price is fixed: the field shows it read-only.
    auto* price = qobject_cast<QLineEdit*>(view->priceField());
    ASSERT_TRUE(price);
    EXPECT_TRUE(price->isReadOnly());
    view->tapItem();
    ASSERT_EQ(lineEditors_.size(), 1u);
    EXPECT_EQ(lineEditors_[0].canEditPrice, false);
    EXPECT_TRUE(lineEditors_[0].showDiscountTab);
    OrderItemSpec setup = OrderItemSpec::fromOrderItem(lineAt(page, 0));
    setup.quantity = 5;
    lineEditors_[0].onSubmit(setup, std::nullopt);
    settle();
    EXPECT_EQ(lineAt(page, 0).number, 5);
}

// Single lines without a screen; their texts still come from the Vietnamese table.
class QuickPaymentLineTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
};

TEST_F(QuickPaymentLineTest, FreeGiftsAndInvalidLinesCannotBeTapped) {
    OrderItem line(QStringLiteral("L1"), QStringLiteral("O1"), 77, 1, 1, QStringLiteral("Trà"));
    line.status = -1;
    QuickPaymentOrderItem plain(line, 1, false, true, {}, QuickPaymentLinePages{});
    EXPECT_TRUE(plain.isTappable());
    OrderItem gift = line;
    gift.extra = QStringLiteral(R"({"promotion_id": 9, "promotion_type": 0})");
    gift.discountId = 9;
    QuickPaymentOrderItem giftView(gift, 1, false, true, {}, QuickPaymentLinePages{});
    EXPECT_FALSE(giftView.isTappable());
    OrderItem rejected = line;
    rejected.status = 2;
    QuickPaymentOrderItem rejectedView(rejected, 1, false, true, {}, QuickPaymentLinePages{});
    EXPECT_FALSE(rejectedView.isTappable());
}

TEST_F(QuickPaymentLineTest, TheHourlyClockPausesNowAndResumesFromItsFirstStart) {
    const QDateTime start(QDate(2024, 5, 1), QTime(10, 0));
    const QDateTime now(QDate(2024, 5, 1), QTime(11, 30));
    auto hourly = [&](std::optional<QDateTime> end) {
        OrderItem line(QStringLiteral("L1"), QStringLiteral("O1"), 77, 1, 1, QStringLiteral("Bi-a"));
        line.productType = 10;
        TimeServiceInfo info;
        info.session = TimeSession{start, end};
        line.timeOfUse = QString::fromStdString(info.toJson().dump());
        return line;
    };
    auto sessionOf = [&](const OrderItem& line) {
        return TimeServiceInfo::fromJson(Json::parse(line.timeOfUse->toStdString()), now).session;
    };

    const std::optional<OrderItem> paused = QuickPaymentOrderItem::withClockPaused(hourly({}), now);
    ASSERT_TRUE(paused);
    EXPECT_EQ(sessionOf(*paused)->start, start);
    EXPECT_EQ(sessionOf(*paused)->end, now);
    // A stopped clock is not stopped again, nor a running one restarted.
    EXPECT_FALSE(QuickPaymentOrderItem::withClockPaused(*paused, now.addSecs(60)));
    EXPECT_FALSE(QuickPaymentOrderItem::withClockResumed(hourly({})));

    const std::optional<OrderItem> resumed = QuickPaymentOrderItem::withClockResumed(*paused);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(sessionOf(*resumed)->start, start);
    EXPECT_FALSE(sessionOf(*resumed)->end);

    OrderItem noRecord = hourly({});
    noRecord.timeOfUse.reset();
    EXPECT_FALSE(QuickPaymentOrderItem::withClockPaused(noRecord, now));
    EXPECT_FALSE(QuickPaymentOrderItem::withClockResumed(noRecord));
}

TEST_F(QuickPaymentLineTest, ACancelledLineShowsItsReasonOnlyWhenItHasOne) {
    OrderItem line(QStringLiteral("L1"), QStringLiteral("O1"), 77, 1, 1, QStringLiteral("Trà"));
    line.status = 5;
    line.cancelReason = QStringLiteral("Khách đổi ý");
    QuickPaymentOrderItem withReason(line, 1, false, true, {}, QuickPaymentLinePages{});
    auto* shown = withReason.findChild<QLabel*>(QStringLiteral("quickPaymentLineCancelReason"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), QStringLiteral("Lý do hủy: Khách đổi ý"));
    line.cancelReason = QString();
    QuickPaymentOrderItem without(line, 1, false, true, {}, QuickPaymentLinePages{});
    EXPECT_FALSE(without.findChild<QLabel*>(QStringLiteral("quickPaymentLineCancelReason")));
}

}  // namespace
