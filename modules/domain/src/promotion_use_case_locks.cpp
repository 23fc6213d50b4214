#include "domain/promotion_use_case_impl.h"

#include "common/services/log_utils.h"
#include "data/promotion/promotion_repository.h"
#include "data/promotion/promotion_unlock_guard.h"
#include "data/promotion/promotion_unlock_retry_list.h"
#include "data/request_payload_extensions.h"

#include <QCoro/QCoroTask>

#include <exception>

QCoro::Task<void> PromotionUseCaseImpl::lockPromotionCode(std::optional<OrderCustomer> customer,
                                                          Order order, Promotion promotion) {
    if (!promotion.promotionCodeCacheFlg || !promotion.promotionCode ||
        promotion.promotionCode->isEmpty()) {
        co_return;
    }
    const PromotionLockPayload payload = PromotionLockPayload::single(customer, order, promotion);
    co_await lockPromotion(payload);
    guard_->resetForLock(order.localId, promotion);
    // A release of this code that failed earlier must not undo the lock just taken.
    if (retries_) retries_->remove(order.localId, {*payload.item});
}

QCoro::Task<Json> PromotionUseCaseImpl::lockPromotion(PromotionLockPayload payload) {
    co_return co_await repository_->lockPromotion(payload.toMap());
}

QCoro::Task<Json> PromotionUseCaseImpl::unlockPromotion(PromotionLockPayload payload) {
    co_return co_await repository_->unlockPromotion(payload.toMap());
}

QCoro::Task<QSet<QString>> PromotionUseCaseImpl::unlockPromotionCodes(
    std::optional<OrderCustomer> customer, Order order, std::vector<PromotionLockItem> items) {
    const QString scope = order.localId;
    const std::vector<PromotionLockItem> reserved = guard_->reserve(items, scope);
    if (reserved.empty()) co_return QSet<QString>{};
    const PromotionLockPayload payload = PromotionLockPayload::batch(customer, order, reserved);
    try {
        co_await unlockPromotion(payload);
    } catch (...) {
        guard_->release(reserved, scope);
        LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
        if (retries_) retries_->add(payload);
        co_return QSet<QString>{};
    }
    guard_->complete(reserved, scope);
    if (retries_) retries_->remove(scope, reserved);
    QSet<QString> keys;
    for (const PromotionLockItem& item : reserved) keys.insert(item.key());
    co_return keys;
}

QCoro::Task<QSet<QString>> PromotionUseCaseImpl::unlockPromotionCodesRemovedByAutoApply(
    std::vector<Promotion> currentPromotions, Order currentOrder,
    std::vector<Promotion> previousPromotions, Order previousOrder,
    std::optional<OrderCustomer> customer) {
    std::vector<PromotionLockItem> items = PromotionLockPayload::collectRemovedByAutoApplyItems(
        currentPromotions, currentOrder, previousPromotions, previousOrder);
    if (items.empty()) co_return QSet<QString>{};
    co_return co_await unlockPromotionCodes(std::move(customer), std::move(currentOrder),
                                            std::move(items));
}

QCoro::Task<QSet<QString>> PromotionUseCaseImpl::unlockPromotionCodesOnDiscard(
    std::vector<Promotion> currentPromotions, Order currentOrder,
    std::optional<OrderCustomer> customer, QSet<QString> releasedKeys,
    std::vector<Promotion> baselinePromotions, std::optional<Order> baselineOrder) {
    std::vector<PromotionLockItem> items = PromotionLockPayload::collectDiscardUnlockItems(
        currentPromotions, currentOrder, releasedKeys, baselinePromotions, baselineOrder);
    if (items.empty()) co_return QSet<QString>{};
    co_return co_await unlockPromotionCodes(std::move(customer), std::move(currentOrder),
                                            std::move(items));
}

QCoro::Task<void> PromotionUseCaseImpl::retryPendingUnlocks() {
    if (!retries_) co_return;
    for (PromotionLockPayload entry : retries_->pending()) {
        const QString scope = entry.orderId;
        const std::vector<PromotionLockItem> reserved = guard_->reserve(entry.promotions, scope);
        if (reserved.empty()) continue;
        entry.promotions = reserved;
        try {
            co_await unlockPromotion(entry);
        } catch (...) {
            guard_->release(reserved, scope);
            LogUtils::error(std::current_exception(), {}, LogOptions{.show = false});
            continue;
        }
        guard_->complete(reserved, scope);
        retries_->remove(scope, reserved);
    }
}
