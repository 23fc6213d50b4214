#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/models/color.h"
#include "common/models/object_state.h"
#include "common/models/unified_order_status.h"
#include "data/entities/order/order.h"

// The identity of a dish group on the by-item tab: the same product and unit with the same
// toppings in the same quantities. The name is carried for display only.
struct ItemOrderKey {
    std::int64_t productId = 0;
    std::optional<QString> productName;
    std::int64_t unitId = 0;
    std::map<QString, double> options;  // option item's localId ("" without one) -> quantity

    static ItemOrderKey fromItem(const OrderItem& line);

    bool operator==(const ItemOrderKey& o) const {
        return productId == o.productId && unitId == o.unitId && options == o.options;
    }
};

// One line of a dish group with the order it belongs to.
struct ItemOrderElement {
    OrderItem item;
    std::shared_ptr<const Order> order;
};

// The by-item grouping, in the order in which each group's first line was met.
using ItemOrderGroups = std::vector<std::pair<ItemOrderKey, std::vector<ItemOrderElement>>>;

// The serving board's filter and tab values.
namespace serving_filter {
inline constexpr int kAll = 0;
inline constexpr int kWaiting = 1;
inline constexpr int kServed = 2;
}  // namespace serving_filter
namespace serving_tab {
inline constexpr int kByItem = 0;
inline constexpr int kByOrder = 1;
}  // namespace serving_tab

// The board's state. The order list is shared between states and never changed in place: every
// update replaces it and raises the holder's revision, so a new list always makes a new state.
struct OrderServingState {
    using Orders = std::vector<std::shared_ptr<const Order>>;

    bool rebuildStatuses = false;
    bool rebuildOrder = false;
    int tabIndex = serving_tab::kByOrder;
    QList<UnifiedOrderStatus> displayOrderStatuses;
    std::optional<UnifiedOrderStatus> newStatus;
    std::optional<UnifiedOrderStatus> inProgressStatus;
    std::optional<UnifiedOrderStatus> processedStatus;
    std::optional<UnifiedOrderStatus> servedStatus;
    std::optional<UnifiedOrderStatus> completedStatus;
    int filterStatus = serving_filter::kWaiting;
    ObjectState<Orders> ordersState = emptyOrders();

    static constexpr std::int64_t kServedId = 15;
    static constexpr std::int64_t kProcessedId = 4;
    static constexpr std::uint32_t kUnknownColor = 0xFFB0B0B0;

    // An empty holder at revision 0 whose equality looks at the list's length.
    static ObjectState<Orders> emptyOrders();
    // The holder of a new list: the revision rises by one (wrapping after 999 999).
    ObjectState<Orders> withOrders(Orders orders) const;

    const Orders& orders() const;

    bool isUnservedStatus(std::optional<std::int64_t> statusId) const;
    bool isServedStatus(std::optional<std::int64_t> statusId) const;
    // A line that a tap may serve (valid, top level, unserved) or restore (valid, served).
    bool canServeItem(const OrderItem& line) const;
    bool canRestoreItem(const OrderItem& line) const;

    ItemOrderGroups getItemOrdersByFilter() const;
    Orders getOrdersByFilter() const;
    Color getColorByStatus(std::optional<std::int64_t> statusId) const;

    struct Changes {
        std::optional<int> filterStatus;
        std::optional<ObjectState<Orders>> ordersState;
        std::optional<bool> rebuildOrder;
        std::optional<int> tabIndex;
    };
    // `rebuildOrder` falls back to false and `rebuildStatuses` is always false in the copy.
    OrderServingState copyWith(const Changes& changes) const;

    bool operator==(const OrderServingState& o) const;
};

namespace order_serving_order {
// Board order: oldest `orderDate` first; orders whose date is absent or unreadable go last, in
// the order they came (a strict weak order, unlike calling such dates equal to every date).
void cookOrders(std::vector<Order>& orders);
}  // namespace order_serving_order
