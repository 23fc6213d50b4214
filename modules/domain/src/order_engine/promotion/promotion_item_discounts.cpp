#include <algorithm>
#include <cmath>
#include <limits>

#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order_item_attributes.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/money_rounding.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "promotion_support.h"

using namespace PromotionSupport;

namespace {

constexpr std::int64_t kItemDiscountComboType = 5;
constexpr std::int64_t kItemDiscountServicePackType = 3;

// One unit's value with and without its toppings.
struct ItemDiscountUnit {
    double withToppings = 0;
    double toppings = 0;
    double base() const { return withToppings - toppings; }
};

ItemDiscountUnit itemDiscountUnit(const OrderItem& line) {
    const double toppings = OrderItemAttributeExt::grandTotalTopping(line);
    return {line.price + toppings, toppings};
}

struct ItemDiscountAmount {
    double amount = 0;
    double percent = 0;
};

// No discount takes more than the unit is worth: a larger fixed value or a percentage above 100
// would make the line negative.
ItemDiscountAmount itemDiscountBounded(ItemDiscountAmount value, const ItemDiscountUnit& unit) {
    const double ceiling = std::max(0.0, unit.withToppings);
    if (value.amount > ceiling) value.amount = ceiling;
    if (value.amount < 0) value.amount = 0;
    value.percent = std::clamp(value.percent, 0.0, 100.0);
    return value;
}

bool itemDiscountWithSubtypeRules(const Promotion& promotion) {
    return promotion.promotionSubtype == 2 || promotion.promotionSubtype == 3 ||
           promotion.promotionSubtype2 == 2 || promotion.promotionSubtype2 == 3;
}

// The line's discount from the promotion's own value.
ItemDiscountAmount itemDiscountForLine(const OrderItem& line, const Promotion& promotion,
                                       bool withSubType) {
    const double v = PromotionExt::value(promotion);
    const double cap = promotion.promotionMaxPrice.value_or(0);
    const bool percentKind =
        withSubType ? promotion.promotionSubtype == 2 : promotion.promotionSubtype == 0;
    const ItemDiscountUnit unit = itemDiscountUnit(line);
    ItemDiscountAmount result;
    if (promotion.promotionSubtype2 == 2) {
        result = {promotion.toppingFlg == 1 ? unit.withToppings : unit.base(), 100};
    } else {
        if (promotion.toppingFlg == 1) {
            result.amount = percentKind ? unit.withToppings * v / 100 : v;
        } else {
            result.amount = percentKind ? unit.base() * v / 100 : std::min(v, unit.base());
        }
        result.percent = percentKind ? v : 0;
        if (cap > 0 && cap < result.amount) result = {cap, 0};
    }
    return itemDiscountBounded(result, unit);
}

// The discount of one unit split off by the cheapest-units form; no cap applies here.
ItemDiscountAmount itemDiscountForUnit(const OrderItem& line, const Promotion& promotion) {
    const ItemDiscountUnit unit = itemDiscountUnit(line);
    ItemDiscountAmount result;
    if (promotion.promotionSubtype2 == 2) {
        if (promotion.toppingFlg == 1) {
            result = {unit.withToppings, 100};
        } else {
            result.amount = unit.base();
            result.percent = result.amount > 0 ? 100 : 0;
        }
        return itemDiscountBounded(result, unit);
    }
    const double v = PromotionExt::value(promotion);
    const bool percentKind = promotion.promotionSubtype == 2;
    if (promotion.toppingFlg == 1) {
        result.amount = percentKind ? unit.withToppings * v / 100 : v;
        result.percent = percentKind ? v
                         : unit.withToppings != 0 ? v / unit.withToppings * 100
                                                  : 0;
    } else {
        result.amount = percentKind ? v * unit.base() / 100 : std::min(v, unit.base());
        result.percent = result.amount > 0 && unit.base() != 0 ? result.amount / unit.base() * 100
                                                                : 0;
    }
    return itemDiscountBounded(result, unit);
}

void itemDiscountWrite(const PromotionEngineContext& context, OrderItem& line,
                       const ItemDiscountAmount& discount) {
    line.discountPercent = discount.percent;
    line.discountPrice = rounded(context, discount.amount);
}

void itemDiscountDropPrevious(PromotionHelper::Promotions& applied, const Promotion& promotion,
                              std::optional<std::int64_t> previousId) {
    if (!previousId || *previousId == 0) return;
    if (PromotionExt::isPromotionCodeApply(promotion) && *previousId == idOf(promotion)) return;
    std::erase_if(applied, [&](const Promotion& p) { return p.promotionId == previousId; });
}

// A line of toppings the promotion may count: a plain parent line with options.
bool itemDiscountToppingLine(const OrderItem& line) {
    if (OrderItemAttributeExt::isInvalidStatus(line) || !OrderItemAttributeExt::isParent(line))
        return false;
    if (isGiftLine(line) || isSamePriceLine(line))
        return false;
    if (line.options.empty()) return false;
    return line.productType != kItemDiscountComboType &&
           line.productType != kItemDiscountServicePackType;
}

struct ItemDiscountToppingTarget {
    double count = 0;
    double money = 0;
    double matched = 0;
};

ItemDiscountToppingTarget itemDiscountToppingTarget(const Rule& rule, const Promotion& promotion,
                                                    const Order& order) {
    const double need = rule.amount();
    if (need <= 0) return {};
    std::vector<std::pair<double, double>> pairs;
    double matched = 0;
    for (const OrderItem& line : order.orderItems) {
        if (!itemDiscountToppingLine(line)) continue;
        for (const ProductOptionItem& option : line.options) {
            if (rule.byCategory()) continue;
            const bool named =
                std::any_of(rule.foods.begin(), rule.foods.end(), [&](const FoodPromotionDto& f) {
                    return f.foodId == option.productId && unitListed(f, option.unitId);
                });
            if (!named) continue;
            const double quantity = option.quantity * line.number;
            pairs.emplace_back(quantity, option.price);
            matched += quantity;
        }
    }
    double cap = need > 1 ? std::trunc(matched / need) : matched;
    const double maxGift = promotion.maxNumberGift.value_or(0);
    if (maxGift > 0 && maxGift < cap) cap = maxGift;
    const double count = std::min(matched, cap);
    double open = count;
    double money = 0;
    for (const auto& [quantity, price] : pairs) {
        if (open <= 0) break;
        const double taken = std::min(quantity, open);
        money += taken * price;
        open -= taken;
    }
    return {count, money, matched};
}

void itemDiscountWithoutSubtype(const PromotionEngineContext& context,
                                PromotionHelper::Promotions& applied, Order& order,
                                const Promotion& promotion, const DiscountItemTargetResult& target) {
    if (target.found) {
        PromotionHelper::applyDiscountItemAsOrderDiscount(context, applied, order, promotion,
                                                          target.amount);
        return;
    }
    const double allowed = target.validItems.maxNumberItemApply;
    double covered = 0;
    for (const QString& id : target.validItems.items) {
        OrderItem* line = findLine(order, id);
        if (!line) continue;
        const double noted = line->discountPrice;
        const std::optional<std::int64_t> notedId = line->discountId;
        const double open = allowed - covered;
        if (open <= 0) break;
        const ItemDiscountAmount discount = itemDiscountForLine(*line, promotion, false);
        if (noted > discount.amount) {
            PromotionHelper::removeAppliedPromotion(applied, promotion);
            break;
        }
        if (line->number > open) {
            // The units beyond the allowance keep the line's old state on a line of their own.
            OrderItem rest = splitCopy(context, *line, line->number - open);
            line->number = open;
            itemDiscountWrite(context, *line, discount);
            const QString kept = line->orderProductLocalId;
            order.orderItems.edit().push_back(std::move(rest));
            line = findLine(order, kept);
        } else {
            itemDiscountWrite(context, *line, discount);
        }
        if (!PromotionExt::isPromotionCodeApply(promotion) || notedId != idOf(promotion)) {
            if (notedId && *notedId != 0)
                std::erase_if(applied, [&](const Promotion& p) { return p.promotionId == notedId; });
        }
        markItemDiscount(*line, promotion);
        PromotionHelper::addAppliedPromotion(applied, promotion);
        covered += line->number;
    }
}

// The first lines whose product a rule line names, up to `maxNumberGift` units, each at the rule
// line's own value.
void itemDiscountFirstNamed(const PromotionEngineContext& context,
                            PromotionHelper::Promotions& applied, Order& order,
                            const Promotion& promotion) {
    const double limit = promotion.maxNumberGift.value_or(0);
    const double cap = promotion.promotionMaxPrice.value_or(0);
    double covered = 0;
    for (std::size_t index = 0; covered < limit && index < order.orderItems.size(); ++index) {
        const OrderItem& current = order.orderItems[index];
        // Cancelled, gift and child lines are no purchase: counting them would use up the
        // allowance without discounting anything the guest pays for.
        if (!PromotionHelper::canUseItemForPromotion(context, applied, current, promotion))
            continue;
        const PromotionDetail* rule = nullptr;
        for (const auto& detail : promotion.promotionDetail) {
            if (detail && detail->foodId == current.productId) {
                rule = detail.get();
                break;
            }
        }
        if (!rule) continue;
        const ItemDiscountUnit unit = itemDiscountUnit(current);
        const double v = rule->discountValue.value_or(0);
        const bool percentType = rule->discountType.value_or(0) == 0;
        ItemDiscountAmount discount;
        if (promotion.toppingFlg == 1) {
            discount = percentType ? ItemDiscountAmount{unit.withToppings * v / 100, v}
                                   : ItemDiscountAmount{v, 0};
        } else if (percentType) {
            discount.amount = v * unit.base() / 100;
            discount.percent = unit.base() != 0 ? discount.amount / unit.base() * 100 : 0;
        } else {
            discount = {std::min(v, unit.base()), 0};
        }
        if (cap > 0 && cap < discount.amount) discount = {cap, 0};
        discount = itemDiscountBounded(discount, unit);
        if (current.discountPrice > discount.amount) continue;
        const double open = limit - covered;
        if (current.number > open) {
            OrderItem rest = splitCopy(context, current, current.number - open);
            order.orderItems.edit()[index].number = open;
            order.orderItems.edit().push_back(std::move(rest));
        }
        OrderItem& line = order.orderItems.edit()[index];
        line.discountPrice = rounded(context, discount.amount);
        line.discountPercent = discount.percent;
        markItemDiscount(line, promotion);
        PromotionHelper::addAppliedPromotion(applied, promotion);
        covered += line.number;
    }
}

// Splits one unit off the line with the promotion's discount; false (and no change) when the
// line already carries a larger one.
bool itemDiscountSplitUnit(const PromotionEngineContext& context, const QString& lineId,
                           const Promotion& promotion, Order& order,
                           PromotionHelper::Promotions& applied) {
    OrderItem* line = findLine(order, lineId);
    const ItemDiscountAmount discount = itemDiscountForUnit(*line, promotion);
    if (discount.amount < line->discountPrice) return false;
    OrderItem unit = splitCopy(context, *line, 1);
    line->number -= 1;
    unit.grandTotal = 0;
    unit.discountPercent = discount.percent;
    unit.discountPrice = rounded(context, discount.amount);
    markItemDiscount(unit, promotion);
    order.orderItems.edit().push_back(std::move(unit));
    PromotionHelper::addAppliedPromotion(applied, promotion);
    return true;
}

// The cheapest units of the matching lines.
void itemDiscountCheapest(const PromotionEngineContext& context,
                          PromotionHelper::Promotions& applied, Order& order,
                          const Promotion& promotion) {
    const std::vector<Rule> rules = rulesOf(promotion);
    std::vector<const OrderItem*> matches;
    double sum = 0;
    for (const OrderItem& line : order.orderItems) {
        if (!PromotionHelper::canUseItemForPromotion(context, applied, line, promotion)) continue;
        const bool matched = std::any_of(rules.begin(), rules.end(), [&](const Rule& rule) {
            if (!rule.byCategory()) return true;
            return std::any_of(rule.foods.begin(), rule.foods.end(), [&](const FoodPromotionDto& f) {
                return f.foodId && line.orderProductCategoryId == f.foodId &&
                       unitListed(f, line.unitId);
            });
        });
        if (!matched) continue;
        matches.push_back(&line);
        sum += line.number;
    }
    const double minimum = promotion.minimumQuantity.value_or(1);
    if (sum < minimum || matches.empty()) return;
    const double units =
        promotion.reachAmountFlg == 1 && minimum > 0 ? std::trunc(sum / minimum) : 1;

    const bool withToppings = PromotionExt::conditionsProductLowestIncludeToppings(promotion);
    const auto unitValue = [&](const OrderItem& line) {
        const double toppings = line.productType == kItemDiscountComboType
                                    ? 0
                                    : OrderItemAttributeExt::grandTotalTopping(line);
        const double total = withToppings ? line.grandTotal : line.grandTotal - toppings;
        return line.number != 0 ? total / line.number : 0;
    };
    std::stable_sort(matches.begin(), matches.end(), [&](const OrderItem* a, const OrderItem* b) {
        const double va = unitValue(*a);
        const double vb = unitValue(*b);
        if (va != vb) return va < vb;
        return a->number < b->number;
    });
    std::vector<QString> candidates;
    for (const OrderItem* line : matches) candidates.push_back(line->orderProductLocalId);

    double covered = 0;
    std::size_t head = 0;
    while (covered < units && head < candidates.size()) {
        const QString id = candidates[head];
        OrderItem* line = findLine(order, id);
        if (!line) {
            ++head;
            continue;
        }
        if (line->number > units - covered && line->number > 1) {
            // A line that refuses the split keeps its own discount and its own marks: marking it
            // would hand its discount to this promotion.
            if (!itemDiscountSplitUnit(context, id, promotion, order, applied)) {
                PromotionHelper::removeAppliedPromotion(applied, promotion);
                break;
            }
            covered += 1;
            continue;  // the same line stays at the head
        }
        ++head;
        const std::optional<std::int64_t> notedId = line->discountId;
        const ItemDiscountAmount discount = itemDiscountForLine(*line, promotion, true);
        if (line->discountPrice > discount.amount) {
            PromotionHelper::removeAppliedPromotion(applied, promotion);
            break;
        }
        itemDiscountWrite(context, *line, discount);
        itemDiscountDropPrevious(applied, promotion, notedId);
        covered += line->number;
        markItemDiscount(*line, promotion);
        PromotionHelper::addAppliedPromotion(applied, promotion);
    }
}

// The option group of the first option a rule line names in a reached quantity; empty when none.
std::optional<QString> itemDiscountToppingGroup(const std::vector<Rule>& rules,
                                                const OrderItem& line) {
    const std::vector<ProductOptionItem>& options = line.options.items();
    for (const ProductOptionItem& option : options) {
        for (const Rule& rule : rules) {
            for (const FoodPromotionDto& food : rule.foods) {
                if (food.foodId != option.productId || !unitListed(food, option.unitId)) continue;
                double quantity = 0;
                for (const ProductOptionItem& other : options) {
                    if (other.productId == option.productId && unitListed(food, other.unitId))
                        quantity += other.quantity;
                }
                if (food.amount.value_or(0) <= quantity) return option.groupId.value_or(QString());
            }
        }
    }
    return std::nullopt;
}

}  // namespace

DiscountItemTargetResult PromotionHelper::resolveDiscountItemTarget(
    const PromotionEngineContext& context, const Promotion& promotion, const Order& order,
    const Promotions& applied) {
    DiscountItemTargetResult result;
    result.validItems = validPromotionItem(context, promotion, order, applied);
    double targetValue = 0;
    double targetCount = 0;
    if (result.validItems.items.empty() &&
        PromotionExt::promotionTypeEnum(promotion) == PromotionTypeEnum::discountItem &&
        !itemDiscountWithSubtypeRules(promotion) &&
        order.total >= PromotionExt::minimumOrderValue(promotion)) {
        for (const Rule& rule : rulesOf(promotion)) {
            const ItemDiscountToppingTarget target = itemDiscountToppingTarget(rule, promotion, order);
            if (target.matched >= rule.amount() && target.money > 0) {
                targetValue += target.money;
                targetCount += target.count;
            }
        }
    }
    if (targetValue > 0 && targetCount > 0) {
        const double v = PromotionExt::value(promotion);
        double amount = 0;
        if (promotion.promotionSubtype == 0)
            amount = targetValue * v / 100;
        else if (promotion.promotionSubtype == 1)
            amount = std::min(v * targetCount, targetValue);
        const double cap = promotion.promotionMaxPrice.value_or(0);
        if (cap > 0 && cap < amount) amount = cap;
        if (amount > 0) {
            result.found = true;
            result.amount = amount;
        }
    }
    return result;
}

void PromotionHelper::applyDiscountItem(const PromotionEngineContext& context, Promotions& applied,
                                        Order& order, const Promotion& promotion) {
    if (!itemDiscountWithSubtypeRules(promotion)) {
        const DiscountItemTargetResult target =
            resolveDiscountItemTarget(context, promotion, order, applied);
        itemDiscountWithoutSubtype(context, applied, order, promotion, target);
    } else if (promotion.promotionSubtype2 == 3) {
        itemDiscountFirstNamed(context, applied, order, promotion);
    } else {
        itemDiscountCheapest(context, applied, order, promotion);
    }
}

void PromotionHelper::applyDiscountItemAsOrderDiscount(const PromotionEngineContext& context,
                                                       Promotions& applied, Order& order,
                                                       const Promotion& promotion, double amount) {
    if (!(amount > 0)) {
        removeAppliedPromotion(applied, promotion);
        return;
    }
    QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraDiscounts(order);
    entries.removeIf([&](const DischargeDto& e) { return dischargeMatchesPromotion(e, promotion); });
    DischargeDto entry = promotionEntry(context, order, promotion, 2);
    entry.isPercent = false;
    entry.percent = 0;
    entry.price = rounded(context, amount);
    entry.priceBeforeTax = entry.price;
    entries.push_back(entry);
    OrderExtraDiscountSurchargeExt::setExtraDiscounts(order, entries);
    addAppliedPromotion(applied, promotion);
}

void PromotionHelper::applyDiscountTopping(const PromotionEngineContext& context,
                                           Promotions& applied, Order& order,
                                           const Promotion& promotion) {
    const std::vector<Rule> rules = rulesOf(promotion);
    std::vector<QString> candidates;
    for (const OrderItem& line : order.orderItems) {
        if (line.options.empty()) continue;
        if (!canUseItemForPromotion(context, applied, line, promotion)) continue;
        const std::optional<QString> group = itemDiscountToppingGroup(rules, line);
        if (group && !group->isEmpty()) candidates.push_back(line.orderProductLocalId);
    }
    if (candidates.empty() || validQuantity(order.orderItems.items()) < 2) {
        removeAppliedPromotion(applied, promotion);
        return;
    }
    const double cap = promotion.promotionMaxPrice.value_or(0);
    double covered = 0;
    for (const QString& id : candidates) {
        if (covered >= 1) break;
        OrderItem* line = findLine(order, id);
        if (!line) continue;
        // The promotion's value, within its cap and never more than the unit is worth.
        double amount = std::max(0.0, PromotionExt::value(promotion));
        if (cap > 0 && cap < amount) amount = cap;
        amount = std::min(amount, std::max(0.0, itemDiscountUnit(*line).withToppings));
        amount = rounded(context, amount);
        if (line->number > 1 - covered && line->number > 1) {
            // Only the split-off unit carries the discount and its marks; the remainder stays
            // as it was.
            OrderItem unit = splitCopy(context, *line, 1);
            line->number -= 1;
            unit.discountPrice = amount;
            unit.discountPercent = 0;
            unit.discountId = idOf(promotion);
            unit.discountReason = PromotionExt::baseName(promotion);
            mergeExtra(unit, toppingDiscountKeys(promotion));
            order.orderItems.edit().push_back(std::move(unit));
            covered += 1;
        } else {
            line->discountPrice = amount;
            line->discountPercent = 0;
            line->discountId = idOf(promotion);
            line->discountReason = PromotionExt::baseName(promotion);
            mergeExtra(*line, toppingDiscountKeys(promotion));
            covered += line->number;
        }
        addAppliedPromotion(applied, promotion);
    }
}
