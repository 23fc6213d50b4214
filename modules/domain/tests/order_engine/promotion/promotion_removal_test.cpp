#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "data/entities/order/discharge_dto.h"
#include "promotion_fakes.h"

namespace {

OrderItem giftLine(const QString& id, std::int64_t promotionId, std::int64_t status) {
    OrderItem line = promoLine(id, 90, 0);
    line.status = status;
    line.discountId = promotionId;
    line.promotionDetailId = promotionId;
    line.extra = QStringLiteral(R"({"promotion_type":0,"promotion_id":%1})").arg(promotionId);
    line.orderProductVersionCode = 3;
    return line;
}

OrderItem comboLine(const QString& id, std::int64_t promotionId, std::int64_t status) {
    OrderItem line = promoLine(id, 80, 100);
    line.productType = 5;
    line.status = status;
    line.promotionDetailId = promotionId;
    line.extra = QStringLiteral(R"({"promotion_type":8,"promotion_id":%1})").arg(promotionId);
    return line;
}

OrderItem childOf(const QString& id, const QString& parent, std::int64_t status) {
    OrderItem line = promoLine(id, 81, 0);
    line.orderProductParentId = parent;
    line.status = status;
    return line;
}

const OrderItem* lineById(const Order& order, const QString& id) {
    for (const OrderItem& line : order.orderItems) {
        if (line.orderProductLocalId == id) return &line;
    }
    return nullptr;
}

TEST(PromotionManual, TheSameCodeTwiceAppliesOnceAndTwoCodesApplyTwice) {
    PromotionTestBed bed;
    Promotion a1 = promo(40, 1, "10", 1);
    a1.promotionCode = "A1";
    Promotion b2 = a1;
    b2.promotionCode = "B2";
    const Order order = bed.recalculated({promoLine("A", 1, 100)});

    const ApplyPromotionResult once =
        PromotionHelper::applyManualPromotion(bed.context, {}, {}, {}, order, {a1, a1});
    EXPECT_EQ(promoIds(once.appliedPromotions), std::vector<QString>{"40-A1"});
    EXPECT_EQ(OrderExtraDiscountSurchargeExt::getExtraDiscounts(once.order).size(), 1);
    EXPECT_EQ(once.order.grandTotal, 90);

    const ApplyPromotionResult twice =
        PromotionHelper::applyManualPromotion(bed.context, {}, {}, {}, order, {a1, b2});
    EXPECT_EQ(promoIds(twice.appliedPromotions), (std::vector<QString>{"40-A1", "40-B2"}));
    EXPECT_EQ(twice.order.grandTotal, 80);
}

TEST(PromotionManual, DeselectingEverythingReturnsTheLinesTheRemovalsTookOut) {
    PromotionTestBed bed;
    Promotion gift = promo(9, 0, "0");
    Promotion bill = promo(40, 1, "10", 1);
    Order order = bed.recalculated({promoLine("A", 1, 100), giftLine("G", 9, -1)});
    std::vector<Promotion> applied = {gift};
    PromotionHelper::applyDiscountBill(bed.context, applied, order, bill);

    const ApplyPromotionResult result =
        PromotionHelper::applyManualPromotion(bed.context, applied, {}, {}, order, {});
    EXPECT_TRUE(result.appliedPromotions.empty());
    ASSERT_EQ(result.removedItems.size(), 1u);
    EXPECT_EQ(result.removedItems[0].orderProductLocalId, "G");
    EXPECT_EQ(result.order.orderItems.size(), 1u);
    EXPECT_TRUE(OrderExtraDiscountSurchargeExt::getExtraDiscounts(result.order).isEmpty());
    EXPECT_EQ(result.order.grandTotal, 100);
}

TEST(PromotionRemoval, AGiftPromotionTakesBackAllItsGiftLinesAndNoOthers) {
    PromotionTestBed bed;
    const Order order = bed.recalculated({promoLine("A", 1, 100), giftLine("G1", 9, 1),
                                          giftLine("G2", 9, 1), giftLine("G3", 9, -1),
                                          giftLine("H", 10, 1)});
    const RemovePromotionResult result = PromotionHelper::removePromotionByType(
        bed.context, order, 0, 9, promo(9, 0, "0"), {promo(9, 0, "0"), promo(10, 0, "0")});
    for (const char* id : {"G1", "G2"}) {
        SCOPED_TRACE(id);
        const OrderItem* line = lineById(result.order, id);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->status, 5);
        EXPECT_EQ(line->orderProductVersionCode, 4);
        EXPECT_EQ(line->lastUpdate, "2026-12-17 09:30:05");
    }
    EXPECT_FALSE(lineById(result.order, "G3"));
    ASSERT_EQ(result.removedItems.size(), 1u);
    EXPECT_EQ(result.removedItems[0].orderProductLocalId, "G3");
    EXPECT_EQ(lineById(result.order, "H")->status, 1);
    EXPECT_EQ(promoIds(result.appliedPromotions), std::vector<QString>{"10"});
}

TEST(PromotionRemoval, AComboPromotionCancelsOnlyItsOwnComboGroups) {
    PromotionTestBed bed;
    const Order order = bed.recalculated(
        {comboLine("C1", 20, 1), childOf("C1a", "C1", 1), comboLine("C2", 20, -1),
         childOf("C2a", "C2", -1), comboLine("D1", 21, 1), childOf("D1a", "D1", 1)});
    const RemovePromotionResult result =
        PromotionHelper::removePromotionByType(bed.context, order, 8, 20, promo(20, 8, "0"));
    EXPECT_EQ(lineById(result.order, "C1")->status, 5);
    EXPECT_EQ(lineById(result.order, "C1a")->status, 5);
    EXPECT_FALSE(lineById(result.order, "C2"));
    EXPECT_FALSE(lineById(result.order, "C2a"));
    ASSERT_EQ(result.removedItems.size(), 1u);
    EXPECT_EQ(result.removedItems[0].orderProductLocalId, "C2");
    EXPECT_EQ(lineById(result.order, "D1")->status, 1);
    EXPECT_EQ(lineById(result.order, "D1a")->status, 1);
}

TEST(PromotionRemoval, BillAndItemRemovalsUndoOnlyTheirOwnRecords) {
    PromotionTestBed bed;
    Promotion item5 = promo(5, 2, "10");
    item5.promotionDetail = {promoRule({1})};
    Promotion item6 = promo(6, 2, "20");
    item6.promotionDetail = {promoRule({2})};
    Promotion billA = promo(40, 1, "10", 1);
    Promotion billB = promo(41, 1, "5", 1);
    OrderItem cancelled = promoLine("X", 1, 100);
    Order order = bed.recalculated({promoLine("A", 1, 100), promoLine("B", 2, 100), cancelled});
    std::vector<Promotion> applied;
    PromotionHelper::applyDiscountItem(bed.context, applied, order, item5);
    PromotionHelper::applyDiscountItem(bed.context, applied, order, item6);
    PromotionHelper::applyDiscountBill(bed.context, applied, order, billA);
    PromotionHelper::applyDiscountBill(bed.context, applied, order, billB);
    order.orderItems.edit()[2].status = 5;  // cancelled after its discount was given
    order = recalculate(order, bed.money);

    // Without the record: the id alone still spares promotion 6's line and the cancelled line.
    const RemovePromotionResult item =
        PromotionHelper::removePromotionByType(bed.context, order, 2, 5, std::nullopt, applied);
    EXPECT_EQ(lineById(item.order, "A")->discountPrice, 0);
    EXPECT_FALSE(OrderItemAttributeExt::promotionId(*lineById(item.order, "A")));
    EXPECT_EQ(lineById(item.order, "B")->discountPrice, 20);
    EXPECT_EQ(lineById(item.order, "X")->discountPrice, 10);
    EXPECT_EQ(promoIds(item.appliedPromotions), (std::vector<QString>{"6", "40", "41"}));

    const RemovePromotionResult one =
        PromotionHelper::removePromotionByType(bed.context, order, 1, 40, billA, applied);
    ASSERT_EQ(OrderExtraDiscountSurchargeExt::getExtraDiscounts(one.order).size(), 1);
    EXPECT_EQ(OrderExtraDiscountSurchargeExt::getExtraDiscounts(one.order)[0].promotionId, 41);
    const RemovePromotionResult both =
        PromotionHelper::removePromotionByType(bed.context, one.order, 1, 41, billB, one.appliedPromotions);
    EXPECT_TRUE(OrderExtraDiscountSurchargeExt::getExtraDiscounts(both.order).isEmpty());
    EXPECT_EQ(both.order.discountPrice, 0);
    EXPECT_EQ(both.order.discountReason, "");
}

TEST(PromotionRemoval, TheTargetOfAnEntryNeedsACodeAndFallsBackToAMinimalRecord) {
    DischargeDto plain;
    plain.promotionId = 7;
    EXPECT_FALSE(PromotionHelper::resolveRemovePromotionTarget({}, &plain));

    DischargeDto coded = plain;
    coded.promotionCode = "Z9";
    coded.mainPromotionId = 3;
    const std::optional<Promotion> minimal = PromotionHelper::resolveRemovePromotionTarget({}, &coded);
    ASSERT_TRUE(minimal);
    EXPECT_EQ(minimal->promotionId, 7);
    EXPECT_EQ(PromotionExt::applyInstanceKey(*minimal), "3-Z9");

    Promotion applied = promo(7, 1, "5");
    applied.promotionCode = "Z9";
    applied.promotionName = "Giảm 5";
    const std::optional<Promotion> found =
        PromotionHelper::resolveRemovePromotionTarget({applied}, &coded);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->promotionName, "Giảm 5");
}

TEST(PromotionsFromOrder, EntriesAreMatchedByKeyOrIdAndCachedCodesByCustomer) {
    PromotionTestBed bed;
    Promotion seven = promo(7, 1, "10", 1);
    Promotion cachedSeven = seven;
    cachedSeven.promotionCodeCacheFlg = true;
    Promotion cachedCode = promo(30, 2, "5");
    cachedCode.mainPromotionId = 12;
    cachedCode.promotionCode = "C5";
    cachedCode.promotionCodeCacheFlg = true;
    cachedCode.promotionCodeCustomerId = 5;
    bed.data.stored = {cachedSeven, seven, cachedCode};

    Order order = bed.recalculated({promoLine("A", 1, 100), promoLine("B", 2, 100)});
    std::vector<Promotion> applied;
    PromotionHelper::applyDiscountBill(bed.context, applied, order, seven);
    OrderItem& a = order.orderItems.edit()[0];
    a.discountId = 7;
    a.discountPrice = 5;
    a.extra = R"({"promotion_type":2,"promotion_id":7})";
    OrderItem& b = order.orderItems.edit()[1];
    b.discountId = 30;
    b.discountPrice = 5;
    b.extra = R"({"promotion_type":2,"promotion_id":30,"main_promotion_id":12,"promotion_code":"C5"})";

    order.customerId = 6;
    const PromotionsFromOrderResult other = PromotionHelper::getPromotionsAppliedFromOrder(bed.context, order);
    ASSERT_EQ(other.promotions.size(), 1u);
    EXPECT_FALSE(other.promotions[0].promotionCodeCacheFlg);  // the regular record wins its id
    ASSERT_EQ(other.missingEntries.size(), 1u);
    EXPECT_EQ(other.missingEntries[0].key(), "12-C5");
    EXPECT_EQ(other.missingEntries[0].restoreCode, PromotionRestoreCode::cacheCustomerMismatch);

    order.customerId = 5;
    const PromotionsFromOrderResult own = PromotionHelper::getPromotionsAppliedFromOrder(bed.context, order);
    EXPECT_EQ(promoIds(own.promotions), (std::vector<QString>{"7", "12-C5"}));
    EXPECT_TRUE(own.missingEntries.empty());
}

TEST(PromotionsFromOrder, RestoreCachesOnlyWhatTheServerConfirmedAndLogsLostCodes) {
    PromotionTestBed bed;
    bed.data.invalidCodes = {"BAD"};
    bed.data.server[30] = promo(30, 2, "5");
    bed.data.server[31] = promo(31, 2, "5");
    const auto missing = [](std::int64_t id, std::optional<QString> code) {
        PromotionFromOrderMissingEntry entry;
        entry.promotionId = id;
        entry.effectivePromotionId = id;
        entry.promotionCode = code;
        return entry;
    };
    const Order order = bed.recalculated({promoLine("A", 1, 100)});
    const PromotionHelper::RestoreResult result =
        QCoro::waitFor(PromotionHelper::restorePromotionCodeCacheFromOrder(
            bed.data, bed.session,
            {missing(30, "BAD"), missing(31, std::nullopt), missing(32, "GONE"),
             missing(33, std::nullopt)},
            order));
    ASSERT_EQ(result.promotions.size(), 2u);
    EXPECT_EQ(PromotionExt::applyInstanceKey(result.promotions[0]), "30-BAD");
    EXPECT_TRUE(result.promotions[0].restoreReasonCode);
    EXPECT_TRUE(result.promotions[0].promotionCodeCacheFlg);
    EXPECT_FALSE(result.promotions[1].restoreReasonCode);
    ASSERT_EQ(bed.data.inserted.size(), 1u);
    EXPECT_EQ(bed.data.inserted[0].promotionId, 31);
    // Only the lost code is logged; the entry without code fails quietly.
    ASSERT_TRUE(result.order.logOrder);
    EXPECT_EQ(result.order.logOrder->count(QStringLiteral("#RS")), 1);
}

}  // namespace
