#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "common/input/text_controller.h"
#include "data/catalogue/load_products_param.h"
#include "promotion_picker_fakes.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "sales_core/promotion/point_voucher_page.h"
#include "sales_core/promotion/sc_free_gift_bar.h"
#include "sales_core/promotion/select_free_gift_page.h"
#include "sales_core/promotion/select_promotion_item.h"
#include "sales_core/promotion/select_promotion_page.h"
#include "widget_test_support.h"

namespace {

class PromotionPagesTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
    PromotionTestBed bed;
    PromotionPickerLog log;
};

TEST_F(PromotionPagesTest, ThePickerShowsWhyAPromotionCannotBeAddedAndSubmitsTheChoice) {
    const Promotion cheap = promo(1, 1, "10");
    const Promotion tooDear = withMinimum(promo(2, 1, "10"), 500000);
    bed.data.stored = {cheap, tooDear};
    std::vector<std::vector<std::int64_t>> submitted;
    SelectPromotionPageArgs args;
    args.order = promotionPickerOrder(bed);
    args.onSubmit = [&submitted](std::vector<Promotion> chosen, std::optional<OrderCustomer>) {
        submitted.push_back(promotionPickerIds(chosen));
    };
    SelectPromotionPage page(args, promotionPickerEnv(bed, log));
    page.resize(1280, 720);
    pumpPromotionPicker();
    ASSERT_EQ(page.rows().size(), 2u);
    SelectPromotionItem* disabled = page.rows()[1];
    EXPECT_FALSE(disabled->isEnabledRow());
    auto* reason = disabled->findChild<QLabel*>(QStringLiteral("reason"));
    ASSERT_NE(reason, nullptr);
    EXPECT_FALSE(reason->text().isEmpty());
    // Short of the order value: the cashier may go back and buy more.
    EXPECT_NE(disabled->findChild<QPushButton*>(QStringLiteral("buyMore")), nullptr);
    widget_test::screenshot(&page, "promotion_picker");

    disabled->tap();
    page.rows()[0]->tap();
    pumpPromotionPicker();
    page.submit();
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted.front(), std::vector<std::int64_t>{1});

    // A code adds its promotion to the choice so far and submits at once.
    bed.data.codes[QStringLiteral("KM3")] = ValidatedPromotionCode{promo(3, 3, "5"), {}, {}, {}};
    page.applyCode(QStringLiteral("KM3"));
    pumpPromotionPicker();
    ASSERT_EQ(submitted.size(), 2u);
    EXPECT_EQ(submitted.back(), (std::vector<std::int64_t>{1, 3}));
}

TEST_F(PromotionPagesTest, AGroupRowIsTitledWithItsChosenChild) {
    Promotion group = promo(7, 11, "0");
    group.promotionName = QStringLiteral("Vòng quay");
    Promotion child = promo(71, 1, "10");
    child.promotionName = QStringLiteral("Giảm 10");
    child.mainPromotionId = 7;
    EXPECT_EQ(SelectPromotionItem::titleOf(group, child), QStringLiteral("Vòng quay - Giảm 10"));
    group.childPromotions = QStringLiteral("not json");
    EXPECT_TRUE(SelectPromotionPage::childPromotionsOf(group).empty());
}

std::vector<Product> promotionPagesStore(const LoadProductsParam& param) {
    std::vector<Product> out;
    for (std::int64_t id : param.productIds.value_or(std::vector<std::int64_t>{})) {
        Product p = Product::create();
        p.productId = id;
        p.productName = QStringLiteral("Quà %1").arg(id);
        out.push_back(p);
    }
    return out;
}

TEST_F(PromotionPagesTest, TheGiftPickerStopsAtTheAllowedTotalAndConfirmsOnce) {
    auto detail = std::make_shared<PromotionDetail>();
    detail->foods2 = QStringLiteral(
        R"([{"food_id":1,"amount2":2,"is_category":false,"unit_master_ids":[{"id":1}]},)"
        R"({"food_id":2,"amount2":2,"is_category":false,"unit_master_ids":[{"id":1}]}])");
    SelectFreeGiftPageArgs args;
    args.promotion = promo(30, 0, "0");
    args.promotion.promotionDetail = {std::shared_ptr<const PromotionDetail>(detail)};
    args.maxTotalQuantity = 3;
    int submits = 0;
    args.onSubmit = [&submits](std::vector<FreeGiftChoice>) { ++submits; };
    SelectFreeGiftEnvironment env;
    env.loadProducts = promotionPagesStore;
    int closes = 0;
    env.close = [&closes](QWidget*) { ++closes; };
    SelectFreeGiftPage page(args, env);
    EXPECT_FALSE(page.canConfirm());
    for (int i = 0; i < 5; ++i) page.plus(i % 2);
    EXPECT_EQ(page.selection().chosenTotal(), 3);
    widget_test::screenshot(&page, "gift_picker");
    page.confirm();
    page.confirm();
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(PromotionPagesTest, TheGiftBarOpensThePickerUntilAllGiftsAreTaken) {
    Promotion gift = promo(30, 0, "0");
    OrderItem taken = promoLine("g", 1, 0, 2);
    taken.discountId = 30;
    SCFreeGiftBar::Fields fields;
    fields.promotions = {gift};
    fields.order = engineOrder({taken, promoLine("x", 5, 10000)});
    fields.canApplyTogether = [](const Promotion&) { return true; };
    double allowed = 3;
    fields.allowedGifts = [&allowed](const Promotion&) { return allowed; };
    std::vector<double> opened;
    fields.openPicker = [&opened](QWidget*, SelectFreeGiftPageArgs a) {
        opened.push_back(a.maxTotalQuantity);
        EXPECT_EQ(a.orderItems.size(), 1u);
    };
    std::vector<std::size_t> stopped;
    fields.confirmStop = [](QWidget*, const Promotion&, std::function<void()> yes) { yes(); };
    fields.onStop = [&stopped](std::vector<OrderItem> lines) { stopped.push_back(lines.size()); };
    SCFreeGiftBar bar(fields);
    bar.tapPromotion(gift);
    EXPECT_EQ(opened, std::vector<double>{3});
    allowed = 2;  // the two gifts taken are all there are
    bar.tapPromotion(gift);
    EXPECT_EQ(stopped, std::vector<std::size_t>{1});
}

TEST_F(PromotionPagesTest, ThePointsPageAnswersTheCallerOnce) {
    struct Vouchers : FakePromotionUseCase {
        QCoro::Task<std::vector<VoucherDto>> validateVoucher(QString) override {
            VoucherDto v;
            v.id = 1;
            v.code = QStringLiteral("V1");
            v.price = 5000;
            v.voucherType = 7;
            co_return std::vector<VoucherDto>{v};
        }
    } vouchers;
    PointVoucherPageArgs args;
    args.order = promotionPickerOrder(bed);
    args.amount = 100000;
    std::vector<double> chosen;
    args.onVoucherChosen = [&chosen](VoucherDetail d) { chosen.push_back(d.voucherPrice.value_or(0)); };
    PointVoucherEnvironment env;
    env.promotions = &vouchers;
    PointVoucherPage page(args, env);
    page.resize(400, 720);
    pumpPromotionPicker();
    widget_test::screenshot(&page, "points_and_vouchers");
    page.applyVoucher(QStringLiteral("V1"));
    page.applyVoucher(QStringLiteral("V1"));
    pumpPromotionPicker();
    EXPECT_EQ(chosen, std::vector<double>{5000});
}

}  // namespace
