#pragma once

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "common/models/object_state.h"
#include "data/entities/order/order.h"
#include "data/entities/promotion/promotion.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/order/order_customer.h"

// The order screen's state: the order being edited (in a holder that raises its version on every
// change), its customer, its promotions and what the screen must redraw. Immutable; every copy
// carries a revision one higher than its source, so two successive states are never equal and
// each emission reaches the screen. The rebuild flags are true only in the copy that asks for
// the redraw.
struct OrderingOrderState {
    bool isInited = false;
    bool rebuildItems = false;
    bool rebuildSummary = false;
    bool rebuildActions = false;
    bool rebuildFreeGift = false;
    bool rebuildCustomersNum = false;
    ObjectState<Order> orderState;
    std::optional<OrderCustomer> customer;
    std::vector<Promotion> appliedPromotions;
    std::set<std::int64_t> offAutoIds;
    std::vector<Promotion> freeGiftPromotions;
    std::vector<Promotion> spcbPromotions;
    bool isSplitItem = false;
    bool onlyOneProduct = false;
    std::optional<ShopOptions> shopOptions;
    int revision = 0;
    bool allowChangePolicy = true;
    std::optional<QDateTime> bookingTime;
    std::optional<std::int64_t> defaultStaffId;
    std::optional<QDateTime> pickupDate;

    // Before the start event: an empty local order, nothing applied.
    static OrderingOrderState initial();

    const Order& order() const { return *orderState.data; }

    // What a copy changes; `customer` and `bookingTime` are wrapped so a copy can clear them.
    struct Changes {
        std::optional<ObjectState<Order>> orderState;
        std::optional<std::optional<OrderCustomer>> customer;
        std::optional<std::vector<Promotion>> appliedPromotions;
        std::optional<std::set<std::int64_t>> offAutoIds;
        std::optional<std::vector<Promotion>> freeGiftPromotions;
        std::optional<std::vector<Promotion>> spcbPromotions;
        std::optional<bool> isSplitItem;
        std::optional<ShopOptions> shopOptions;
        std::optional<std::optional<QDateTime>> pickupDate;
        std::optional<std::optional<QDateTime>> bookingTime;
        bool rebuildItems = false;
        bool rebuildSummary = false;
        bool rebuildActions = false;
        bool rebuildFreeGift = false;
        bool rebuildCustomersNum = false;
    };
    OrderingOrderState copyWith(Changes changes) const;

    friend bool operator==(const OrderingOrderState& a, const OrderingOrderState& b);

    // --- derived values ---
    // Never saved (status -1) or pending (0 or 1, not marked invalid); children only on request.
    std::vector<OrderItem> getUnsavedOrderItems(bool includeChild = false) const;
    std::vector<OrderItem> getSavedOrderItems() const;
    std::vector<std::int64_t> extractOrderItemProductIds() const;
    double getTotalAmount() const;
    double getProvisionalAmount() const { return order().total; }
    double getUnsavedQuantity() const;
    double getTotalQuantity() const;
    bool enablePrintKitchen() const;
};

// Line predicates the order screens share.
namespace OrderingLines {
bool isChild(const OrderItem& line);
// Status -1, or 0/1 while not marked invalid.
bool isUnsaved(const OrderItem& line);
// Cancelled (5) or moved away (8).
bool isRemoved(const OrderItem& line);
// Rejected (2), cancelled (5) or moved (8): child updates leave them alone.
bool isClosed(const OrderItem& line);
std::int64_t promotionTypeOf(const OrderItem& line);  // -1 without one
}  // namespace OrderingLines
