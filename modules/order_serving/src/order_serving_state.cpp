#include "order_serving/order_serving_state.h"

#include <QVariant>

#include <algorithm>

#include "common/utils/date_time_utils.h"
#include "data/entities/order/order_item_attributes.h"

ItemOrderKey ItemOrderKey::fromItem(const OrderItem& line) {
    ItemOrderKey key;
    key.productId = line.productId;
    key.productName = line.productName;
    key.unitId = line.unitId.value_or(0);
    for (const ProductOptionItem& option : line.options) {
        key.options[option.localId.value_or(QString())] = option.quantity;
    }
    return key;
}

ObjectState<OrderServingState::Orders> OrderServingState::emptyOrders() {
    ObjectState<Orders> holder;
    holder.data = std::make_shared<Orders>();
    holder.propsOf = [](const Orders& orders) { return QVariantList{qulonglong(orders.size())}; };
    return holder;
}

ObjectState<OrderServingState::Orders> OrderServingState::withOrders(Orders orders) const {
    return ordersState.update([&orders](const std::shared_ptr<Orders>&) {
        return std::make_shared<Orders>(std::move(orders));
    });
}

const OrderServingState::Orders& OrderServingState::orders() const {
    static const Orders none;
    return ordersState.data ? *ordersState.data : none;
}

bool OrderServingState::isUnservedStatus(std::optional<std::int64_t> statusId) const {
    if (!statusId) return false;
    for (const auto* slot : {&newStatus, &inProgressStatus, &processedStatus}) {
        if (*slot && (*slot)->id == *statusId) return true;
    }
    return false;
}

bool OrderServingState::isServedStatus(std::optional<std::int64_t> statusId) const {
    return statusId && servedStatus && servedStatus->id == *statusId;
}

bool OrderServingState::canServeItem(const OrderItem& line) const {
    return OrderItemAttributeExt::isValid(line) && isUnservedStatus(line.status);
}

bool OrderServingState::canRestoreItem(const OrderItem& line) const {
    return OrderItemAttributeExt::isValid(line) && isServedStatus(line.status);
}

namespace {

bool servingLinePassesFilter(const OrderServingState& state, const OrderItem& line) {
    if (!OrderItemAttributeExt::isValid(line)) return false;
    switch (state.filterStatus) {
        case serving_filter::kWaiting: return state.isUnservedStatus(line.status);
        case serving_filter::kServed: return state.isServedStatus(line.status);
        default: return true;
    }
}

// Absent texts go last; the stored form "yyyy-MM-dd HH:mm:ss" makes text order chronological.
bool servingLineRegisteredBefore(const ItemOrderElement& a, const ItemOrderElement& b) {
    const auto& x = a.item.regdateLocal;
    const auto& y = b.item.regdateLocal;
    if (!x || !y) return x.has_value() && !y.has_value();
    return *x < *y;
}

}  // namespace

ItemOrderGroups OrderServingState::getItemOrdersByFilter() const {
    ItemOrderGroups groups;
    for (const auto& order : orders()) {
        for (const OrderItem& line : order->orderItems) {
            if (!servingLinePassesFilter(*this, line)) continue;
            ItemOrderKey key = ItemOrderKey::fromItem(line);
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&key](const auto& g) { return g.first == key; });
            if (group == groups.end()) {
                groups.emplace_back(std::move(key), std::vector<ItemOrderElement>{{line, order}});
            } else {
                group->second.push_back({line, order});
            }
        }
    }
    for (auto& group : groups) {
        std::stable_sort(group.second.begin(), group.second.end(), servingLineRegisteredBefore);
    }
    return groups;
}

OrderServingState::Orders OrderServingState::getOrdersByFilter() const {
    if (filterStatus != serving_filter::kWaiting && filterStatus != serving_filter::kServed) {
        return orders();
    }
    Orders out;
    for (const auto& order : orders()) {
        const bool keep = filterStatus == serving_filter::kWaiting ? isUnservedStatus(order->status)
                                                                   : isServedStatus(order->status);
        if (keep) out.push_back(order);
    }
    return out;
}

Color OrderServingState::getColorByStatus(std::optional<std::int64_t> statusId) const {
    if (statusId) {
        for (const UnifiedOrderStatus& status : displayOrderStatuses) {
            if (status.id == *statusId) return status.color;
        }
    }
    return Color(kUnknownColor);
}

OrderServingState OrderServingState::copyWith(const Changes& changes) const {
    OrderServingState next = *this;
    next.rebuildStatuses = false;
    next.rebuildOrder = changes.rebuildOrder.value_or(false);
    if (changes.filterStatus) next.filterStatus = *changes.filterStatus;
    if (changes.ordersState) next.ordersState = *changes.ordersState;
    if (changes.tabIndex) next.tabIndex = *changes.tabIndex;
    return next;
}

bool OrderServingState::operator==(const OrderServingState& o) const {
    return rebuildStatuses == o.rebuildStatuses && rebuildOrder == o.rebuildOrder &&
           tabIndex == o.tabIndex && displayOrderStatuses == o.displayOrderStatuses &&
           newStatus == o.newStatus && inProgressStatus == o.inProgressStatus &&
           processedStatus == o.processedStatus && servedStatus == o.servedStatus &&
           completedStatus == o.completedStatus && filterStatus == o.filterStatus &&
           ordersState == o.ordersState;
}

void order_serving_order::cookOrders(std::vector<Order>& orders) {
    std::vector<std::pair<std::optional<QDateTime>, std::size_t>> keys;
    keys.reserve(orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i) {
        keys.emplace_back(DateTimeUtils::tryParse(orders[i].orderDate), i);
    }
    // Parsed once per order; a stable sort keeps the store's order among equal and unreadable
    // dates.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        if (!a.first || !b.first) return a.first.has_value() && !b.first.has_value();
        return *a.first < *b.first;
    });
    std::vector<Order> sorted;
    sorted.reserve(orders.size());
    for (auto& key : keys) sorted.push_back(std::move(orders[key.second]));
    orders = std::move(sorted);
}
