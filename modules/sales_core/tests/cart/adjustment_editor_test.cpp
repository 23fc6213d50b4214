#include <QCheckBox>
#include <QCoro/QCoroTask>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "common/utils/number_format_utils.h"
#include "data/entities/order/order.h"
#include "data/entities/shop/shop_options.h"
#include "resources/s.h"
#include "sales_core/cart/adjustment/edit_order_discharge_page.h"
#include "sales_core/cart/adjustment/sc_more_adjustment_option.h"

namespace {

DischargeDto adjustmentPercentPreset(const QString& localId, double percent) {
    DischargeDto preset;
    preset.localId = localId;
    preset.isPercent = true;
    preset.percent = percent;
    preset.reason = QStringLiteral("P") + localId;
    return preset;
}

TEST(AdjustmentLimitTest, ADiscountBeyondTheLimitIsRefused) {
    const double limit = 250000;
    const DischargeDto sixty = adjustmentPercentPreset(QStringLiteral("a"), 60);
    DischargeDto amount;
    amount.isPercent = false;
    amount.price = 110000;
    amount.priceBeforeTax = 100000;
    struct Case {
        const char* name;
        std::optional<OrderAdjustmentConfig> config;
        std::optional<QList<DischargeDto>> presets;
        bool taxByProduct;
        bool refused;
    } cases[] = {
        {"exactly 100 %", OrderAdjustmentConfig{100, true}, {}, false, false},
        {"100.01 %", OrderAdjustmentConfig{100.01, true}, {}, false, true},
        {"exactly the limit", OrderAdjustmentConfig{limit, false}, {}, false, false},
        {"the limit plus one unit", OrderAdjustmentConfig{limit + 1, false}, {}, false, true},
        {"one 60 % preset", {}, QList<DischargeDto>{sixty}, false, false},
        {"two 60 % presets", {}, QList<DischargeDto>{sixty, sixty}, false, true},
        {"amount presets before tax fit", {}, QList<DischargeDto>{sixty, amount}, false, false},
        {"amount presets with tax do not", {}, QList<DischargeDto>{sixty, amount}, true, true},
        {"no result at all", {}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SCMoreAdjustmentOption::exceedsLimit(c.config, c.presets, limit, c.taxByProduct),
                  c.refused);
    }
}

// An option whose editor "opens" by keeping its arguments, so the test plays the page.
struct AdjustmentOptionFixture : ::testing::Test {
    Order order;
    std::optional<EditOrderDischargeArgs> opened;
    std::vector<QString> toasts;
    std::vector<std::pair<std::optional<OrderAdjustmentConfig>, std::optional<QList<DischargeDto>>>>
        applied;
    int closed = 0;

    AdjustmentOptionFixture() { order.total = 250000; }

    SCMoreAdjustmentOption option() {
        SCMoreAdjustmentOption o;
        o.getOrder = [this] { return order; };
        o.onApply = [this](auto config, auto list) { applied.emplace_back(config, list); };
        o.env.openEditor = [this](QWidget*, EditOrderDischargeArgs args) -> QCoro::Task<void> {
            *args.closePage = [this] { ++closed; };
            opened = std::move(args);
            co_return;
        };
        o.env.showToastError = [this](const QString& text) { toasts.push_back(text); };
        return o;
    }
};

TEST_F(AdjustmentOptionFixture, ARefusedDiscountKeepsThePageOpenAndAnAcceptedOneClosesIt) {
    QCoro::waitFor(option().onTapDiscount(nullptr));
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->isSurcharge);
    // No manual discount yet: 0, percentage mode, after flag off, no reason.
    EXPECT_EQ(opened->config, (OrderAdjustmentConfig{0, true, std::nullopt, false}));

    opened->onApply(OrderAdjustmentConfig{100.01, true}, std::nullopt);
    EXPECT_EQ(toasts, std::vector<QString>{S::current().discountNotGreaterProvisional()});
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(closed, 0);

    opened->onApply(std::nullopt, QList<DischargeDto>{adjustmentPercentPreset(QStringLiteral("a"), 60),
                                                       adjustmentPercentPreset(QStringLiteral("b"), 60)});
    EXPECT_EQ(toasts.size(), 2u);
    EXPECT_EQ(closed, 0);

    opened->onApply(OrderAdjustmentConfig{250000, false}, std::nullopt);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].first->value, 250000);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdjustmentOptionFixture, TheScreensLimitReplacesTheOrderTotal) {
    SCMoreAdjustmentOption o = option();
    o.getDiscountLimit = [] { return 1000.0; };
    QCoro::waitFor(o.onTapDiscount(nullptr));
    ASSERT_TRUE(opened);
    opened->onApply(OrderAdjustmentConfig{1001, false}, std::nullopt);
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(applied.empty());
}

TEST_F(AdjustmentOptionFixture, ARefusedCheckOpensNoEditor) {
    SCMoreAdjustmentOption o = option();
    o.verifyDiscount = [](QWidget*) -> QCoro::Task<bool> { co_return false; };
    QCoro::waitFor(o.onTapDiscount(nullptr));
    EXPECT_FALSE(opened);
}

TEST_F(AdjustmentOptionFixture, ASurchargeHasNoLimitAndCountsOnTheTotalLessTheDiscount) {
    order.discountPrice = 50000;
    QCoro::waitFor(option().onTapSurcharge(nullptr));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isSurcharge);
    EXPECT_EQ(opened->getTotal(true), 200000);
    EXPECT_EQ(opened->getTotal(false), 200000);
    opened->onApply(OrderAdjustmentConfig{150, true}, std::nullopt);
    EXPECT_TRUE(toasts.empty());
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(closed, 1);
}

TEST(AdjustmentOptionTest, TheAfterFlagTotalLeavesOutDiscountsCountedAfterPromotions) {
    Order order;
    order.total = 300000;
    DischargeDto after;
    after.type = 1;
    after.isPercent = false;
    after.price = 20000;
    after.priceBeforeTax = 20000;
    after.applyOnOriginalPriceFlg = 0;
    DischargeDto original = after;
    original.applyOnOriginalPriceFlg = 1;
    OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, {after, original});
    EXPECT_EQ(SCMoreAdjustmentOption::discountTotal(order, false), 300000);
    EXPECT_EQ(SCMoreAdjustmentOption::discountTotal(order, true), 280000);
}

// The page over a shop with the given presets.
struct DischargePageFixture : ::testing::Test {
    ShopOptions options;
    std::vector<QString> toasts;
    std::vector<std::pair<std::optional<OrderAdjustmentConfig>, std::optional<QList<DischargeDto>>>>
        applied;
    double total = 250000;

    EditOrderDischargeEnvironment env(bool tablet = true) {
        EditOrderDischargeEnvironment e;
        e.shopOptions = [this]() -> std::optional<ShopOptions> { return options; };
        e.isTablet = [tablet](const QWidget*) { return tablet; };
        e.showToastError = [this](const QString& text) { toasts.push_back(text); };
        return e;
    }
    EditOrderDischargeArgs args(OrderAdjustmentConfig config = {0, true},
                                QList<DischargeDto> current = {}, QList<std::int64_t> assets = {}) {
        return EditOrderDischargeArgs::discount(
            assets, config, [this](bool) { return total; },
            [this](auto value, auto list) { applied.emplace_back(value, list); }, current);
    }
};

TEST_F(DischargePageFixture, SwitchingModesKeepsTheWorthOfTheTypedValue) {
    EditOrderDischargePage page(args(), env());
    page.amountField()->setText(QStringLiteral("10"));
    page.togglePercent(false);
    EXPECT_EQ(page.amountField()->text(), NumberFormatUtils::formatInput(25000));
    EXPECT_FALSE(page.isPercent());
    page.togglePercent(true);
    EXPECT_EQ(page.amountField()->text(), QStringLiteral("10"));

    total = 0;
    page.togglePercent(false);
    page.amountField()->setText(QStringLiteral("5000"));
    page.togglePercent(true);
    EXPECT_EQ(page.amountField()->text(), QStringLiteral("0"));
}

TEST_F(DischargePageFixture, TheQuickTabSendsItsTypedValueAndNoList) {
    EditOrderDischargePage page(args(), env());
    page.amountField()->clear();
    page.reasonField()->setText(QStringLiteral("Khách quen"));
    page.afterBox()->setChecked(true);
    page.applyQuick();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].first,
              (OrderAdjustmentConfig{0, true, QStringLiteral("Khách quen"), true}));
    EXPECT_FALSE(applied[0].second);
}

TEST_F(DischargePageFixture, PresetsTickAgainstTheOrderAndTheFundsOfItsPayment) {
    DischargeDto cash = adjustmentPercentPreset(QStringLiteral("cash"), 5);
    cash.optionApply = DischargeApplyType::specificAsset;
    cash.assetId = 7;
    cash.assetName = QStringLiteral("Tiền mặt");
    Json list = Json::array();
    list.push_back(adjustmentPercentPreset(QStringLiteral("a"), 10).toJson(DischargeJsonType::preset));
    list.push_back(cash.toJson(DischargeJsonType::preset));
    options.listDiscount = QString::fromStdString(list.dump());
    // The preset "a" is already on the order.
    DischargeDto onOrder = adjustmentPercentPreset(QStringLiteral("a"), 10);
    EditOrderDischargePage page(args({0, true}, {onOrder}), env());
    ASSERT_EQ(page.presets().size(), 2);
    EXPECT_TRUE(page.isTicked(page.presets()[0]));

    page.togglePreset(1);
    EXPECT_EQ(toasts, std::vector<QString>{S::current().programOnlyAppliesToAsset(
                          QStringLiteral("Tiền mặt"))});
    EXPECT_FALSE(page.isTicked(page.presets()[1]));

    page.togglePreset(0);
    page.applyList();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_FALSE(applied[0].first);
    EXPECT_TRUE(applied[0].second->isEmpty());
}

TEST(DischargePageLayoutTest, PresetColumnsFollowTheScreenAndTheCount) {
    EXPECT_EQ(EditOrderDischargePage::presetColumnCount(6, true), 3);
    EXPECT_EQ(EditOrderDischargePage::presetColumnCount(4, true), 2);
    EXPECT_EQ(EditOrderDischargePage::presetColumnCount(6, false), 1);
}

}  // namespace
