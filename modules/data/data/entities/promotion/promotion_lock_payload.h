#pragma once

#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/entities/promotion/promotion_lock_item.h"

struct Order;
struct OrderCustomer;
struct Promotion;

// The body of a lock (one code at the top level) or unlock (a "promotions" list) request, and
// the rules that decide which codes an order holds and which of them to release.
struct PromotionLockPayload {
    std::optional<std::int64_t> customerId;
    std::optional<QString> customerPhoneNumber;
    QString orderId;
    std::optional<PromotionLockItem> item;
    std::vector<PromotionLockItem> promotions;

    // The lock of one code. Throws CustomError "invalid-promotion-lock-payload" when the
    // promotion has no id, id 0 or no code: a lock under id 0 is never collected for release, so
    // the code would stay locked for good.
    static PromotionLockPayload single(const std::optional<OrderCustomer>& customer,
                                       const Order& order, const Promotion& promotion);
    static PromotionLockPayload batch(const std::optional<OrderCustomer>& customer,
                                      const Order& order, std::vector<PromotionLockItem> items);

    Json toMap() const;

    // A code-held promotion: code-cached, with an id other than 0 and a code.
    static std::optional<PromotionLockItem> itemOf(const Promotion& promotion);
    // The codes the promotions applied to an order hold, first seen first, one per key.
    static std::vector<PromotionLockItem> collectPromotionCodeItems(
        const std::vector<Promotion>& promotions, const Order& order);
    // The codes held before automatic application that it dropped.
    static std::vector<PromotionLockItem> collectRemovedByAutoApplyItems(
        const std::vector<Promotion>& currentPromotions, const Order& currentOrder,
        const std::vector<Promotion>& previousPromotions, const Order& previousOrder);
    // The codes an abandoned edit would leave locked: all still held by a never-saved order
    // (status -1), else those the baseline (saved) order does not hold; none without a baseline.
    static std::vector<PromotionLockItem> collectDiscardUnlockItems(
        const std::vector<Promotion>& currentPromotions, const Order& currentOrder,
        const QSet<QString>& releasedKeys, const std::vector<Promotion>& baselinePromotions,
        const std::optional<Order>& baselineOrder);
};
