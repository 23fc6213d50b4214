#include <algorithm>

#include "common/utils/date_time_utils.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order_item_attributes.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_recalculation.h"
#include "domain/order_engine/order_session.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "promotion_support.h"

using namespace PromotionSupport;

namespace {

constexpr std::int64_t kRemovalComboType = 5;
constexpr std::int64_t kRemovalUnsaved = -1;
constexpr std::int64_t kRemovalCancelled = 5;

struct RemovalRun {
    const PromotionEngineContext& context;
    Order& order;
    std::int64_t typeId;
    std::int64_t promotionId;
    const std::optional<Promotion>& promotion;
    QString now;
    std::optional<QString> restoreReason;
    std::optional<OrderRemoveSystemCode> code;
    std::vector<OrderItem> removed;

    bool entryMatches(const DischargeDto& entry) const {
        if (promotion) return PromotionHelper::dischargeMatchesPromotion(entry, *promotion);
        return entry.promotionId == promotionId;
    }

    bool lineMatches(const OrderItem& line) const {
        if (marksOf(line).promotionId != promotion->promotionId) return false;
        if (!PromotionExt::isPromotionCodeApply(*promotion)) return true;
        return marksOf(line).code == promotion->promotionCode;
    }

    void cancel(OrderItem& line) const {
        line.status = kRemovalCancelled;
        line.lastUpdate = now;
        line.orderProductVersionCode += 1;
    }
};

bool removalTouchable(const OrderItem& line) {
    return OrderItemAttributeExt::isValid(line);
}

void removalBill(RemovalRun& run, bool discount) {
    QList<DischargeDto> entries = discount
                                      ? OrderExtraDiscountSurchargeExt::getExtraDiscounts(run.order)
                                      : OrderExtraDiscountSurchargeExt::getExtraSurcharges(run.order);
    if (entries.isEmpty()) return;
    const bool byType = discount && run.typeId == enumId(PromotionTypeEnum::rankTreatmentCard);
    const auto matches = [&](const DischargeDto& entry) {
        return byType ? entry.type == run.typeId : run.entryMatches(entry);
    };
    const auto first = std::find_if(entries.begin(), entries.end(), matches);
    if (first != entries.end()) {
        OrderLoggingService::removeOrderDiscountSurcharge(run.order, run.context.session, *first,
                                                          discount, run.restoreReason, run.code);
    }
    entries.removeIf(matches);
    if (discount) {
        if (entries.isEmpty()) {
            run.order.discountPrice = 0;
            run.order.discountPercent = 0;
            run.order.discountReason = QString();
        }
        OrderExtraDiscountSurchargeExt::setExtraDiscounts(run.order, entries);
    } else {
        if (entries.isEmpty()) {
            run.order.surchargePrice = 0;
            run.order.surchargePercent = 0;
            run.order.surchargeReason = QString();
        }
        OrderExtraDiscountSurchargeExt::setExtraSurcharges(run.order, entries);
    }
}

// Every gift line of the promotion: a promotion that gave two gifts takes both back.
void removalGift(RemovalRun& run) {
    std::vector<OrderItem>& lines = run.order.orderItems.edit();
    std::vector<OrderItem> kept;
    kept.reserve(lines.size());
    for (OrderItem& line : lines) {
        const bool gift = run.promotionId != 0 && line.discountId == run.promotionId &&
                          !OrderItemAttributeExt::isInvalidStatus(line);
        if (gift && line.status == kRemovalUnsaved) {
            run.removed.push_back(std::move(line));
            continue;
        }
        if (gift) run.cancel(line);
        kept.push_back(std::move(line));
    }
    lines = std::move(kept);
}

bool removalComboOfPromotion(const RemovalRun& run, const OrderItem& line) {
    if (line.productType != kRemovalComboType || run.promotionId == 0) return false;
    if (OrderItemAttributeExt::isInvalidStatus(line)) return false;
    return line.promotionDetailId == run.promotionId ||
           marksOf(line).promotionId == run.promotionId;
}

// The combo lines of this promotion with their children; other combos stay.
void removalCombo(RemovalRun& run) {
    std::vector<OrderItem>& lines = run.order.orderItems.edit();
    std::vector<QString> dropped;
    std::vector<QString> cancelled;
    for (const OrderItem& line : lines) {
        if (!removalComboOfPromotion(run, line)) continue;
        (line.status == kRemovalUnsaved ? dropped : cancelled).push_back(line.orderProductLocalId);
    }
    if (dropped.empty() && cancelled.empty()) return;
    const auto listed = [](const std::vector<QString>& ids, const std::optional<QString>& id) {
        return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
    };
    std::vector<OrderItem> kept;
    kept.reserve(lines.size());
    for (OrderItem& line : lines) {
        const bool child = line.status != kRemovalCancelled && line.status != 8;
        if (listed(dropped, line.orderProductLocalId)) {
            run.removed.push_back(std::move(line));
            continue;
        }
        if (child && listed(dropped, line.orderProductParentId)) continue;
        if (listed(cancelled, line.orderProductLocalId) ||
            (child && listed(cancelled, line.orderProductParentId)))
            run.cancel(line);
        kept.push_back(std::move(line));
    }
    lines = std::move(kept);
}

// Clears this promotion's discount or surcharge from the lines. Without the record, the id still
// tells its lines from those of other promotions, which stay in force; only an unknown id clears
// every promotion mark of the kind.
void removalClearLines(RemovalRun& run, bool discount) {
    for (OrderItem& line : run.order.orderItems.edit()) {
        if (!removalTouchable(line)) continue;
        bool matches = false;
        if (run.promotion) {
            matches = run.lineMatches(line);
        } else if (discount) {
            matches = isPromotionDiscount(line) &&
                      (run.promotionId == 0 || line.discountId == run.promotionId);
        } else {
            matches = isPromotionSurcharge(line) &&
                      (run.promotionId == 0 || line.surchargeId == run.promotionId);
        }
        if (!matches) continue;
        if (discount)
            clearLineDiscount(line);
        else
            clearLineSurcharge(line);
    }
}

void removalItemDiscount(RemovalRun& run) {
    removalClearLines(run, true);
    QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraDiscounts(run.order);
    const qsizetype before = entries.size();
    entries.removeIf([&](const DischargeDto& entry) { return run.entryMatches(entry); });
    if (entries.size() != before)
        OrderExtraDiscountSurchargeExt::setExtraDiscounts(run.order, entries);
}

void removalSamePrice(RemovalRun& run) {
    for (OrderItem& line : run.order.orderItems.edit()) {
        if (!removalTouchable(line) || line.discountId != run.promotionId) continue;
        line.price = line.productPrice;
        line.promotionDetailId = 0;
        line.discountId = 0;
        OrderItemAttributeExt::clearPromotionExtra(line);
    }
}

}  // namespace

RemovePromotionResult PromotionHelper::removePromotionByType(
    const PromotionEngineContext& context, const Order& order, std::int64_t typeId,
    std::int64_t promotionId, const std::optional<Promotion>& promotion,
    const Promotions& appliedInput, std::optional<OrderRemoveSystemCode> removeSystemCode) {
    Promotions applied;
    applied.reserve(appliedInput.size());
    for (const Promotion& entry : appliedInput) applied.push_back(entry.clone());
    Order work = order.clone();

    RemovalRun run{context,
                   work,
                   typeId,
                   promotionId,
                   promotion,
                   DateTimeUtils::formatServer(context.session.now),
                   promotion ? promotion->restoreReasonCode : std::nullopt,
                   removeSystemCode,
                   {}};
    using T = PromotionTypeEnum;
    switch (enumFromId<PromotionTypeEnum>(typeId).value_or(T::manual)) {
    case T::discountBill:
    case T::rankTreatmentCard:
        removalBill(run, true);
        break;
    case T::surchargeBill:
        removalBill(run, false);
        break;
    case T::freeGift:
        removalGift(run);
        break;
    case T::combo:
        removalCombo(run);
        break;
    case T::discountItem:
    case T::discountTopping:
        removalItemDiscount(run);
        break;
    case T::surchargeItem:
        removalClearLines(run, false);
        break;
    case T::samePrice:
        removalSamePrice(run);
        break;
    default:
        break;
    }
    if (!applied.empty()) {
        if (promotion)
            removeAppliedPromotion(applied, *promotion);
        else
            std::erase_if(applied, [&](const Promotion& p) { return p.promotionId == promotionId; });
    }
    return {recalculate(work, context.money), std::move(applied), std::move(run.removed)};
}

std::optional<Promotion> PromotionHelper::resolveRemovePromotionTarget(const Promotions& applied,
                                                                       const DischargeDto* entry,
                                                                       const OrderItem* orderItem) {
    std::optional<QString> code = entry ? entry->promotionCode : std::nullopt;
    if ((!code || code->isEmpty()) && orderItem)
        code = OrderItemAttributeExt::promotionCode(*orderItem);
    if (!code || code->isEmpty()) return std::nullopt;
    std::optional<std::int64_t> id = entry ? entry->promotionId : std::nullopt;
    if (!id && orderItem) {
        id = OrderItemAttributeExt::promotionType(*orderItem) == 4 ? orderItem->surchargeId
                                                                   : orderItem->discountId;
    }
    if (!id || *id == 0) return std::nullopt;
    for (const Promotion& promotion : applied) {
        if (promotion.promotionId == id && promotion.promotionCode == code) return promotion.clone();
    }
    Promotion minimal;
    minimal.promotionId = id;
    minimal.promotionCode = code;
    minimal.mainPromotionId = entry && entry->mainPromotionId
                                  ? entry->mainPromotionId
                                  : (orderItem ? OrderItemAttributeExt::mainPromotionId(*orderItem)
                                               : std::nullopt);
    PromotionExt::refreshCompositeId(minimal);
    return minimal;
}
