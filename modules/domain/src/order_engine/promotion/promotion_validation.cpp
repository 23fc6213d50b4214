#include <algorithm>
#include <cmath>
#include <map>

#include "common/utils/double_text.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/text_ref.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order_item_attributes.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_recalculation.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "domain/promotion_use_case.h"
#include "promotion_support.h"

using namespace PromotionSupport;

namespace {

constexpr TextRef kValidationNotCombinable{"promotionNotCombinable",
                                           "Khuyến mãi không áp dụng đồng thời"};
constexpr TextRef kValidationInvalidTime{"promotionInvalidTime",
                                         "Thời gian áp dụng khuyến mãi không hợp lệ"};
constexpr TextRef kValidationInvalidChannel{"promotionInvalidChannel",
                                            "Kênh bán hàng không hợp lệ"};
constexpr TextRef kValidationInvalidCustomerGroup{"promotionInvalidCustomerGroup",
                                                  "Nhóm khách hàng không hợp lệ"};
constexpr TextRef kValidationMaxUse{"promotionMaxUseReached", "Khuyến mãi đã hết lượt sử dụng"};
constexpr TextRef kValidationMaxDailyUse{"promotionMaxDailyUseReached",
                                         "Khuyến mãi đã hết lượt sử dụng trong ngày"};
constexpr TextRef kValidationOrderValue{"promotionOrderValueNotEnough",
                                        "Giá trị đơn hàng không đủ để áp dụng khuyến mãi"};
constexpr TextRef kValidationOrderValueShortfall{"promotionOrderValueShortfall",
                                                 "Còn thiếu {amount}"};
constexpr TextRef kValidationItemQuantity{"promotionInvalidItemQuantity",
                                          "Số lượng món không hợp lệ"};
constexpr TextRef kValidationItemShortfall{"promotionItemQuantityShortfall",
                                           "Còn thiếu {quantity} món"};
constexpr TextRef kValidationTimeSlot{"promotionInvalidTimeSlot",
                                      "Khung thời gian áp dụng khuyến mãi không hợp lệ"};

ValidPromotionResult validationFailure(const TextRef& text, OrderRemoveSystemCode code,
                                       std::optional<QString> hint = std::nullopt,
                                       bool needMore = false) {
    ValidPromotionResult result;
    result.isValid = false;
    result.message = Texts::text(text);
    result.hint = std::move(hint);
    result.needMore = needMore;
    result.removeSystemCode = code;
    return result;
}

// Lines the promotion may use, worked out once per operation: the same-price check may read the
// store.
std::vector<bool> validationUsable(const PromotionEngineContext& context,
                                   const std::vector<Promotion>& applied,
                                   const std::vector<OrderItem>& lines,
                                   const Promotion& promotion) {
    std::vector<bool> usable(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        usable[i] = PromotionHelper::canUseItemForPromotion(context, applied, lines[i], promotion);
    return usable;
}

}  // namespace

ValidPromotionResult PromotionHelper::validatePromotion(
    const PromotionEngineContext& context, const Promotions& applied, std::int64_t channelId,
    std::optional<std::int64_t> customerId, std::optional<std::int64_t> customerGroupId,
    const QString& orderDate, const std::vector<OrderItem>& lines, double grandTotal,
    const Promotion& promotion, ValidatePromotionOptions options) {
    using Code = OrderRemoveSystemCode;
    if (!options.skipCheckMultiplePromos) {
        const QString key = PromotionExt::applyInstanceKey(promotion);
        Promotions others = applied;
        std::size_t same = 0;
        for (const Promotion& entry : applied) {
            if (PromotionExt::applyInstanceKey(entry) == key) ++same;
        }
        if (options.allowExistingAppliedInstance && same > 0) {
            const auto first = std::find_if(others.begin(), others.end(), [&](const Promotion& p) {
                return PromotionExt::applyInstanceKey(p) == key;
            });
            others.erase(first);
        }
        const std::size_t allowed = options.allowExistingAppliedInstance ? 1 : 0;
        if (same > allowed || !PromotionExt::canCoexistWith(promotion, others))
            return validationFailure(kValidationNotCombinable, Code::r10201NotCombinable);
    }
    if (!PromotionExt::validateTime(promotion, orderDate, context.money.now))
        return validationFailure(kValidationInvalidTime, Code::r10202InvalidTime);
    if (!PromotionExt::validateSaleChannel(promotion, channelId))
        return validationFailure(kValidationInvalidChannel, Code::r10203InvalidChannel,
                                 Texts::text(kValidationInvalidChannel));
    if (!PromotionExt::validatePromotionCodeCustomer(promotion, customerId) ||
        !PromotionExt::validateGroupCustomer(promotion, customerGroupId))
        return validationFailure(kValidationInvalidCustomerGroup, Code::r10204InvalidCustomer);
    if (promotion.maxUse.value_or(0) > 0 && promotion.countUsed.value_or(0) >= *promotion.maxUse)
        return validationFailure(kValidationMaxUse, Code::r10205MaxUseReached);
    if (promotion.maxUseDaily.value_or(0) > 0 &&
        promotion.countUsedToday.value_or(0) >= *promotion.maxUseDaily)
        return validationFailure(kValidationMaxDailyUse, Code::r10206MaxDailyUseReached);
    const double minimum = PromotionExt::minimumOrderValue(promotion);
    if (grandTotal < minimum) {
        const QString missing = NumberFormatUtils::format(minimum - grandTotal);
        return validationFailure(kValidationOrderValue, Code::r10207OrderValueNotEnough,
                                 Texts::message(kValidationOrderValueShortfall, {{"amount", missing}}),
                                 true);
    }
    const double count = countedQuantity(lines);
    if (!PromotionExt::validateNumberItems(promotion, count)) {
        const double shortfall = promotion.minimumQuantity.value_or(1) - count;
        return validationFailure(
            kValidationItemQuantity, Code::r10208InvalidItemQuantity,
            Texts::message(kValidationItemShortfall, {{"quantity", DoubleText::shortest(shortfall)}}),
            true);
    }
    ValidPromotionResult valid;
    if (PromotionExt::isSpcb(promotion)) {
        const auto seconds = PromotionExt::validateTimeSlots(promotion, context.money.now);
        if (!seconds) return validationFailure(kValidationTimeSlot, Code::r10209InvalidTimeSlot);
        valid.secondsToStart = seconds->first;
        valid.secondsToEnd = seconds->second;
    }
    return valid;
}

bool PromotionHelper::canUseItemForPromotion(const PromotionEngineContext& context,
                                             const Promotions& applied, const OrderItem& line,
                                             const Promotion& promotion) {
    if (!OrderItemAttributeExt::isValid(line) || isGiftLine(line))
        return false;
    if (!isSamePriceLine(line)) return true;
    const std::int64_t linePromotionId = marksOf(line).promotionId.value_or(0);
    const std::int64_t lineType = marksOf(line).type.value_or(0);
    if (linePromotionId == 0 || lineType == 0) return false;
    std::optional<Promotion> owner;
    for (const Promotion& entry : applied) {
        if (entry.promotionId == linePromotionId) {
            owner = entry;
            break;
        }
    }
    if (!owner) owner = context.promotions.loadPromotionById(linePromotionId);
    if (!owner) return false;
    if (owner->promotionType != 10 && owner->promotionType != 8) return false;
    if (owner->promotionType != lineType) return false;
    return PromotionExt::isSameApplyInstanceAs(*owner, promotion) ||
           PromotionExt::canCoexistWith(promotion, {*owner});
}

ValidItemResult PromotionHelper::validPromotionItem(const PromotionEngineContext& context,
                                                    const Promotion& promotion, const Order& order,
                                                    const Promotions& applied) {
    const std::vector<OrderItem>& source = order.orderItems.items();
    const std::vector<bool> usable = validationUsable(context, applied, source, promotion);
    // Largest quantities first, grouped by product in the order of each group's first line.
    std::vector<std::size_t> sorted(source.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
        return source[a].number > source[b].number;
    });
    std::vector<std::int64_t> groupOrder;
    std::map<std::int64_t, std::vector<std::size_t>> groups;
    for (std::size_t index : sorted) {
        auto& group = groups[source[index].productId];
        if (group.empty()) groupOrder.push_back(source[index].productId);
        group.push_back(index);
    }

    const std::vector<Rule> rules = rulesOf(promotion);
    const double minimum = PromotionExt::minimumOrderValue(promotion);
    const double maxGift = promotion.maxNumberGift.value_or(0);
    // A food entry's own quantity condition, over the usable lines in its units.
    const auto entryMet = [&](const Rule& rule, const FoodPromotionDto& food,
                              const OrderItem& current) {
        if (food.amount.value_or(0) <= 1) return true;
        double sum = 0;
        for (std::size_t i = 0; i < source.size(); ++i) {
            if (!usable[i] || !unitListed(food, source[i].unitId)) continue;
            const bool named = rule.byCategory()
                                   ? food.foodId && source[i].orderProductCategoryId == food.foodId
                                   : source[i].productId == current.productId;
            if (named) sum += source[i].number;
        }
        return sum >= *food.amount;
    };

    ValidItemResult result;
    double sum = 0;
    double cap = 0;
    for (std::int64_t productId : groupOrder) {
        for (std::size_t index : groups[productId]) {
            if (!usable[index]) continue;
            const OrderItem& line = source[index];
            for (const Rule& rule : rules) {
                const bool matches =
                    std::any_of(rule.foods.begin(), rule.foods.end(),
                                [&](const FoodPromotionDto& f) { return foodMatchesLine(rule, f, line); });
                if (!matches) continue;
                sum += line.number;
                const double amount = rule.amount();
                cap = amount > 1 ? std::trunc(sum / amount) : sum;
                if (maxGift > 0 && maxGift < cap) cap = maxGift;
                const bool anyEntryMet =
                    std::any_of(rule.foods.begin(), rule.foods.end(),
                                [&](const FoodPromotionDto& f) { return entryMet(rule, f, line); });
                if (sum >= amount && double(result.items.size()) < cap && anyEntryMet &&
                    order.total >= minimum)
                    result.items.push_back(line.orderProductLocalId);
            }
        }
    }
    result.maxNumberItemApply = cap;
    return result;
}

ValidItemFreeResult PromotionHelper::validPromotionItemFree(const PromotionEngineContext& context,
                                                            const Promotion& promotion,
                                                            const Order& order,
                                                            const Promotions& applied) {
    const std::vector<OrderItem>& lines = order.orderItems.items();
    const std::vector<bool> usable = validationUsable(context, applied, lines, promotion);
    const std::vector<Rule> rules = rulesOf(promotion);
    const bool valueReached = order.total >= PromotionExt::minimumOrderValue(promotion);
    double allQuantity = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (usable[i]) allQuantity += lines[i].number;
    }
    // Each bought unit counts once towards the condition, however many lines of the same
    // product the order holds.
    double total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!usable[i]) continue;
        bool counted = false;
        for (const Rule& rule : rules) {
            const double need = rule.detail->amount.value_or(0);
            if (rule.detail->isAll == 1) {
                if (allQuantity >= need && valueReached) return {true, true};
                continue;
            }
            const bool matches =
                std::any_of(rule.foods.begin(), rule.foods.end(), [&](const FoodPromotionDto& f) {
                    return foodMatchesLine(rule, f, lines[i]);
                });
            if (!matches) continue;
            if (!counted) {
                total += lines[i].number;
                counted = true;
            }
            if (total >= need && valueReached) return {true, true};
        }
    }
    return {false, total > 0};
}

double PromotionHelper::calculateTotalGiftItems(const PromotionEngineContext& context,
                                                const Promotion& promotion, const Order& order,
                                                const Promotions& applied) {
    const double limit = promotion.maxNumberGift.value_or(1);
    if (promotion.promotionSubtype2 == 0) return limit;
    if (order.total < PromotionExt::minimumOrderValue(promotion)) return 0;
    const std::vector<OrderItem>& lines = order.orderItems.items();
    const std::vector<bool> usable = validationUsable(context, applied, lines, promotion);
    const std::vector<Rule> rules = rulesOf(promotion);
    // A rule needing no units gives no gifts: there is nothing to divide by.
    const auto per = [](double quantity, double need) {
        return need > 0 ? std::trunc(quantity / need) : 0.0;
    };
    for (const Rule& rule : rules) {
        if (rule.detail->isAll != 1) continue;
        double all = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (usable[i]) all += lines[i].number;
        }
        return std::min(per(all, rule.detail->amount.value_or(0)), limit);
    }
    double sum = 0;
    double count = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!usable[i]) continue;
        for (const Rule& rule : rules) {
            const bool matches =
                std::any_of(rule.foods.begin(), rule.foods.end(), [&](const FoodPromotionDto& f) {
                    return foodMatchesLine(rule, f, lines[i]);
                });
            if (!matches) continue;
            sum += lines[i].number;
            count = per(sum, rule.detail->amount.value_or(0));
            break;
        }
    }
    return std::min(count, limit);
}

bool PromotionHelper::hasAppliedPromotion(const Promotions& applied, const Promotion& promotion) {
    return std::any_of(applied.begin(), applied.end(), [&](const Promotion& entry) {
        return PromotionExt::isSameApplyInstanceAs(entry, promotion);
    });
}

void PromotionHelper::addAppliedPromotion(Promotions& applied, const Promotion& promotion) {
    if (!hasAppliedPromotion(applied, promotion)) applied.push_back(promotion.clone());
}

void PromotionHelper::removeAppliedPromotion(Promotions& applied, const Promotion& promotion) {
    const QString key = PromotionExt::applyInstanceKey(promotion);
    std::erase_if(applied,
                  [&](const Promotion& entry) { return PromotionExt::applyInstanceKey(entry) == key; });
}

bool PromotionHelper::dischargeMatchesPromotion(const DischargeDto& entry,
                                                const Promotion& promotion) {
    if (!entry.promotionId || entry.promotionId != promotion.promotionId) return false;
    if (!PromotionExt::isPromotionCodeApply(promotion)) return true;
    return entry.promotionCode == promotion.promotionCode;
}

std::optional<double> PromotionHelper::promotionMaxPriceBeforeTax(
    const PromotionEngineContext& context, const Order& order, double cap) {
    if (!(cap > 0)) return std::nullopt;
    if (context.money.shopOptions.typeTaxCalculation == 2)
        return OrderUtils::adjustmentAfterTaxToBeforeTax(order, context.money, cap);
    return cap;
}
