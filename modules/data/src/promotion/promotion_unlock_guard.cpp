#include "data/promotion/promotion_unlock_guard.h"

#include "data/entities/promotion/promotion.h"

std::vector<PromotionLockItem> PromotionUnlockGuard::reserve(
    const std::vector<PromotionLockItem>& items, const QString& scope) {
    std::vector<PromotionLockItem> kept;
    for (const PromotionLockItem& item : items) {
        const QString key = item.scopedKey(scope);
        if (completed_.contains(key) || inFlight_.contains(key)) continue;
        inFlight_.insert(key);
        kept.push_back(item);
    }
    return kept;
}

void PromotionUnlockGuard::complete(const std::vector<PromotionLockItem>& items,
                                    const QString& scope) {
    for (const PromotionLockItem& item : items) {
        const QString key = item.scopedKey(scope);
        inFlight_.remove(key);
        completed_.insert(key);
    }
}

void PromotionUnlockGuard::release(const std::vector<PromotionLockItem>& items,
                                   const QString& scope) {
    for (const PromotionLockItem& item : items) inFlight_.remove(item.scopedKey(scope));
}

void PromotionUnlockGuard::resetForLock(const QString& scope, const Promotion& promotion) {
    if (!promotion.promotionId || *promotion.promotionId == 0 || !promotion.promotionCode ||
        promotion.promotionCode->isEmpty()) {
        return;
    }
    const QString key = PromotionLockItem{*promotion.promotionId, *promotion.promotionCode}.scopedKey(scope);
    inFlight_.remove(key);
    completed_.remove(key);
}
