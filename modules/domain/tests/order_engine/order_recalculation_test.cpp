#include "domain/order_engine/order_recalculation.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_item_attributes.h"
#include "order_engine_fakes.h"

namespace {

struct RecalcExpect {
    std::optional<double> grandTotal;
    std::optional<double> total;
    std::optional<double> taxPrice;
    std::optional<double> discountPrice;
    std::optional<double> discountPercent;
    std::optional<double> surchargePrice;
};

struct RecalcCase {
    const char* name;
    std::function<Order(OrderMoneyContext&, EngineFakeLookups&)> arrange;
    RecalcExpect expect;
    std::function<void(const Order&)> check;
};

double recalcLevelTax(const Order& order, double rate) {
    for (const auto& [r, amount] : OrderBillInfoExt::getOrderLevelTaxes(order)) {
        if (r == rate) return amount;
    }
    return 0;
}

QString recalcHourlyRecord(const QString& start, const QString& end, bool finalized,
                           const QString& rules = QStringLiteral("[]")) {
    return QStringLiteral(R"({"billing_block_time":0,"open_price":0,"open_pricing_on_time":0,)"
                          R"("price_adjustments":%1,"session":{"start":"%2","end":"%3"},)"
                          R"("breakdown":[],"is_breakdown_finalized":%4})")
        .arg(rules, start, end, finalized ? QStringLiteral("true") : QStringLiteral("false"));
}

OrderItem recalcHourlyLine(const QString& id, bool finalized, const QString& rules = "[]") {
    OrderItem line = engineLine(id, 0);
    line.productType = 10;
    line.productPrice = 60000;
    line.price = 1;  // stale
    line.unitId = 5;
    line.timeOfUse = recalcHourlyRecord("2024-05-01T10:20:00.000", "2024-05-01T12:50:00.000",
                                        finalized, rules);
    return line;
}

OrderItem recalcCommissionLine(double price, double number, const QString& shares) {
    OrderItem line = engineLine(QStringLiteral("C"), price, number);
    line.productId = 42;
    line.commission = shares;
    return line;
}

const RecalcCase kRecalcCases[] = {
    {"TaxByProductIncludedWithOrderDiscount",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         engineTaxByProduct(c, true);
         c.numConfig.currencyNumberOfDecimalPlaces = 0;
         Order o = engineOrder({engineLine("A", 110, 1, 10)});
         o.discountPercent = 10;
         return o;
     },
     {.grandTotal = 99, .total = 110, .taxPrice = -1, .discountPrice = 10, .discountPercent = 10},
     [](const Order& o) {
         EXPECT_EQ(engineItem(o, "A").productTaxPrice, 10);
         EXPECT_EQ(engineItem(o, "A").grandTotal, 110);
         EXPECT_EQ(recalcLevelTax(o, 10), -1);
     }},
    {"TaxByProductExcludedWithOrderDiscount",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         engineTaxByProduct(c, false);
         Order o = engineOrder({engineLine("A", 100, 1, 10)});
         o.discountPercent = 10;
         return o;
     },
     {.grandTotal = 99, .total = 110, .taxPrice = -1, .discountPrice = 10},
     [](const Order& o) {
         EXPECT_EQ(engineItem(o, "A").productTaxPrice, 10);
         EXPECT_EQ(engineItem(o, "A").grandTotal, 110);
     }},
    {"TwoRatesShareTheOrderDiscountByTheirBeforeTaxTotals",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         engineTaxByProduct(c, false);
         c.shopOptions.currencyUnit = "$";
         Order o = engineOrder({engineLine("A", 100, 1, 10), engineLine("B", 100, 1, 8)});
         o.discountPercent = 10;
         return o;
     },
     {.grandTotal = 196.2, .total = 218, .taxPrice = -1.8, .discountPrice = 20},
     [](const Order& o) {
         EXPECT_EQ(recalcLevelTax(o, 10), -1);
         EXPECT_EQ(recalcLevelTax(o, 8), -0.8);
     }},
    {"TaxByOrderWithATipTaxesTheTip",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         c.shopOptions.currencyUnit = "$";
         Order o = engineOrder({engineLine("A", 100)});
         o.taxPercent = 10;
         o.discountPrice = 10;
         o.tipPrice = 5;
         return o;
     },
     {.grandTotal = 104.5, .total = 100, .taxPrice = 9.5, .discountPrice = 10}},
    {"TaxByOrderWithoutSurchargeAndTipWhenTheShopSaysSo",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         c.shopOptions.currencyUnit = "$";
         c.shopOptions.taxNotIncludeSurcharge = 1;
         Order o = engineOrder({engineLine("A", 100)});
         o.taxPercent = 10;
         o.discountPrice = 10;
         o.tipPrice = 5;
         return o;
     },
     {.grandTotal = 104, .taxPrice = 9}},
    {"DiscountOverAHundredPercentTakesTheWholeSubtotal",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         Order o = engineOrder({engineLine("A", 50)});
         o.discountPercent = 120;
         return o;
     },
     {.grandTotal = 0, .total = 50, .discountPrice = 50, .discountPercent = 100}},
    {"AFullyDiscountedLinePaysNoTax",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         engineTaxByProduct(c, false);
         OrderItem line = engineLine("A", 100, 1, 10);
         line.discountPercent = 100;
         return engineOrder({line});
     },
     {.grandTotal = 0, .total = 0},
     [](const Order& o) { EXPECT_EQ(engineItem(o, "A").productTaxPrice, 0); }},
    {"ToppingsCountInTheLineDiscountUnlessTheMarkSaysNo",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         OrderItem with = engineLine("A", 100);
         engineAddOption(with, 2, 10);
         with.discountPercent = 10;
         OrderItem without = engineLine("B", 100);
         engineAddOption(without, 2, 10);
         without.discountPercent = 10;
         without.extra = R"({"topping_flg":false})";
         return engineOrder({with, without});
     },
     {.grandTotal = 218},
     [](const Order& o) {
         EXPECT_EQ(engineItem(o, "A").discountPrice, 12);
         EXPECT_EQ(engineItem(o, "A").grandTotal, 108);
         EXPECT_EQ(engineItem(o, "B").discountPrice, 10);
         EXPECT_EQ(engineItem(o, "B").grandTotal, 110);
     }},
    {"ALineSurchargeIsTakenAfterItsDiscount",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         OrderItem line = engineLine("A", 100);
         line.discountPercent = 10;
         line.surchargePercent = 10;
         return engineOrder({line});
     },
     {.grandTotal = 99},
     [](const Order& o) { EXPECT_EQ(engineItem(o, "A").surchargePrice, 9); }},
    {"AnOrderSurchargeAfterTheDiscountByDefault",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         Order o = engineOrder({engineLine("A", 100)});
         o.discountPercent = 10;
         o.surchargePercent = 10;
         return o;
     },
     {.grandTotal = 99, .surchargePrice = 9}},
    {"AnOrderSurchargeBeforeTheDiscountWhenTheShopSaysSo",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         c.shopOptions.surchargeBeforeDiscount = 1;
         Order o = engineOrder({engineLine("A", 100)});
         o.discountPercent = 10;
         o.surchargePercent = 10;
         return o;
     },
     {.grandTotal = 100, .surchargePrice = 10}},
    {"ExtraDiscountsOnTheRemainderComeBeforeThoseOnTheOriginal",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         c.shopOptions.notTaxable = true;
         Order o = engineOrder({engineLine("A", 100)});
         OrderExtraDiscountSurchargeExt::setExtraDiscounts(
             o, {engineEntry(true, 10, 101, 1, "Khách quen"), engineEntry(true, 10, 5, 2, "KM")});
         return o;
     },
     {.grandTotal = 80, .discountPrice = 20, .discountPercent = 20},
     [](const Order& o) {
         EXPECT_EQ(o.discountReason, QStringLiteral("Khách quen"));
         const QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraDiscounts(o);
         ASSERT_EQ(entries.size(), 2);
         EXPECT_EQ(entries[0].applyOnOriginalPriceFlg, 2);
         EXPECT_EQ(entries[0].priceBeforeTax, 10);
         EXPECT_EQ(entries[1].priceBeforeTax, 10);
     }},
    {"AnExtraAmountIncludingTaxSplitsIntoPriceAndTax",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         engineTaxByProduct(c, true);
         c.numConfig.currencyNumberOfDecimalPlaces = 0;
         Order o = engineOrder({engineLine("A", 110, 1, 10)});
         OrderExtraDiscountSurchargeExt::setExtraDiscounts(o, {engineEntry(false, 11)});
         return o;
     },
     {.grandTotal = 99, .taxPrice = -1, .discountPrice = 10},
     [](const Order& o) {
         const DischargeDto entry = OrderExtraDiscountSurchargeExt::getExtraDiscounts(o).front();
         EXPECT_EQ(entry.price, 11);
         EXPECT_EQ(entry.priceBeforeTax, 10);
     }},
    {"AnExtraAmountExcludingTaxIsReconciledToItsOwnTax",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         engineTaxByProduct(c, false);
         Order o = engineOrder({engineLine("A", 100, 1, 10)});
         OrderExtraDiscountSurchargeExt::setExtraDiscounts(o, {engineEntry(false, 11)});
         return o;
     },
     {.grandTotal = 99, .taxPrice = -1, .discountPrice = 10}},
    {"AnEntryThatFindsNothingLeftStaysAsAZeroEntryAndACapLimitsItsEntry",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         Order o = engineOrder({engineLine("A", 100)});
         DischargeDto capped = engineEntry(true, 50, 101, 2);
         capped.promotionMaxPrice = 30;
         OrderExtraDiscountSurchargeExt::setExtraDiscounts(
             o, {capped, engineEntry(false, 90, 101, 2), engineEntry(true, 10, 101, 2)});
         return o;
     },
     {.grandTotal = 0, .discountPrice = 100, .discountPercent = 100},
     [](const Order& o) {
         const QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraDiscounts(o);
         ASSERT_EQ(entries.size(), 3);
         EXPECT_EQ(entries[0].priceBeforeTax, 30);  // 50 % capped at 30
         EXPECT_EQ(entries[1].priceBeforeTax, 70);  // what was left of 100
         EXPECT_EQ(entries[2].priceBeforeTax, 0);
         EXPECT_EQ(entries[2].percent, 10);
     }},
    {"SurchargeReasonsAreSeparatedAndDiscountReasonsAreOnlyManual",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         Order o = engineOrder({engineLine("A", 100)});
         OrderExtraDiscountSurchargeExt::setExtraDiscounts(
             o, {engineEntry(false, 5, 101, 1, "Quen"), engineEntry(false, 5, 3, 1, "KM")});
         OrderExtraDiscountSurchargeExt::setExtraSurcharges(
             o, {engineEntry(false, 2, 101, 1, "Lễ"), engineEntry(false, 3, 101, 1, "Đêm")});
         return o;
     },
     {.grandTotal = 95, .discountPrice = 10, .surchargePrice = 5},
     [](const Order& o) {
         EXPECT_EQ(o.discountReason, QStringLiteral("Quen"));
         EXPECT_EQ(o.surchargeReason, QStringLiteral("Lễ, Đêm"));
     }},
    {"ACappedDiscountIncludingTaxTakesNoMoreTaxThanTheOrderCarries",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         engineTaxByProduct(c, true);
         c.numConfig.currencyNumberOfDecimalPlaces = 0;
         Order o = engineOrder({engineLine("A", 110, 1, 10)});
         OrderExtraDiscountSurchargeExt::setExtraDiscounts(o, {engineEntry(false, 200, 13)});
         return o;
     },
     {.grandTotal = 0, .taxPrice = -10, .discountPrice = 100, .discountPercent = 100}},
    {"StatusLinesCountOnlyWhereTheOrderSharesTheirStatus",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         OrderItem cancelled = engineLine("X", 7);
         cancelled.status = 5;
         OrderItem merged = engineLine("M", 11);
         merged.status = 8;
         OrderItem rejected = engineLine("R", 13);
         rejected.status = 2;
         OrderItem child = engineLine("K", 17);
         child.orderProductParentId = "A";
         return engineOrder({engineLine("A", 100), cancelled, merged, rejected, child});
     },
     {.grandTotal = 100, .total = 100}},
    {"ACancelledOrderKeepsItsCancelledLines",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         OrderItem cancelled = engineLine("X", 7);
         cancelled.status = 5;
         OrderItem merged = engineLine("M", 11);
         merged.status = 8;
         Order o = engineOrder({engineLine("A", 100), cancelled, merged});
         o.status = 5;
         return o;
     },
     {.grandTotal = 107}},
    {"ARejectedLineCountsOnARejectedOrder",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         OrderItem rejected = engineLine("R", 13);
         rejected.status = 2;
         Order o = engineOrder({engineLine("A", 100), rejected});
         o.status = 2;
         return o;
     },
     {.grandTotal = 113}},
    {"AComboPromotionChildCountsAndALineOfAnotherOrderGoes",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         OrderItem child = engineLine("K", 17);
         child.orderProductParentId = "A";
         child.extra = R"({"promotion_type":8})";
         OrderItem foreign = engineLine("F", 1000);
         foreign.orderId = "O2";
         return engineOrder({engineLine("A", 100), child, foreign});
     },
     {.grandTotal = 117},
     [](const Order& o) { EXPECT_EQ(o.orderItems.size(), 2u); }},
    {"ATreatmentCardLineKeepsItsTotalButGetsItsTax",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         engineTaxByProduct(c, false);
         OrderItem line = engineLine("A", 100, 1, 10);
         line.customerTreatmentCardId = 7;
         line.grandTotal = 0;
         return engineOrder({line});
     },
     {.grandTotal = 0},
     [](const Order& o) { EXPECT_EQ(engineItem(o, "A").productTaxPrice, 10); }},
    {"TheVatDeductionIsTakenPerUnitAndOffTheGrandTotal",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         c.shopOptions.currencyUnit = "$";
         OrderItem line = engineLine("A", 500, 2);
         line.extra = R"({"tax_deduction_percent":1.5})";
         return engineOrder({line});
     },
     {.grandTotal = 997},
     [](const Order& o) {
         EXPECT_EQ(o.vatReductionAmount, 3);
         EXPECT_EQ(o.vatReductionPercent, 0.3);
         EXPECT_EQ(OrderItemAttributeExt::taxDeductionAmount(engineItem(o, "A")), 3);
     }},
    {"TheVatDeductionRoundsToWholeUnitsWithoutDecimals",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         c.shopOptions.currencyUnit = "$";
         c.numConfig.currencyDecimal = "never";
         OrderItem line = engineLine("A", 500, 2);
         line.extra = R"({"tax_deduction_percent":1.5})";
         return engineOrder({line});
     },
     {.grandTotal = 996},
     [](const Order& o) { EXPECT_EQ(o.vatReductionAmount, 4); }},
    {"ADeductionKeptInAnEntryIsNotTakenTwice",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         c.shopOptions.currencyUnit = "$";
         OrderItem line = engineLine("A", 500, 2);
         line.extra = R"({"tax_deduction_percent":1.5})";
         Order o = engineOrder({line});
         OrderExtraDiscountSurchargeExt::setExtraDiscounts(o, {engineEntry(false, 3, 13)});
         return o;
     },
     {.grandTotal = 997, .discountPrice = 3}},
    {"AQuantityOfZeroDeductsNothing",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         OrderItem line = engineLine("A", 500, 0);
         line.extra = R"({"tax_deduction_percent":1.5})";
         return engineOrder({line});
     },
     {.grandTotal = 0},
     [](const Order& o) { EXPECT_EQ(o.vatReductionAmount, 0); }},
    {"TheDongRoundsHalvesAwayFromZeroAndNeverBelowZero",
     [](OrderMoneyContext&, EngineFakeLookups&) { return engineOrder({engineLine("A", 10500.5)}); },
     {.grandTotal = 10501, .total = 10501}},
    {"ANegativeGrandTotalBecomesZero",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         Order o = engineOrder({});
         o.shippingPrice = -3;
         return o;
     },
     {.grandTotal = 0, .total = 0}},
    {"AnEmptyOrderCutsItsDiscountButKeepsASurchargeAmount",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         Order o = engineOrder({});
         o.discountPrice = 5;
         o.surchargePrice = 7;
         o.tipPrice = 2;
         o.shippingPrice = 3;
         return o;
     },
     {.grandTotal = 12, .total = 0, .discountPrice = 0, .discountPercent = 100, .surchargePrice = 7}},
    {"APartnerPercentOfZeroKeepsTheStoredPartnerDiscount",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         Order o = engineOrder({engineLine("A", 100)});
         o.partnerDiscount = 15;
         return o;
     },
     {.grandTotal = 100},
     [](const Order& o) { EXPECT_EQ(o.partnerDiscount, 15); }},
    {"ExciseIsTheShareOfThePriceAboveItsNet",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         OrderItem line = engineLine("A", 110, 2);
         line.extra = R"({"excise_tax_percent":10})";
         return engineOrder({line});
     },
     {.grandTotal = 220},
     [](const Order& o) {
         EXPECT_EQ(o.totalExciseTax, 20);
         EXPECT_EQ(OrderItemAttributeExt::exciseTaxAmount(engineItem(o, "A")), 20);
     }},
    {"AnHourlyLineIsPricedFromItsBandsUntilFinalized",
     [](OrderMoneyContext&, EngineFakeLookups& l) {
         l.units[5] = engineHourUnit(5);
         return engineOrder({recalcHourlyLine("H", false),
                             recalcHourlyLine("F", true)});
     },
     {.grandTotal = 150001},
     [](const Order& o) {
         EXPECT_EQ(engineItem(o, "H").price, 150000);
         EXPECT_EQ(engineItem(o, "F").price, 1);
     }},
    {"AnHourlyBandRuleRaisesItsHour",
     [](OrderMoneyContext&, EngineFakeLookups& l) {
         l.units[5] = engineHourUnit(5);
         return engineOrder({recalcHourlyLine(
             "H", false,
             R"([{"id":1,"name":"Giờ vàng","time_apply_type":2,"time_from":"11:00","time_to":"12:00","adjustment_percent":50}])")});
     },
     {.grandTotal = 180000}},
    {"AnHourlyLineWithoutItsUnitKeepsItsPrice",
     [](OrderMoneyContext&, EngineFakeLookups&) {
         OrderItem line = recalcHourlyLine("H", false);
         line.price = 150000;
         return engineOrder({line});
     },
     {.grandTotal = 150000}},
    {"CommissionsShrinkWithTheOrderDiscount",
     [](OrderMoneyContext& c, EngineFakeLookups& l) {
         c.shopOptions.allowCommissionOrderDiscountAllocation = 1;
         l.rules[9] = CommissionRule{0, {{42, 1, 5000}, {42, 3, 4000}, {43, 1, 9999}}};
         Order o = engineOrder({recalcCommissionLine(
             200000, 3,
             R"([{"staff_id":1,"commission_percent":5},{"staff_id":2,"product_id":42,"commission_master_id":9}])")});
         o.discountPercent = 10;
         return o;
     },
     {.grandTotal = 540000},
     [](const Order& o) {
         const QList<CommissionItem> shares =
             CommissionItem::listFromText(engineItem(o, "C").commission);
         ASSERT_EQ(shares.size(), 2);
         EXPECT_EQ(shares[0].commissionPrice, 27000);  // 5 % of 600 000 x 0.9
         EXPECT_EQ(shares[1].commissionPrice, 10800);  // tier from 3: 4 000 x 3 x 0.9
     }},
    {"ATreatmentCardThatLowersCommissionsStopsTheAllocation",
     [](OrderMoneyContext& c, EngineFakeLookups&) {
         c.shopOptions.allowCommissionOrderDiscountAllocation = 1;
         Order o = engineOrder(
             {recalcCommissionLine(200000, 1, R"([{"staff_id":1,"commission_percent":5}])")});
         o.discountPercent = 10;
         o.billInfo = R"({"treatment_card":{"card_decrease_commission_flg":1}})";
         return o;
     },
     {.grandTotal = 180000},
     [](const Order& o) {
         EXPECT_EQ(CommissionItem::listFromText(engineItem(o, "C").commission)[0].commissionPrice,
                   10000);
     }},
};

class RecalculationTable : public ::testing::TestWithParam<RecalcCase> {};

TEST_P(RecalculationTable, GivesTheWorkedResult) {
    const RecalcCase& c = GetParam();
    EngineFakeLookups lookups;
    OrderMoneyContext context = engineContext(lookups);
    const Order order = c.arrange(context, lookups);
    const Order before = order.clone();
    const Order result = recalculate(order, context);
    EXPECT_TRUE(order == before) << "the order given changed";
    const RecalcExpect& e = c.expect;
    if (e.grandTotal) EXPECT_EQ(result.grandTotal, *e.grandTotal);
    if (e.total) EXPECT_EQ(result.total, *e.total);
    if (e.taxPrice) EXPECT_EQ(result.taxPrice, *e.taxPrice);
    if (e.discountPrice) EXPECT_EQ(result.discountPrice, *e.discountPrice);
    if (e.discountPercent) EXPECT_EQ(result.discountPercent, *e.discountPercent);
    if (e.surchargePrice) EXPECT_EQ(result.surchargePrice, *e.surchargePrice);
    if (c.check) c.check(result);
    for (double v : {result.grandTotal, result.total, result.taxPrice, result.discountPrice,
                     result.surchargePrice, result.partnerDiscount}) {
        EXPECT_FALSE(std::signbit(v) && v == 0) << "negative zero";
        EXPECT_TRUE(std::isfinite(v));
    }
    // Recalculating the result changes nothing more.
    EXPECT_TRUE(recalculate(result, context) == result);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecalculationTable, ::testing::ValuesIn(kRecalcCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecalculationPurity, TheSameOrderAndContextGiveTheSameResultAndReadOnlyTheContext) {
    EngineFakeLookups lookups;
    lookups.units[5] = engineHourUnit(5);
    lookups.rules[9] = CommissionRule{1, {{std::nullopt, 1, 1000}}};
    OrderMoneyContext context = engineContext(lookups);
    context.shopOptions.allowCommissionOrderDiscountAllocation = 1;
    engineTaxByProduct(context, false);
    OrderItem line = recalcCommissionLine(
        100, 2, R"([{"staff_id":2,"product_id":1,"commission_master_id":9}])");
    line.productTaxPercent = 8;
    Order order = engineOrder({line, recalcHourlyLine("H", false)});
    order.discountPercent = 5;

    const Order first = recalculate(order, context);
    const Order second = recalculate(order, context);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(lookups.unitCalls, 2);
    EXPECT_EQ(lookups.ruleCalls, 2);
    EXPECT_EQ(CommissionItem::listFromText(engineItem(first, "C").commission)[0].commissionPrice,
              1900);  // 1 000 x 2 x 0.95
}

TEST(RecalculationPurity, DamagedAmountsNeverTurnIntoNaN) {
    EngineFakeLookups lookups;
    OrderMoneyContext context = engineContext(lookups);
    OrderItem line = engineLine("A", std::nan(""), 2);
    line.discountPercent = 10;
    Order order = engineOrder({line, engineLine("B", 100)});
    order.tipPrice = std::numeric_limits<double>::infinity();
    const Order result = recalculate(order, context);
    EXPECT_EQ(result.grandTotal, 100);
    EXPECT_EQ(engineItem(result, "A").grandTotal, 0);
}

TEST(CommissionAllocation, FactorOneRestoresTheUndiscountedSharesAndSkipsInvalidLines) {
    EngineFakeLookups lookups;
    lookups.rules[9] = CommissionRule{0, {{42, 1, 5000}, {42, 3, 4000}}};
    const OrderMoneyContext context = engineContext(lookups);
    const QString shares =
        R"([{"commission_percent":5},{"product_id":42,"commission_master_id":9}])";
    OrderItem two = recalcCommissionLine(100000, 2, shares);
    two.grandTotal = 200000;
    OrderItem cancelled = two;
    cancelled.orderProductLocalId = "X";
    cancelled.status = 5;
    Order order = engineOrder({two, cancelled});

    OrderUtils::applyDiscountToCommission(order, 0.9, context);
    QList<CommissionItem> got = CommissionItem::listFromText(engineItem(order, "C").commission);
    EXPECT_EQ(got[0].commissionPrice, 9000);
    EXPECT_EQ(got[1].commissionPrice, 9000);  // tier from 1: 5 000 x 2 x 0.9
    EXPECT_EQ(engineItem(order, "X").commission, shares);

    OrderUtils::applyDiscountToCommission(order, 1, context);
    got = CommissionItem::listFromText(engineItem(order, "C").commission);
    EXPECT_EQ(got[0].commissionPrice, 10000);
    EXPECT_EQ(got[1].commissionPrice, 10000);
}

TEST(PromotionCapConversion, SpreadsAnAfterTaxAmountOverTheLinesRates) {
    EngineFakeLookups lookups;
    OrderMoneyContext context = engineContext(lookups);
    engineTaxByProduct(context, false);
    OrderItem a = engineLine("A", 100, 1, 10);
    a.grandTotal = 110;
    a.productTaxPrice = 10;
    OrderItem b = engineLine("B", 100, 1, 0);  // no total yet: price counts
    const Order order = engineOrder({a, b});
    const auto groups = OrderUtils::getTaxGroupTotals(order, context);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], std::make_pair(10.0, 100.0));
    EXPECT_EQ(groups[1], std::make_pair(0.0, 100.0));
    // 210 after tax: 110 / 1.1 + 100 = 200 before tax.
    EXPECT_EQ(OrderUtils::adjustmentAfterTaxToBeforeTax(order, context, 210), 200);
    context.shopOptions.notTaxable = true;
    EXPECT_EQ(OrderUtils::adjustmentAfterTaxToBeforeTax(order, context, 210), 210);
}

}  // namespace

namespace {

struct CommissionTextCase {
    const char* name;
    const char* stored;
    const char* written;  // null: left as stored
};

// A share's amount is rewritten in place; everything else the text holds stays as it was.
const CommissionTextCase kCommissionTextCases[] = {
    {"OnlyTheAmountDigitsChange",
     R"([ {"staff_id":1, "note":"a \"b\" [c]", "commission_percent":5, "commission_price":1.0, "x":{"y":[1,2]}} ])",
     R"([ {"staff_id":1, "note":"a \"b\" [c]", "commission_percent":5, "commission_price":10000.0, "x":{"y":[1,2]}} ])"},
    {"AnUpToDateTextIsNotRewritten", R"([{"commission_percent":5,"commission_price":10000}])",
     nullptr},
    {"ATextPercentageIsStillRead", R"([{"commission_percent":"5","commission_price":1}])",
     "10000"},
    {"AnUnreadableTextStaysAsItIs", R"([{"commission_percent":5,)", nullptr},
};

TEST(CommissionText, RecalculationRewritesOnlyTheAmounts) {
    for (const CommissionTextCase& c : kCommissionTextCases) {
        SCOPED_TRACE(c.name);
        EngineFakeLookups lookups;
        const OrderMoneyContext context = engineContext(lookups);
        const Order result =
            recalculate(engineOrder({recalcCommissionLine(200000, 1, c.stored)}), context);
        const QString text = engineItem(result, "C").commission.value_or(QString());
        if (!c.written) {
            EXPECT_EQ(text, QString::fromUtf8(c.stored));
        } else if (QString::fromUtf8(c.written).startsWith(QLatin1Char('['))) {
            EXPECT_EQ(text, QString::fromUtf8(c.written));
        } else {
            EXPECT_EQ(CommissionItem::listFromText(text)[0].commissionPrice,
                      QString::fromUtf8(c.written).toDouble());
        }
    }
}

}  // namespace
