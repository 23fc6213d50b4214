#pragma once

#include <QSet>
#include <QString>
#include <vector>

#include "data/entities/promotion/promotion_lock_item.h"

struct Promotion;

// Keeps one run of the application from sending the release of one code of one order twice at
// the same time (the background release after automatic application can overlap a release on
// removal or at save) or again after it succeeded. Memory only; one instance for the run. Keys
// are scoped by the order's local id.
class PromotionUnlockGuard {
public:
    // The items not in flight nor completed, now counted in flight, in their order (a second
    // item of one key in the same call is dropped).
    std::vector<PromotionLockItem> reserve(const std::vector<PromotionLockItem>& items,
                                           const QString& scope);
    void complete(const std::vector<PromotionLockItem>& items, const QString& scope);
    void release(const std::vector<PromotionLockItem>& items, const QString& scope);
    // After a successful lock of the code for the order: its next release is sent again.
    void resetForLock(const QString& scope, const Promotion& promotion);

    bool isInFlight(const PromotionLockItem& item, const QString& scope) const {
        return inFlight_.contains(item.scopedKey(scope));
    }
    bool isCompleted(const PromotionLockItem& item, const QString& scope) const {
        return completed_.contains(item.scopedKey(scope));
    }

private:
    QSet<QString> inFlight_;
    QSet<QString> completed_;
};
