#include <gtest/gtest.h>

#include <functional>

#include "data/entities/order/discharge_dto.h"
#include "promotion_fakes.h"

namespace {

// One application step on a starting order, then recalculation, then what the lines and totals
// show.
struct ApplicationCase {
    const char* name;
    std::function<Order(PromotionTestBed&)> order;
    std::function<Promotion()> promotion;
    std::function<void(const Order&, const std::vector<Promotion>&)> check;
    std::vector<Promotion> applied = {};
};

void applicationStep(PromotionTestBed& bed, std::vector<Promotion>& applied, Order& order,
                     const Promotion& promotion) {
    switch (PromotionExt::promotionTypeEnum(promotion).value_or(PromotionTypeEnum::manual)) {
    case PromotionTypeEnum::discountItem:
        PromotionHelper::applyDiscountItem(bed.context, applied, order, promotion);
        break;
    case PromotionTypeEnum::discountTopping:
        PromotionHelper::applyDiscountTopping(bed.context, applied, order, promotion);
        break;
    case PromotionTypeEnum::surchargeItem:
        PromotionHelper::applySurchargeItem(bed.context, applied, order, promotion);
        break;
    case PromotionTypeEnum::discountBill:
        PromotionHelper::applyDiscountBill(bed.context, applied, order, promotion);
        break;
    case PromotionTypeEnum::surchargeBill:
        PromotionHelper::applySurchargeBill(bed.context, applied, order, promotion);
        break;
    default:
        FAIL() << "no step";
    }
}

double sumOf(const std::vector<const OrderItem*>& lines, double OrderItem::*field) {
    double sum = 0;
    for (const OrderItem* line : lines) sum += line->*field;
    return sum;
}

Promotion withRule(Promotion p, std::shared_ptr<const PromotionDetail> rule) {
    p.promotionDetail = {std::move(rule)};
    return p;
}

DischargeDto billEntry(std::int64_t id, double minimum) {
    DischargeDto entry;
    entry.type = 1;
    entry.isPercent = false;
    entry.price = 50;
    entry.priceBeforeTax = 50;
    entry.promotionId = id;
    entry.conditionDetail = minimum;
    return entry;
}

Promotion billPromotion(std::int64_t id, double minimum) {
    Promotion p = promo(id, 1, "50", 1);
    p.conditionDetail = QString::number(minimum);
    return p;
}

TEST(PromotionApplication, StepsLeaveTheExpectedLinesAndTotals) {
    const ApplicationCase cases[] = {
        {"10 % on at most two units splits the third off undiscounted",
         [](PromotionTestBed& b) { return b.recalculated({promoLine("A", 1, 100, 3)}); },
         [] {
             Promotion p = withRule(promo(5, 2, "10"), promoRule({1}));
             p.maxNumberGift = 2;
             return p;
         },
         [](const Order& o, const std::vector<Promotion>& applied) {
             const auto lines = promoLinesOf(o, 1);
             ASSERT_EQ(lines.size(), 2u);
             EXPECT_EQ(lines[0]->number, 2);
             EXPECT_EQ(lines[0]->discountPrice, 10);
             EXPECT_EQ(lines[0]->discountId, 5);
             EXPECT_EQ(lines[1]->number, 1);
             EXPECT_EQ(lines[1]->discountPrice, 0);
             EXPECT_EQ(lines[1]->orderProductVersionCode, 1);
             EXPECT_EQ(o.grandTotal, 280);
             EXPECT_EQ(promoIds(applied), std::vector<QString>{"5"});
         }},
        {"free cheapest unit twice takes both units from the cheapest line",
         [](PromotionTestBed& b) {
             return b.recalculated({promoLine("A", 1, 50), promoLine("B", 2, 30, 2),
                                    promoLine("C", 3, 20, 3)});
         },
         [] {
             Promotion p = withRule(promo(5, 2, "0", 2), promoRule({1, 2, 3}));
             p.promotionSubtype2 = 2;
             p.minimumQuantity = 3;
             p.reachAmountFlg = 1;
             return p;
         },
         [](const Order& o, const std::vector<Promotion>&) {
             const auto lines = promoLinesOf(o, 3);
             ASSERT_EQ(lines.size(), 3u);
             EXPECT_EQ(lines[0]->number, 1);
             EXPECT_EQ(lines[0]->discountPrice, 0);
             EXPECT_EQ(lines[1]->discountPrice, 20);
             EXPECT_EQ(lines[1]->discountPercent, 100);
             EXPECT_EQ(lines[2]->discountPrice, 20);
             EXPECT_EQ(sumOf(promoLinesOf(o, 2), &OrderItem::discountPrice), 0);
             EXPECT_EQ(o.grandTotal, 50 + 60 + 20);
         }},
        {"first named products up to the gift cap",
         [](PromotionTestBed& b) {
             return b.recalculated({promoLine("X", 8, 40), promoLine("A", 1, 100, 5)});
         },
         [] {
             auto rule = std::make_shared<PromotionDetail>();
             rule->foodId = 1;
             rule->discountType = 0;
             rule->discountValue = 50;
             Promotion p = withRule(promo(5, 2, "0", 3), rule);
             p.promotionSubtype2 = 3;
             p.maxNumberGift = 2;
             return p;
         },
         [](const Order& o, const std::vector<Promotion>&) {
             const auto lines = promoLinesOf(o, 1);
             ASSERT_EQ(lines.size(), 2u);
             EXPECT_EQ(lines[0]->number, 2);
             EXPECT_EQ(lines[0]->discountPrice, 50);
             EXPECT_EQ(lines[1]->number, 3);
             EXPECT_EQ(lines[1]->discountPrice, 0);
             EXPECT_EQ(promoLinesOf(o, 8)[0]->discountPrice, 0);
             EXPECT_EQ(o.grandTotal, 40 + 100 + 300);
         }},
        {"a larger existing discount refuses the promotion",
         [](PromotionTestBed& b) {
             OrderItem line = promoLine("A", 1, 100);
             line.discountPrice = 30;
             return b.recalculated({line});
         },
         [] { return withRule(promo(5, 2, "10"), promoRule({1})); },
         [](const Order& o, const std::vector<Promotion>& applied) {
             EXPECT_EQ(promoLinesOf(o, 1)[0]->discountPrice, 30);
             EXPECT_NE(promoLinesOf(o, 1)[0]->discountId, 5);
             EXPECT_TRUE(applied.empty());
         },
         {promo(5, 2, "10")}},
        {"a rule naming toppings only becomes an order discount of a fixed amount",
         [](PromotionTestBed& b) {
             OrderItem line = promoLine("A", 1, 100);
             ProductOptionItem topping(QStringLiteral("Trân châu"), 15);
             topping.productId = 70;
             topping.unitId = 1;
             topping.quantity = 2;
             line.options.set({topping});
             return b.recalculated({line});
         },
         [] { return withRule(promo(5, 2, "10", 1), promoRule({70})); },
         [](const Order& o, const std::vector<Promotion>& applied) {
             const QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraDiscounts(o);
             ASSERT_EQ(entries.size(), 1);
             EXPECT_EQ(entries[0].type, 2);
             EXPECT_EQ(entries[0].isPercent, false);
             EXPECT_EQ(entries[0].price, 20);
             EXPECT_FALSE(entries[0].promotionMaxPrice);
             EXPECT_EQ(o.grandTotal, 130 - 20);
             EXPECT_EQ(promoIds(applied), std::vector<QString>{"5"});
         }},
        {"a toppings-only rule without toppings changes nothing",
         [](PromotionTestBed& b) { return b.recalculated({promoLine("A", 1, 100)}); },
         [] { return withRule(promo(5, 2, "10", 1), promoRule({70})); },
         [](const Order& o, const std::vector<Promotion>& applied) {
             EXPECT_TRUE(OrderExtraDiscountSurchargeExt::getExtraDiscounts(o).isEmpty());
             EXPECT_EQ(o.grandTotal, 100);
             EXPECT_TRUE(applied.empty());
         }},
        {"a cap below the percentage keeps the capped amount through recalculation",
         [](PromotionTestBed& b) { return b.recalculated({promoLine("A", 1, 100)}); },
         [] {
             Promotion p = withRule(promo(5, 2, "20"), promoRule({1}));
             p.promotionMaxPrice = 15;
             return p;
         },
         [](const Order& o, const std::vector<Promotion>&) {
             EXPECT_EQ(promoLinesOf(o, 1)[0]->discountPrice, 15);
             EXPECT_EQ(promoLinesOf(o, 1)[0]->discountPercent, 0);
             EXPECT_EQ(o.grandTotal, 85);
         }},
        {"5 % item surcharge on the discounted unit value",
         [](PromotionTestBed& b) {
             OrderItem line = promoLine("A", 1, 100);
             line.discountPrice = 20;
             return b.recalculated({line});
         },
         [] { return withRule(promo(6, 4, "5"), promoRule({1})); },
         [](const Order& o, const std::vector<Promotion>&) {
             EXPECT_EQ(promoLinesOf(o, 1)[0]->surchargePrice, 4);
             EXPECT_EQ(promoLinesOf(o, 1)[0]->surchargePercent, 5);
             EXPECT_EQ(o.grandTotal, 84);
         }},
        {"5 % item surcharge above its cap of 3",
         [](PromotionTestBed& b) {
             OrderItem line = promoLine("A", 1, 100);
             line.discountPrice = 20;
             return b.recalculated({line});
         },
         [] {
             Promotion p = withRule(promo(6, 4, "5"), promoRule({1}));
             p.promotionMaxPrice = 3;
             return p;
         },
         [](const Order& o, const std::vector<Promotion>&) {
             EXPECT_EQ(promoLinesOf(o, 1)[0]->surchargePrice, 3);
             EXPECT_EQ(promoLinesOf(o, 1)[0]->surchargePercent, 0);
             EXPECT_EQ(o.grandTotal, 83);
         }},
        {"a fixed item surcharge replaces an earlier percentage and keeps its cap",
         [](PromotionTestBed& b) {
             OrderItem line = promoLine("A", 1, 100);
             line.surchargePercent = 10;
             return b.recalculated({line});
         },
         [] {
             Promotion p = withRule(promo(6, 4, "20", 1), promoRule({1}));
             p.promotionMaxPrice = 15;
             return p;
         },
         [](const Order& o, const std::vector<Promotion>&) {
             EXPECT_EQ(promoLinesOf(o, 1)[0]->surchargePrice, 15);
             EXPECT_EQ(promoLinesOf(o, 1)[0]->surchargePercent, 0);
             EXPECT_EQ(o.grandTotal, 115);
         }},
        {"a higher bill tier replaces the lower one",
         [](PromotionTestBed& b) {
             Order o = b.recalculated({promoLine("A", 1, 1000)});
             OrderExtraDiscountSurchargeExt::setExtraDiscounts(o, {billEntry(50, 500)});
             return o;
         },
         [] { return billPromotion(80, 800); },
         [](const Order& o, const std::vector<Promotion>& applied) {
             const QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraDiscounts(o);
             ASSERT_EQ(entries.size(), 1);
             EXPECT_EQ(entries[0].promotionId, 80);
             EXPECT_EQ(entries[0].conditionDetail, 800);
             EXPECT_EQ(promoIds(applied), std::vector<QString>{"80"});
             EXPECT_EQ(o.grandTotal, 950);
         },
         {billPromotion(50, 500)}},
        {"a lower bill tier stays out",
         [](PromotionTestBed& b) {
             Order o = b.recalculated({promoLine("A", 1, 1000)});
             OrderExtraDiscountSurchargeExt::setExtraDiscounts(o, {billEntry(50, 500)});
             return o;
         },
         [] { return billPromotion(30, 300); },
         [](const Order& o, const std::vector<Promotion>& applied) {
             const QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraDiscounts(o);
             ASSERT_EQ(entries.size(), 1);
             EXPECT_EQ(entries[0].promotionId, 50);
             EXPECT_EQ(promoIds(applied), std::vector<QString>{"50"});
         },
         {billPromotion(50, 500)}},
        {"a bill percentage with a cap",
         [](PromotionTestBed& b) { return b.recalculated({promoLine("A", 1, 1000)}); },
         [] {
             Promotion p = promo(40, 1, "10", 0);
             p.promotionMaxPrice = 30;
             return p;
         },
         [](const Order& o, const std::vector<Promotion>&) {
             const QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraDiscounts(o);
             ASSERT_EQ(entries.size(), 1);
             EXPECT_EQ(entries[0].isPercent, true);
             EXPECT_EQ(entries[0].percent, 10);
             EXPECT_EQ(entries[0].promotionMaxPrice, 30);
             EXPECT_EQ(o.grandTotal, 970);
         }},
        {"a bill surcharge percentage without a cap stores no cap",
         [](PromotionTestBed& b) { return b.recalculated({promoLine("A", 1, 1000)}); },
         [] { return promo(41, 3, "10", 0); },
         [](const Order& o, const std::vector<Promotion>&) {
             const QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraSurcharges(o);
             ASSERT_EQ(entries.size(), 1);
             EXPECT_EQ(entries[0].percent, 10);
             EXPECT_EQ(entries[0].price, 100);  // the amount recalculation worked out
             EXPECT_FALSE(entries[0].promotionMaxPrice);
             EXPECT_EQ(o.grandTotal, 1100);
         }},
        {"a topping discount marks only the discounted unit and never exceeds it",
         [](PromotionTestBed& b) {
             OrderItem line = promoLine("A", 1, 10, 2);
             ProductOptionItem topping(QStringLiteral("Kem"), 5);
             topping.productId = 70;
             topping.unitId = 1;
             topping.quantity = 1;
             topping.groupId = QStringLiteral("g1");
             line.options.set({topping});
             return b.recalculated({line});
         },
         [] { return withRule(promo(7, 12, "40"), promoRule({70})); },
         [](const Order& o, const std::vector<Promotion>&) {
             const auto lines = promoLinesOf(o, 1);
             ASSERT_EQ(lines.size(), 2u);
             EXPECT_EQ(lines[0]->number, 1);
             EXPECT_EQ(lines[0]->discountId.value_or(0), 0);
             EXPECT_FALSE(OrderItemAttributeExt::promotionId(*lines[0]));
             EXPECT_EQ(lines[1]->discountPrice, 15);
             EXPECT_EQ(lines[1]->discountId, 7);
             EXPECT_EQ(o.grandTotal, 15);
         }},
    };
    for (const ApplicationCase& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionTestBed bed;
        Order order = c.order(bed);
        std::vector<Promotion> applied = c.applied;
        applicationStep(bed, applied, order, c.promotion());
        c.check(recalculate(order, bed.money), applied);
    }
}

}  // namespace
