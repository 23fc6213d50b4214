#include "data/entities/order/discharge_dto.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/money_rounding.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "promotion_support.h"

using namespace PromotionSupport;

namespace {

// The shared steps of a bill discount and a bill surcharge on one entry list. Threshold
// promotions form tiers: one threshold entry stands per list, the highest reached.
void billStepApply(const PromotionEngineContext& context, PromotionHelper::Promotions& applied,
                   Order& order, const Promotion& promotion, bool discount) {
    QList<DischargeDto> entries = discount
                                      ? OrderExtraDiscountSurchargeExt::getExtraDiscounts(order)
                                      : OrderExtraDiscountSurchargeExt::getExtraSurcharges(order);
    const double minimum = PromotionExt::minimumOrderValue(promotion);
    const double v = PromotionExt::value(promotion);
    const bool percentKind = promotion.promotionSubtype.value_or(0) == 0;

    if (!PromotionExt::allowSameProgramCodeConcurrent(promotion)) {
        const DischargeDto* threshold = nullptr;
        if (minimum > 0) {
            for (const DischargeDto& entry : entries) {
                if (entry.conditionDetail.value_or(0) > 0) {
                    threshold = &entry;
                    break;
                }
            }
        }
        if (!threshold) {
            entries.removeIf([&](const DischargeDto& e) {
                return PromotionHelper::dischargeMatchesPromotion(e, promotion);
            });
            PromotionHelper::removeAppliedPromotion(applied, promotion);
        } else if (threshold->conditionDetail.value_or(0) >= minimum) {
            return;
        } else {
            const std::optional<std::int64_t> beaten = threshold->promotionId;
            entries.removeIf([&](const DischargeDto& e) { return e.promotionId == beaten; });
            std::erase_if(applied, [&](const Promotion& p) { return p.promotionId == beaten; });
        }
    }

    DischargeDto entry = promotionEntry(context, order, promotion, discount ? 1 : 3);
    entry.isPercent = percentKind;
    entry.percent = percentKind ? v : 0;
    entry.price = percentKind ? 0 : v;
    entry.priceBeforeTax = entry.price;
    entries.push_back(entry);
    if (discount)
        OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, entries);
    else
        OrderExtraDiscountSurchargeExt::setExtraSurcharges(order, entries);
    PromotionHelper::addAppliedPromotion(applied, promotion);
}

}  // namespace

void PromotionHelper::applyDiscountBill(const PromotionEngineContext& context, Promotions& applied,
                                        Order& order, const Promotion& promotion) {
    billStepApply(context, applied, order, promotion, true);
}

void PromotionHelper::applySurchargeBill(const PromotionEngineContext& context,
                                         Promotions& applied, Order& order,
                                         const Promotion& promotion) {
    billStepApply(context, applied, order, promotion, false);
}

void PromotionHelper::applySurchargeItem(const PromotionEngineContext& context,
                                         Promotions& applied, Order& order,
                                         const Promotion& promotion) {
    const ValidItemResult valid = validPromotionItem(context, promotion, order, applied);
    if (valid.items.empty()) return;
    const double cap = promotion.promotionMaxPrice.value_or(0);
    const double v = PromotionExt::value(promotion);
    const MoneyRounding rounding(context.money.numConfig);
    for (const QString& id : valid.items) {
        OrderItem* line = findLine(order, id);
        if (!line) continue;
        if (promotion.promotionSubtype.value_or(0) != 0) {
            line->surchargePrice = cap > 0 && cap < v ? cap : v;
            // Recalculation turns a percentage into an amount: a percentage left from an
            // earlier surcharge would replace the fixed amount just written.
            line->surchargePercent = 0;
        } else {
            const double toppings = OrderItemAttributeExt::grandTotalTopping(*line);
            const double m = rounding.ofDouble(v / 100 * (line->price + toppings - line->discountPrice));
            if (cap > 0 && cap <= m) {
                line->surchargePrice = cap;
                line->surchargePercent = 0;
            } else {
                line->surchargePercent = v;
                line->surchargePrice = m;
            }
        }
        line->surchargeReason = PromotionExt::baseName(promotion);
        line->surchargeId = idOf(promotion);
        mergeExtra(*line, surchargeKeys(promotion));
        addAppliedPromotion(applied, promotion);
    }
}
