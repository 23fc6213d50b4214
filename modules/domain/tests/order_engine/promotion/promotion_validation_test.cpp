#include <gtest/gtest.h>

#include <functional>

#include "promotion_fakes.h"

namespace {

using Code = OrderRemoveSystemCode;

struct ValidationCase {
    const char* name;
    std::function<void(Promotion&, std::vector<Promotion>&, Order&)> arrange;
    const char* message;
    std::optional<const char*> hint;  // the exact hint, or only its start with '*' at the end
    bool needMore;
    std::optional<Code> code;
};

TEST(PromotionValidation, EachCheckReportsItsMessageHintAndRemovalCode) {
    const ValidationCase cases[] = {
        {"passes",
         [](Promotion&, std::vector<Promotion>&, Order&) {},
         "", std::nullopt, false, std::nullopt},
        {"two applied copies of the same instance",
         [](Promotion& p, std::vector<Promotion>& applied, Order&) {
             applied = {p.clone(), p.clone()};
         },
         "Khuyến mãi không áp dụng đồng thời", std::nullopt, false, Code::r10201NotCombinable},
        {"another programme that does not allow company",
         [](Promotion&, std::vector<Promotion>& applied, Order&) {
             applied = {promo(99, 1, "5")};
             applied[0].allowApplyConcurrentFlg = 0;
         },
         "Khuyến mãi không áp dụng đồng thời", std::nullopt, false, Code::r10201NotCombinable},
        {"outside its dates",
         [](Promotion& p, std::vector<Promotion>&, Order&) { p.endDate = "2024-04-30"; },
         "Thời gian áp dụng khuyến mãi không hợp lệ", std::nullopt, false, Code::r10202InvalidTime},
        {"another sale channel",
         [](Promotion& p, std::vector<Promotion>&, Order& o) {
             p.targetChannel = "[3,5]";
             o.channelId = 4;
         },
         "Kênh bán hàng không hợp lệ", "Kênh bán hàng không hợp lệ", false,
         Code::r10203InvalidChannel},
        {"a cached code bound to another customer",
         [](Promotion& p, std::vector<Promotion>&, Order&) {
             p.promotionCodeCacheFlg = true;
             p.promotionCodeCustomerId = 42;
         },
         "Nhóm khách hàng không hợp lệ", std::nullopt, false, Code::r10204InvalidCustomer},
        {"another customer group",
         [](Promotion& p, std::vector<Promotion>&, Order&) { p.targetDetailtype = "[8]"; },
         "Nhóm khách hàng không hợp lệ", std::nullopt, false, Code::r10204InvalidCustomer},
        {"all uses taken",
         [](Promotion& p, std::vector<Promotion>&, Order&) {
             p.maxUse = 3;
             p.countUsed = 3;
         },
         "Khuyến mãi đã hết lượt sử dụng", std::nullopt, false, Code::r10205MaxUseReached},
        {"today's uses taken",
         [](Promotion& p, std::vector<Promotion>&, Order&) {
             p.maxUseDaily = 2;
             p.countUsedToday = 2;
         },
         "Khuyến mãi đã hết lượt sử dụng trong ngày", std::nullopt, false,
         Code::r10206MaxDailyUseReached},
        {"order value below the minimum",
         [](Promotion& p, std::vector<Promotion>&, Order&) { p.conditionDetail = "500"; },
         "Giá trị đơn hàng không đủ để áp dụng khuyến mãi", "Còn thiếu *", true,
         Code::r10207OrderValueNotEnough},
        {"too few counted units (gift and cancelled lines do not count)",
         [](Promotion& p, std::vector<Promotion>&, Order& o) {
             p.promotionSubtype = 2;
             p.minimumQuantity = 3;
             OrderItem gift = promoLine("G", 9, 0);
             gift.extra = R"({"promotion_type":0,"promotion_id":5})";
             OrderItem cancelled = promoLine("C", 1, 100, 4);
             cancelled.status = 5;
             auto lines = o.orderItems.items();
             lines.push_back(gift);
             lines.push_back(cancelled);
             o.orderItems.set(lines);
         },
         "Số lượng món không hợp lệ", "Còn thiếu 1.0 món", true, Code::r10208InvalidItemQuantity},
        {"a same-price offer outside its time slots",
         [](Promotion& p, std::vector<Promotion>&, Order&) {
             p.promotionType = 10;
             p.promotionTimeSlots = R"(["08:00-09:00"])";
         },
         "Khung thời gian áp dụng khuyến mãi không hợp lệ", std::nullopt, false,
         Code::r10209InvalidTimeSlot},
    };
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionTestBed bed;
        Promotion promotion = promo(5, 2, "10");
        std::vector<Promotion> applied;
        Order order = bed.recalculated({promoLine("A", 1, 100, 2)});
        c.arrange(promotion, applied, order);
        const ValidPromotionResult result = PromotionHelper::validatePromotion(
            bed.context, applied, order.channelId.value_or(10), 7, std::nullopt, "",
            order.orderItems.items(), order.grandTotal, promotion);
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_EQ(result.isValid, result.message.isEmpty());
        EXPECT_EQ(result.needMore, c.needMore);
        EXPECT_EQ(result.removeSystemCode, c.code);
        if (!c.hint) {
            EXPECT_FALSE(result.hint);
        } else {
            ASSERT_TRUE(result.hint);
            QString expected = QString::fromUtf8(*c.hint);
            if (expected.endsWith('*'))
                EXPECT_TRUE(result.hint->startsWith(expected.chopped(1))) << result.hint->toStdString();
            else
                EXPECT_EQ(*result.hint, expected);
        }
    }
}

TEST(PromotionValidation, AnAppliedInstanceRevalidatesUnlessReappliedAsNew) {
    PromotionTestBed bed;
    const Promotion promotion = promo(5, 2, "10");
    const Order order = bed.recalculated({promoLine("A", 1, 100)});
    const auto check = [&](ValidatePromotionOptions options) {
        return PromotionHelper::validatePromotion(bed.context, {promotion.clone()}, 10, {}, {}, "",
                                                  order.orderItems.items(), order.grandTotal,
                                                  promotion, options);
    };
    EXPECT_TRUE(check({}).isValid);
    EXPECT_EQ(check({false, false}).removeSystemCode, Code::r10201NotCombinable);
    EXPECT_TRUE(check({false, true}).isValid);
}

TEST(PromotionValidation, TimeWindowOffersCarryTheSecondsToTheirSlot) {
    PromotionTestBed bed;  // 13:00
    // Same-price offers are judged by their slots alone, not by the order's time.
    Promotion promotion = promo(5, 10, "0");
    promotion.promotionTimeSlots = R"(["14:00-16:00"])";
    const ValidPromotionResult result = PromotionHelper::validatePromotion(
        bed.context, {}, 10, {}, {}, "", {}, 0, promotion, {true, true});
    ASSERT_TRUE(result.isValid);
    EXPECT_EQ(result.secondsToStart, 3600);
    // The slot runs through its last minute, 16:00:59.
    EXPECT_EQ(result.secondsToEnd, 3 * 3600 + 60);
}

// Matching and gift counting read the rule lines per unit bought.
TEST(PromotionMatching, GiftConditionCountsEachUnitOnce) {
    PromotionTestBed bed;
    Promotion gift = promo(5, 0, "0");
    gift.promotionSubtype2 = 1;
    gift.promotionDetail = {promoRule({1}, 3)};
    const Order two = bed.recalculated({promoLine("A", 1, 10), promoLine("B", 1, 10)});
    const ValidItemFreeResult free = PromotionHelper::validPromotionItemFree(bed.context, gift, two, {});
    EXPECT_FALSE(free.canAddGift);
    EXPECT_TRUE(free.hasMatchedItems);
    EXPECT_EQ(PromotionHelper::calculateTotalGiftItems(bed.context, gift, two), 0);

    const Order three = bed.recalculated({promoLine("A", 1, 10), promoLine("B", 1, 10, 2)});
    EXPECT_TRUE(PromotionHelper::validPromotionItemFree(bed.context, gift, three, {}).canAddGift);
    EXPECT_EQ(PromotionHelper::calculateTotalGiftItems(bed.context, gift, three), 1);
}

TEST(PromotionMatching, LinesMatchOnlyInListedUnitsAndUpToTheGiftCap) {
    PromotionTestBed bed;
    Promotion promotion = promo(5, 2, "10");
    promotion.maxNumberGift = 2;
    promotion.promotionDetail = {promoRule({1})};
    OrderItem otherUnit = promoLine("U", 1, 10);
    otherUnit.unitId = 2;
    const Order order = bed.recalculated(
        {promoLine("A", 1, 10), promoLine("B", 1, 10), promoLine("C", 1, 10), otherUnit});
    const ValidItemResult result = PromotionHelper::validPromotionItem(bed.context, promotion, order, {});
    EXPECT_EQ(result.items, (std::vector<QString>{"A", "B"}));
    EXPECT_EQ(result.maxNumberItemApply, 2);
}

TEST(PromotionMatching, ABillCapWithoutValueIsStoredAsNone) {
    PromotionTestBed bed;
    const Order order = bed.recalculated({promoLine("A", 1, 100)});
    EXPECT_FALSE(PromotionHelper::promotionMaxPriceBeforeTax(bed.context, order, 0));
    EXPECT_EQ(PromotionHelper::promotionMaxPriceBeforeTax(bed.context, order, 30), 30);
}

}  // namespace
