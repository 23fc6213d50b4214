#include <gtest/gtest.h>

#include "data/entities/order/discharge_dto.h"
#include "promotion_fakes.h"

namespace {

ApplyPromotionResult autoRun(PromotionTestBed& bed, const std::vector<Promotion>& applied,
                             const Order& order, std::unordered_set<std::int64_t> off = {}) {
    return PromotionHelper::autoApplyPromotionToOrder(bed.context, applied, std::nullopt,
                                                      std::nullopt, off, order);
}

TEST(PromotionAutoApply, AnEmptyOrderDropsEveryPromotionAndLogsWhy) {
    PromotionTestBed bed;
    Promotion bill = promo(40, 1, "10", 0);
    bed.data.stored = {bill};
    Order order = bed.recalculated({promoLine("A", 1, 100)});
    std::vector<Promotion> applied;
    PromotionHelper::applyDiscountBill(bed.context, applied, order, bill);
    order.orderItems.set({});

    const ApplyPromotionResult result = autoRun(bed, applied, order);
    EXPECT_TRUE(result.appliedPromotions.empty());
    EXPECT_TRUE(OrderExtraDiscountSurchargeExt::getExtraDiscounts(result.order).isEmpty());
    EXPECT_EQ(result.order.discountPrice, 0);
    ASSERT_TRUE(result.order.logOrder);
    EXPECT_TRUE(result.order.logOrder->contains(QStringLiteral("#R101"))) << result.order.logOrder->toStdString();
    // The caller's order is not touched.
    EXPECT_EQ(OrderExtraDiscountSurchargeExt::getExtraDiscounts(order).size(), 1);
}

TEST(PromotionAutoApply, ItemPromotionsAreTriedFromTheLowestMinimumUp) {
    PromotionTestBed bed;
    // Equal discounts: the one tried last wins the line, so the winner shows the order.
    Promotion high = withMinimum(promo(200, 2, "10"), 200);
    Promotion low = withMinimum(promo(100, 2, "10"), 100);
    high.promotionDetail = {promoRule({1})};
    low.promotionDetail = {promoRule({1})};
    bed.data.stored = {high, low};
    const ApplyPromotionResult result = autoRun(bed, {}, bed.recalculated({promoLine("A", 1, 300)}));
    EXPECT_EQ(promoLinesOf(result.order, 1)[0]->discountId, 200);
    EXPECT_EQ(promoLinesOf(result.order, 1)[0]->discountPrice, 30);
    EXPECT_EQ(result.order.grandTotal, 270);
    EXPECT_EQ(promoIds(result.appliedPromotions), std::vector<QString>{"200"});
}

TEST(PromotionAutoApply, APromotionSwitchedOffByTheCashierIsNeverApplied) {
    PromotionTestBed bed;
    Promotion item = promo(5, 2, "10");
    item.promotionDetail = {promoRule({1})};
    Promotion bill = promo(40, 1, "10", 0);
    bill.promotionMaxPrice = 50;
    bed.data.stored = {item, bill};
    const Order order = bed.recalculated({promoLine("A", 1, 100)});

    const ApplyPromotionResult on = autoRun(bed, {}, order);
    EXPECT_EQ(promoIds(on.appliedPromotions), (std::vector<QString>{"5", "40"}));

    const ApplyPromotionResult off = autoRun(bed, {}, order, {5, 40});
    EXPECT_TRUE(off.appliedPromotions.empty());
    EXPECT_EQ(off.order.grandTotal, 100);
    // Already on the bill with a cap, it is not written again once switched off.
    const ApplyPromotionResult kept = autoRun(bed, on.appliedPromotions, on.order, {40});
    EXPECT_EQ(OrderExtraDiscountSurchargeExt::getExtraDiscounts(kept.order).size(), 1);
}

TEST(PromotionAutoApply, BillTiersFollowTheOrderTotalUpAndDown) {
    PromotionTestBed bed;
    Promotion low = withMinimum(promo(50, 1, "50", 1), 500);
    Promotion high = withMinimum(promo(80, 1, "100", 1), 800);
    bed.data.stored = {low, high};
    const ApplyPromotionResult at600 = autoRun(bed, {}, bed.recalculated({promoLine("A", 1, 600)}));
    EXPECT_EQ(promoIds(at600.appliedPromotions), std::vector<QString>{"50"});
    EXPECT_EQ(at600.order.grandTotal, 550);

    Order bigger = at600.order;
    bigger.orderItems.set({promoLine("A", 1, 900)});
    const ApplyPromotionResult at900 = autoRun(bed, at600.appliedPromotions, bigger);
    EXPECT_EQ(promoIds(at900.appliedPromotions), std::vector<QString>{"80"});
    ASSERT_EQ(OrderExtraDiscountSurchargeExt::getExtraDiscounts(at900.order).size(), 1);
    EXPECT_EQ(at900.order.grandTotal, 800);

    Order smaller = at900.order;
    smaller.orderItems.set({promoLine("A", 1, 700)});
    const ApplyPromotionResult at700 = autoRun(bed, at900.appliedPromotions, smaller);
    EXPECT_EQ(promoIds(at700.appliedPromotions), std::vector<QString>{"50"});
    EXPECT_EQ(at700.order.grandTotal, 650);
}

TEST(PromotionAutoApply, AGiftInForceWhoseGiftLinesAreGoneIsDropped) {
    PromotionTestBed bed;
    Promotion gift = promo(9, 0, "0");
    gift.promotionSubtype2 = 1;
    gift.promotionDetail = {promoRule({1}, 2)};
    bed.data.stored = {gift};
    const ApplyPromotionResult result =
        autoRun(bed, {gift}, bed.recalculated({promoLine("A", 1, 50, 2)}));
    EXPECT_TRUE(result.appliedPromotions.empty());
    // Still offered: the condition is met, the gift can be taken again.
    ASSERT_EQ(result.freeGiftPromotions.size(), 1u);
    EXPECT_TRUE(result.freeGiftPromotions[0].giftAvailable);
}

}  // namespace
