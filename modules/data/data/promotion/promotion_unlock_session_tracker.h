#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/enums/tax_promotion_enums.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"
#include "data/entities/promotion/promotion_lock_item.h"

struct Promotion;

// The answer to a promotion removed by hand: no type (nothing to release), release now, or wait
// for the next save.
struct PromotionUnlockDecision {
    std::optional<PromotionUnlockDecisionType> type;
    std::optional<PromotionLockItem> item;

    bool isNone() const { return !type.has_value(); }
};

// The deferred releases one order screen hands to the next that edits the same order.
struct PromotionUnlockSessionTransfer {
    std::vector<PromotionLockItem> items;
    std::optional<Order> order;
    std::optional<OrderCustomer> customer;

    bool isEmpty() const { return items.empty(); }
};

// What one order screen remembers about the codes of the order it edits: the codes held at the
// baseline (as loaded or last saved) and the codes removed by hand whose release waits for the
// next save, because the saved order still holds them. Codes added during the edit are released
// at once. It makes no request itself.
class PromotionUnlockSessionTracker {
public:
    void snapshotInitial(const std::vector<Promotion>& promotions,
                         const std::optional<OrderCustomer>& customer, const Order& order);
    PromotionUnlockDecision trackManualRemove(const std::optional<Promotion>& promotion);
    void reconcileCurrent(const std::vector<Promotion>& promotions, const Order& order);
    std::vector<PromotionLockItem> pendingSavedItems() const { return pending_; }
    void clearPendingSavedItems(const std::vector<PromotionLockItem>& items);
    PromotionUnlockSessionTransfer createTransfer() const;
    void mergeTransfer(const std::optional<PromotionUnlockSessionTransfer>& transfer);
    void clear();

    const std::optional<Order>& orderSnapshot() const { return order_; }
    const std::optional<OrderCustomer>& customer() const { return customer_; }

private:
    // Insertion-ordered maps by key; a handful of codes, so a linear walk is the cheapest.
    static void putItem(std::vector<PromotionLockItem>& items, const PromotionLockItem& item);
    static bool hasKey(const std::vector<PromotionLockItem>& items, const QString& key);

    std::vector<PromotionLockItem> initial_;
    std::vector<PromotionLockItem> pending_;
    std::optional<Order> order_;
    std::optional<OrderCustomer> customer_;
};
