#include <QLineEdit>

#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order.h"
#include "resources/s.h"
#include "sales_core/cart/order/discount_surcharge_tab.h"
#include "sales_core/cart/order/edit_order_item_page.h"
#include "sales_core/cart/adjustment/edit_order_discharge_page.h"
#include "sales_core/cart/order/ordering_order_summary.h"
#include "sales_core/cart/sales_core_routes.h"
#include "sales_core/promotion/point_voucher_page_args.h"
#include "sales_core/promotion/select_free_gift_page.h"
#include "sales_core/promotion/select_promotion_page_args.h"

namespace {

DischargeDto summaryEntry(std::optional<std::int64_t> promotionId) {
    DischargeDto entry;
    entry.type = promotionId ? 1 : DischargeDto::kManualType;
    entry.isPercent = false;
    entry.price = 11000;
    entry.priceBeforeTax = 10000;
    entry.promotionId = promotionId;
    return entry;
}

TEST(OrderSummaryTest, ANoteAloneGivesTheCompactForm) {
    Order order;
    order.note = QStringLiteral("Giao trước 12h");
    EXPECT_TRUE(OrderingOrderSummary::rows(order, {}, false).empty());
    EXPECT_EQ(OrderingOrderSummary::rows(order, {}, true).size(), 1u);
}

TEST(OrderSummaryTest, EntriesShowTheirAmountForTheTaxModeAndDeleteByTheirOrigin) {
    Order order;
    order.total = 100000;
    OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, {summaryEntry(std::nullopt), summaryEntry(5)});
    const auto before = OrderingOrderSummary::rows(order, {false, 0}, false);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].amount, -10000);
    EXPECT_EQ(OrderingOrderSummary::rows(order, {true, 0}, false)[0].amount, -11000);

    int manual = 0;
    int promotion = 0;
    OrderingOrderSummary::Settings settings;
    settings.onDeleteOrderDiscount = [&](const DischargeDto&) { ++manual; };
    settings.onDeletePromotion = [&](const DischargeDto&) { ++promotion; };
    OrderingOrderSummary summary(settings);
    summary.setOrder(order, {});
    EXPECT_FALSE(summary.isCompact());
    const auto buttons = summary.findChildren<QWidget*>(QStringLiteral("deleteButton"));
    ASSERT_EQ(buttons.size(), 2);
    QMetaObject::invokeMethod(buttons[0], "click");
    QMetaObject::invokeMethod(buttons[1], "click");
    EXPECT_EQ(manual, 1);
    EXPECT_EQ(promotion, 1);
}

// The line's own discount and surcharge tab.
struct LineTabFixture : ::testing::Test {
    ManualClock clock;
    std::vector<QString> toasts;
    int changed = 0;
    OrderItem line;

    LineTabFixture() {
        line.price = 50000;
        line.number = 1;
    }
    std::unique_ptr<DiscountSurchargeTab> tab() {
        DiscountSurchargeTab::Environment env;
        env.showToastError = [this](const QString& t) { toasts.push_back(t); };
        env.clock = &clock;
        return std::make_unique<DiscountSurchargeTab>(line, [this](OrderItem&) { ++changed; }, env);
    }
};

TEST_F(LineTabFixture, ASurchargeCountsOnThePriceAfterTheDiscount) {
    struct Case {
        const char* name;
        double price;
        const char* discount;
        bool discountPercent;
        const char* surcharge;
        bool surchargePercent;
        LineAdjustmentValues want;
    } cases[] = {
        {"10 % and 10 % on top", 50000, "10", true, "10", true, {5000, 10, 4500, 10}},
        {"an amount gives its percent", 50000, "5000", false, "0", true, {5000, 10, 0, 0}},
        {"a zero price has no percents", 0, "5000", false, "1000", false, {5000, 0, 1000, 0}},
        {"unreadable counts as 0", 50000, "abc", true, "", false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LineAdjustmentValues v = DiscountSurchargeTab::compute(
            c.price, QString::fromUtf8(c.discount), c.discountPercent, QString::fromUtf8(c.surcharge),
            c.surchargePercent);
        EXPECT_EQ(v.discountAmount, c.want.discountAmount);
        EXPECT_EQ(v.discountPercent, c.want.discountPercent);
        EXPECT_EQ(v.surchargeAmount, c.want.surchargeAmount);
        EXPECT_EQ(v.surchargePercent, c.want.surchargePercent);
    }
}

TEST_F(LineTabFixture, ADiscountAboveTheUnitPriceIsRefusedAndTheLimitItselfAccepted) {
    auto t = tab();
    t->toggleDiscountPercent(false);
    t->discountField()->setText(QStringLiteral("50001"));
    EXPECT_FALSE(t->confirm());
    EXPECT_EQ(toasts, std::vector<QString>{S::current().invalidDiscount()});
    EXPECT_EQ(line.discountPrice, 0);
    t->discountField()->setText(QStringLiteral("50000"));
    EXPECT_TRUE(t->confirm());
    EXPECT_EQ(changed, 1);
    // Written into the very line the tab was given, the percent left at 0 in amount mode.
    EXPECT_EQ(line.discountPrice, 50000);
    EXPECT_EQ(line.discountPercent, 0);
    t->toggleDiscountPercent(true);
    EXPECT_EQ(t->discountField()->text(), QStringLiteral("100"));
}

TEST(EditOrderItemPageTest, PriceEditingFollowsTheOverrideTheCardAndThePermission) {
    OrderItem plain;
    OrderItem card;
    card.customerTreatmentCardId = 4;
    struct Case {
        const char* name;
        std::optional<bool> override;
        const OrderItem* item;
        bool permission;
        bool otp;
        bool canEdit;
        bool canRequest;
    } cases[] = {
        {"permission", {}, &plain, true, true, true, false},
        {"no permission, codes on", {}, &plain, false, true, false, true},
        {"no permission, codes off", {}, &plain, false, false, false, false},
        {"treatment card", {}, &card, true, true, false, false},
        {"override decides alone", false, &plain, true, true, false, false},
        {"override opens a card line", true, &card, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditOrderItemPage::canEditPrice(c.override, *c.item, c.permission), c.canEdit);
        EXPECT_EQ(EditOrderItemPage::canRequestPriceEdit(c.override, *c.item, c.permission, c.otp),
                  c.canRequest);
    }
}

TEST(EditOrderItemPageTest, TheDiscountTabHandsBackTheSameLineChanged) {
    std::vector<std::pair<std::optional<OrderItemSpec>, std::optional<OrderItem>>> submitted;
    EditOrderItemPageArgs args;
    args.item.price = 50000;
    args.showDiscountTab = true;
    args.onSubmit = [&](auto setup, auto line) { submitted.emplace_back(setup, line); };
    EditOrderItemEnvironment env;
    EditOrderItemPage page(args, env);
    auto* tab = page.findChild<DiscountSurchargeTab*>();
    ASSERT_TRUE(tab);
    tab->discountField()->setText(QStringLiteral("10"));
    ASSERT_TRUE(tab->confirm());
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_FALSE(submitted[0].first);
    EXPECT_EQ(submitted[0].second->discountPrice, 5000);
    EXPECT_EQ(page.editedLine().discountPrice, 5000);
}

TEST(SalesCoreRoutesTest, OnlyTheExactNameWithItsArgumentsIsAnswered) {
    auto args = EditOrderDischargeArgs::discount({}, {}, [](bool) { return 0.0; }, {}, {});
    const QVariant value = QVariant::fromValue(args);
    EXPECT_TRUE(SalesCoreRoutes::generate({QStringLiteral("/sales_core/edit_order_discharge"), value}));
    EXPECT_FALSE(SalesCoreRoutes::generate({QStringLiteral("sales_core/edit_order_discharge"), value}));
    EXPECT_FALSE(SalesCoreRoutes::generate({QStringLiteral("/sales_core/edit_order_discharge"), {}}));
    // The route and the opener share the page's closer: the arguments are not copied apart.
    const auto route = SalesCoreRoutes::generate({QStringLiteral("/sales_core/edit_order_discharge"), value});
    EXPECT_EQ(route->settings.arguments.value<EditOrderDischargeArgs>().closePage, args.closePage);

    // The pickers answer only with their own arguments, never another page's.
    for (const char* name : {"/sales/ordering/select_promotion", "/sales/ordering/select_free_gift",
                             "/sales/point_voucher"}) {
        EXPECT_FALSE(SalesCoreRoutes::generate({QString::fromLatin1(name), value})) << name;
    }
    EXPECT_TRUE(SalesCoreRoutes::generate(
        {QStringLiteral("/sales/ordering/select_promotion"), QVariant::fromValue(SelectPromotionPageArgs{})}));
    EXPECT_TRUE(SalesCoreRoutes::generate(
        {QStringLiteral("/sales/ordering/select_free_gift"), QVariant::fromValue(SelectFreeGiftPageArgs{})}));
    EXPECT_TRUE(SalesCoreRoutes::generate(
        {QStringLiteral("/sales/point_voucher"), QVariant::fromValue(PointVoucherPageArgs{})}));
}

}  // namespace
