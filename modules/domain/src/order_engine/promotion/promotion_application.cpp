#include <algorithm>
#include <set>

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

using Promotions = PromotionHelper::Promotions;

std::int64_t applicationTypeId(const Promotion& promotion) {
    const std::optional<PromotionTypeEnum> kind = PromotionExt::promotionTypeEnum(promotion);
    return kind ? std::int64_t(enumId(*kind)) : -1;
}

// In force: the same code instance, or a listed promotion without code of the same id.
bool applicationInForce(const Promotions& applied, const Promotion& promotion) {
    const bool byCode = PromotionExt::isPromotionCodeApply(promotion);
    return std::any_of(applied.begin(), applied.end(), [&](const Promotion& entry) {
        if (byCode) return PromotionExt::isSameApplyInstanceAs(entry, promotion);
        return !PromotionExt::isPromotionCodeApply(entry) &&
               entry.promotionId == promotion.promotionId;
    });
}

enum class ApplicationGroup { itemLevel, billLevel, gift, timeWindow, none };

bool applicationIn(const Promotion& promotion, std::initializer_list<PromotionTypeEnum> kinds) {
    const std::optional<PromotionTypeEnum> kind = PromotionExt::promotionTypeEnum(promotion);
    return kind && std::find(kinds.begin(), kinds.end(), *kind) != kinds.end();
}

struct ApplicationRun {
    const PromotionEngineContext& context;
    std::optional<std::int64_t> customerId;
    std::optional<std::int64_t> customerGroupId;
    Order work;
    Promotions applied;

    ValidPromotionResult validate(const Promotion& promotion, ValidatePromotionOptions options = {}) {
        return validateOnOrder(context, applied, customerId, customerGroupId, work, promotion,
                               options);
    }

    std::vector<OrderItem> remove(const Promotion& promotion,
                                  std::optional<OrderRemoveSystemCode> code, bool withApplied = true) {
        RemovePromotionResult result = PromotionHelper::removePromotionByType(
            context, work, applicationTypeId(promotion), idOf(promotion), promotion,
            withApplied ? applied : Promotions{}, code);
        work = std::move(result.order);
        if (withApplied) applied = std::move(result.appliedPromotions);
        return std::move(result.removedItems);
    }

    void recalculateWork() { work = recalculate(work, context.money); }

    // The application step of the promotion's kind; kinds without one change nothing.
    void applyByKind(const Promotion& promotion) {
        using T = PromotionTypeEnum;
        switch (PromotionExt::promotionTypeEnum(promotion).value_or(T::manual)) {
        case T::discountItem:
            PromotionHelper::applyDiscountItem(context, applied, work, promotion);
            break;
        case T::discountTopping:
            PromotionHelper::applyDiscountTopping(context, applied, work, promotion);
            break;
        case T::surchargeItem:
            PromotionHelper::applySurchargeItem(context, applied, work, promotion);
            break;
        case T::discountBill:
            PromotionHelper::applyDiscountBill(context, applied, work, promotion);
            break;
        case T::surchargeBill:
            PromotionHelper::applySurchargeBill(context, applied, work, promotion);
            break;
        default:
            break;
        }
    }
};

// Whether a promotion in force no longer has anything to work on.
bool applicationLostTarget(ApplicationRun& run, const Promotion& promotion) {
    const std::int64_t type = promotion.promotionType.value_or(-1);
    if (type == 0) {
        const ValidItemFreeResult free =
            PromotionHelper::validPromotionItemFree(run.context, promotion, run.work, run.applied);
        double given = 0;
        for (const OrderItem& line : run.work.orderItems) {
            if (OrderItemAttributeExt::isValid(line) && line.discountId == promotion.promotionId)
                given += line.number;
        }
        return !free.canAddGift || given == 0 ||
               PromotionHelper::calculateTotalGiftItems(run.context, promotion, run.work,
                                                        run.applied) < given;
    }
    const DiscountItemTargetResult target =
        PromotionHelper::resolveDiscountItemTarget(run.context, promotion, run.work, run.applied);
    return target.validItems.items.empty() && !target.found;
}

bool applicationNeedsTargetCheck(const Promotion& promotion) {
    if (promotion.promotionDetail.empty()) return false;
    const std::int64_t type = promotion.promotionType.value_or(-1);
    const std::int64_t subtype = promotion.promotionSubtype.value_or(-1);
    return (type == 0 && promotion.promotionSubtype2 == 1) ||
           (type == 2 && subtype != 2 && subtype != 3) || type == 4 || type == 11;
}

}  // namespace

Promotions PromotionHelper::loadAllPromotionsWithAppliedFallback(
    const PromotionEngineContext& context, const Promotions& applied) {
    Promotions loaded = context.promotions.loadAllPromotions(false);
    std::set<QString> appendedKeys;
    std::set<std::int64_t> presentIds;
    for (const Promotion& promotion : loaded) {
        if (!PromotionExt::isPromotionCodeApply(promotion) && promotion.promotionId)
            presentIds.insert(*promotion.promotionId);
    }
    for (const Promotion& promotion : applied) {
        if (!promotion.promotionId) continue;
        if (PromotionExt::isPromotionCodeApply(promotion)) {
            const QString key = PromotionExt::applyInstanceKey(promotion);
            const auto same = std::find_if(loaded.begin(), loaded.end(), [&](const Promotion& p) {
                return PromotionExt::applyInstanceKey(p) == key;
            });
            if (same != loaded.end()) {
                *same = promotion.clone();
            } else if (appendedKeys.insert(key).second) {
                loaded.push_back(promotion.clone());
            }
        } else if (presentIds.insert(*promotion.promotionId).second) {
            loaded.push_back(promotion.clone());
        }
    }
    return loaded;
}

ApplyPromotionResult PromotionHelper::autoApplyPromotionToOrder(
    const PromotionEngineContext& context, const Promotions& applied,
    std::optional<std::int64_t> customerId, std::optional<std::int64_t> customerGroupId,
    const std::unordered_set<std::int64_t>& offAutoIds, const Order& order) {
    ApplicationRun run{context, customerId, customerGroupId, recalculate(order.clone(), context.money),
                       {}};
    for (const Promotion& promotion : applied) run.applied.push_back(promotion.clone());

    // Same-price and combo promotions stay in force exactly while their lines are on the order.
    std::vector<std::int64_t> detailIds;
    for (const OrderItem& line : run.work.orderItems) {
        if (line.promotionDetailId && *line.promotionDetailId != 0 &&
            std::find(detailIds.begin(), detailIds.end(), *line.promotionDetailId) == detailIds.end())
            detailIds.push_back(*line.promotionDetailId);
    }
    const auto listedDetail = [&](const std::optional<std::int64_t>& id) {
        return id && std::find(detailIds.begin(), detailIds.end(), *id) != detailIds.end();
    };
    std::erase_if(run.applied, [&](const Promotion& p) {
        return PromotionExt::isSpcb(p) && !listedDetail(p.promotionId);
    });
    Promotions loaded = loadAllPromotionsWithAppliedFallback(context, applied);
    for (std::int64_t id : detailIds) {
        const bool present = std::any_of(run.applied.begin(), run.applied.end(),
                                         [&](const Promotion& p) { return p.promotionId == id; });
        if (present) continue;
        const auto owner = std::find_if(loaded.begin(), loaded.end(), [&](const Promotion& p) {
            return p.promotionId == id && PromotionExt::isSpcb(p);
        });
        if (owner != loaded.end()) run.applied.push_back(owner->clone());
    }
    for (Promotion& promotion : loaded) {
        if (applicationInForce(run.applied, promotion)) promotion.autoApplyFlag = 1;
    }

    if (run.work.orderItems.empty()) {
        const Promotions inForce = run.applied;
        for (const Promotion& promotion : inForce)
            run.remove(promotion, OrderRemoveSystemCode::r101EmptyOrder, false);
        run.applied.clear();
        Promotions windows =
            timeWindowOffers(context, loaded, {}, customerId, customerGroupId, run.work);
        return {recalculate(run.work, context.money), {}, {}, std::move(windows), {}};
    }

    // What no longer holds leaves, with the reason of the failed check.
    std::set<QString> dropped;
    const Promotions before = run.applied;
    for (const Promotion& promotion : before) {
        const ValidPromotionResult valid = run.validate(promotion);
        std::optional<OrderRemoveSystemCode> code;
        bool drop = false;
        if (!valid.isValid) {
            drop = true;
            code = valid.removeSystemCode.value_or(OrderRemoveSystemCode::r10201NotCombinable);
        } else if (applicationNeedsTargetCheck(promotion)) {
            drop = applicationLostTarget(run, promotion);
        }
        if (!drop) continue;
        run.remove(promotion, code);
        dropped.insert(PromotionExt::applyInstanceKey(promotion));
    }
    if (!dropped.empty()) {
        std::erase_if(run.applied, [&](const Promotion& p) {
            return dropped.count(PromotionExt::applyInstanceKey(p)) > 0;
        });
        run.recalculateWork();
    }

    using T = PromotionTypeEnum;
    std::vector<const Promotion*> itemLevel;
    std::vector<const Promotion*> billLevel;
    bool anyGift = false;
    for (const Promotion& promotion : loaded) {
        if (applicationIn(promotion, {T::freeGift, T::discountItem, T::surchargeItem,
                                      T::discountTopping}))
            itemLevel.push_back(&promotion);
        if (applicationIn(promotion, {T::discountBill, T::surchargeBill}))
            billLevel.push_back(&promotion);
        if (applicationIn(promotion, {T::freeGift})) anyGift = true;
    }
    const auto enabled = [&](const Promotion& promotion) {
        return offAutoIds.count(idOf(promotion)) == 0;
    };

    const bool external = run.work.externalAppIdentifyId && *run.work.externalAppIdentifyId != 0;
    if (!external && !itemLevel.empty()) {
        std::set<std::int64_t> itemIds;
        for (const Promotion* promotion : itemLevel) {
            if (promotion->promotionId) itemIds.insert(*promotion->promotionId);
        }
        bool changed = false;
        QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraDiscounts(run.work);
        const qsizetype entryCount = entries.size();
        entries.removeIf([&](const DischargeDto& e) {
            return e.promotionId && itemIds.count(*e.promotionId) > 0;
        });
        if (entries.size() != entryCount) {
            OrderExtraDiscountSurchargeExt::setExtraDiscounts(run.work, entries);
            changed = true;
        }
        for (OrderItem& line : run.work.orderItems.edit()) {
            // Cancelled and returned lines keep what they were sold with.
            if (OrderItemAttributeExt::isInvalidStatus(line)) continue;
            if (isPromotionDiscount(line)) {
                clearLineDiscount(line);
                changed = true;
            }
            if (isPromotionSurcharge(line)) {
                clearLineSurcharge(line);
                changed = true;
            }
        }
        if (changed) run.recalculateWork();

        std::stable_sort(itemLevel.begin(), itemLevel.end(), [](const Promotion* a, const Promotion* b) {
            return PromotionExt::minimumOrderValue(*a) < PromotionExt::minimumOrderValue(*b);
        });
        bool anyPassed = false;
        for (const Promotion* promotion : itemLevel) {
            const bool automatic = promotion->autoApplyFlag == 1 ||
                                   (promotion->mainPromotionId && *promotion->mainPromotionId != 0);
            if (!automatic || !enabled(*promotion) || !run.validate(*promotion).isValid) continue;
            anyPassed = true;
            // A gift is taken by the cashier, not here: the order is unchanged and stays
            // recalculated.
            if (applicationIn(*promotion, {T::freeGift})) continue;
            run.applyByKind(*promotion);
            run.recalculateWork();
        }
        if (anyPassed) run.recalculateWork();
    }

    if (!billLevel.empty()) {
        const double quantity = validQuantity(run.work.orderItems.items());
        const double total = run.work.total;
        const double grandTotal = run.work.grandTotal;
        bool anyApplied = false;
        for (const Promotion* promotion : billLevel) {
            const ValidPromotionResult valid = PromotionHelper::validatePromotion(
                context, run.applied, run.work.channelId.value_or(10), customerId, customerGroupId,
                run.work.orderDate.value_or(QString()), run.work.orderItems.items(), grandTotal,
                *promotion);
            if (!valid.isValid) continue;
            const bool inForce = applicationInForce(run.applied, *promotion);
            const bool byCode = PromotionExt::isPromotionCodeApply(*promotion);
            const double cap = promotion->promotionMaxPrice.value_or(0);
            bool apply = false;
            if (inForce && (byCode || cap > 0)) {
                // A code the cashier entered stands; a promotion switched off does not come back.
                apply = byCode || enabled(*promotion);
            } else if (promotion->autoApplyFlag == 1 && quantity > 0 && enabled(*promotion)) {
                apply = PromotionExt::minimumOrderValue(*promotion) <= total &&
                        (!inForce || cap > 0);
            }
            if (!apply) continue;
            run.applyByKind(*promotion);
            anyApplied = true;
        }
        if (anyApplied) run.recalculateWork();
    }

    Promotions gifts;
    if (anyGift)
        gifts = giftOffers(context, loaded, run.applied, customerId, customerGroupId, run.work);
    Promotions windows =
        timeWindowOffers(context, loaded, run.applied, customerId, customerGroupId, run.work);
    return {recalculate(run.work, context.money), std::move(run.applied), std::move(gifts),
            std::move(windows), {}};
}

ApplyPromotionResult PromotionHelper::applyManualPromotion(
    const PromotionEngineContext& context, const Promotions& applied,
    std::optional<std::int64_t> customerId, std::optional<std::int64_t> customerGroupId,
    const Order& order, const Promotions& selected) {
    const Promotions chosen = dedupeByApplyInstance(selected);
    ApplicationRun run{context, customerId, customerGroupId, order.clone(), {}};
    for (const Promotion& promotion : applied) run.applied.push_back(promotion.clone());

    std::vector<OrderItem> removed;
    const Promotions before = run.applied;
    for (const Promotion& promotion : before) {
        const bool kept = std::any_of(chosen.begin(), chosen.end(), [&](const Promotion& p) {
            return PromotionExt::isSameApplyInstanceAs(p, promotion);
        });
        if (kept) continue;
        for (OrderItem& line : run.remove(promotion, std::nullopt)) removed.push_back(std::move(line));
    }
    for (const Promotion& promotion : chosen) run.applyByKind(promotion);
    // Offers are judged on the order as it now stands.
    run.recalculateWork();

    Promotions fallback = run.applied;
    for (const Promotion& promotion : chosen) fallback.push_back(promotion.clone());
    Promotions loaded = loadAllPromotionsWithAppliedFallback(context, fallback);
    Promotions gifts =
        giftOffers(context, loaded, run.applied, customerId, customerGroupId, run.work);
    Promotions windows =
        timeWindowOffers(context, loaded, run.applied, customerId, customerGroupId, run.work);
    return {std::move(run.work), std::move(run.applied), std::move(gifts), std::move(windows),
            std::move(removed)};
}

Promotions PromotionHelper::dedupeByApplyInstance(const Promotions& promotions) {
    Promotions unique;
    std::set<QString> keys;
    for (const Promotion& promotion : promotions) {
        if (keys.insert(PromotionExt::applyInstanceKey(promotion)).second)
            unique.push_back(promotion.clone());
    }
    return unique;
}
