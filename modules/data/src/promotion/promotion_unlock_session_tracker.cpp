#include "data/promotion/promotion_unlock_session_tracker.h"

#include "data/entities/promotion/promotion.h"
#include "data/entities/promotion/promotion_lock_payload.h"

#include <algorithm>

void PromotionUnlockSessionTracker::putItem(std::vector<PromotionLockItem>& items,
                                            const PromotionLockItem& item) {
    const QString key = item.key();
    for (PromotionLockItem& existing : items) {
        if (existing.key() == key) {
            existing = item;
            return;
        }
    }
    items.push_back(item);
}

bool PromotionUnlockSessionTracker::hasKey(const std::vector<PromotionLockItem>& items,
                                           const QString& key) {
    return std::any_of(items.begin(), items.end(),
                       [&](const PromotionLockItem& item) { return item.key() == key; });
}

void PromotionUnlockSessionTracker::snapshotInitial(const std::vector<Promotion>& promotions,
                                                    const std::optional<OrderCustomer>& customer,
                                                    const Order& order) {
    initial_ = PromotionLockPayload::collectPromotionCodeItems(promotions, order);
    pending_.clear();
    order_ = order;
    customer_ = customer;
}

PromotionUnlockDecision PromotionUnlockSessionTracker::trackManualRemove(
    const std::optional<Promotion>& promotion) {
    if (!promotion) return {};
    const std::optional<PromotionLockItem> item = PromotionLockPayload::itemOf(*promotion);
    if (!item) return {};
    if (hasKey(initial_, item->key())) {
        putItem(pending_, *item);
        return {PromotionUnlockDecisionType::deferUntilSave, item};
    }
    return {PromotionUnlockDecisionType::unlockNow, item};
}

void PromotionUnlockSessionTracker::reconcileCurrent(const std::vector<Promotion>& promotions,
                                                     const Order& order) {
    if (pending_.empty()) return;
    const std::vector<PromotionLockItem> held =
        PromotionLockPayload::collectPromotionCodeItems(promotions, order);
    std::erase_if(pending_, [&](const PromotionLockItem& item) { return hasKey(held, item.key()); });
}

void PromotionUnlockSessionTracker::clearPendingSavedItems(
    const std::vector<PromotionLockItem>& items) {
    std::erase_if(pending_, [&](const PromotionLockItem& item) { return hasKey(items, item.key()); });
}

PromotionUnlockSessionTransfer PromotionUnlockSessionTracker::createTransfer() const {
    return {pending_, order_, customer_};
}

void PromotionUnlockSessionTracker::mergeTransfer(
    const std::optional<PromotionUnlockSessionTransfer>& transfer) {
    if (!transfer || transfer->isEmpty()) return;
    for (const PromotionLockItem& item : transfer->items) putItem(pending_, item);
    if (transfer->order) order_ = transfer->order;
    if (transfer->customer) customer_ = transfer->customer;
}

void PromotionUnlockSessionTracker::clear() {
    initial_.clear();
    pending_.clear();
    order_.reset();
    customer_.reset();
}
