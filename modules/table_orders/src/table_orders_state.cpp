#include "table_orders/table_orders_state.h"

#include "common/utils/parse_utils.h"
#include "data/entities/order/order_info_ext.h"

namespace {

bool tableOrdersNoTableName(const Order& order) {
    return !order.tableName || order.tableName->isEmpty();
}

// Delivery details absent, unreadable or empty.
bool tableOrdersNoDeliveryDetails(const Order& order) {
    if (!order.orderDelivery) return true;
    const std::optional<Json> map = ParseUtils::getMap(Json(order.orderDelivery->toStdString()));
    return !map || map->empty();
}

bool tableOrdersIsTakeAway(const Order& order) {
    if (!tableOrdersNoTableName(order)) return false;
    if (order.type == 1 && order.channelId == 24) return true;
    return (order.type == 5 || order.type == 4) && tableOrdersNoDeliveryDetails(order);
}

const std::vector<Order> kTableOrdersNoOrders;

}  // namespace

TableOrdersState TableOrdersState::copyWith(Changes changes) const {
    TableOrdersState next = *this;
    next.rebuildCategories = changes.rebuildCategories.value_or(false);
    next.isInitialized = true;
    if (changes.allAreas) next.allAreas = std::move(*changes.allAreas);
    if (changes.allTables) next.allTables = std::move(*changes.allTables);
    if (changes.mapTables) next.mapTables = std::move(*changes.mapTables);
    if (changes.tabIndex) next.tabIndex = *changes.tabIndex;
    if (changes.displayOrderStatuses) next.displayOrderStatuses = std::move(*changes.displayOrderStatuses);
    if (changes.orders) {
        next.orders = std::move(*changes.orders);
        next.ordersByTable = mapOrdersByTable(next.orders);
    }
    if (changes.isLoading) next.isLoading = *changes.isLoading;
    if (changes.showOrderQuick) next.showOrderQuick = *changes.showOrderQuick;
    if (changes.showUnlockOrder) next.showUnlockOrder = *changes.showUnlockOrder;
    if (changes.tableLockStates) next.tableLockStates = std::move(*changes.tableLockStates);
    if (changes.isFloorPlanMode) next.isFloorPlanMode = *changes.isFloorPlanMode;
    return next;
}

bool operator==(const TableOrdersState& a, const TableOrdersState& b) {
    return a.rebuildCategories == b.rebuildCategories && a.isInitialized == b.isInitialized &&
           a.allAreas == b.allAreas && a.allTables == b.allTables &&
           a.mapTables == b.mapTables && a.tabIndex == b.tabIndex &&
           a.displayOrderStatuses == b.displayOrderStatuses && a.isLoading == b.isLoading &&
           a.showOrderQuick == b.showOrderQuick && a.showUnlockOrder == b.showUnlockOrder &&
           a.tableLockStates == b.tableLockStates && a.isFloorPlanMode == b.isFloorPlanMode &&
           a.orders == b.orders;
}

std::vector<Order> TableOrdersState::takeAwayOrders() const {
    std::vector<Order> result;
    for (const Order& order : orders) {
        if (tableOrdersIsTakeAway(order)) result.push_back(order);
    }
    return result;
}

std::vector<Order> TableOrdersState::deliveryOrders() const {
    std::vector<Order> result;
    for (const Order& order : orders) {
        if (order.externalAppIdentifyId.value_or(0) != 0) continue;
        if (!OrderInfoExt::isDeliveryOrPickup(order) || tableOrdersIsTakeAway(order)) continue;
        result.push_back(order);
    }
    return result;
}

const std::vector<Order>& TableOrdersState::ordersOf(std::int64_t tableId) const {
    const auto found = ordersByTable.find(tableId);
    return found == ordersByTable.end() ? kTableOrdersNoOrders : found->second;
}

std::optional<TableLockState> TableOrdersState::lockStateOf(std::int64_t tableId) const {
    const auto found = tableLockStates.find(tableId);
    if (found == tableLockStates.end()) return std::nullopt;
    return found->second;
}

Color TableOrdersState::statusColorOf(const Order& order) const {
    for (const UnifiedOrderStatus& status : displayOrderStatuses) {
        if (order.status && status.id == *order.status) return status.color;
    }
    return Color(0xFFFFFFFF);
}

std::map<std::int64_t, std::vector<Order>> TableOrdersState::mapOrdersByTable(
    const std::vector<Order>& orders) {
    std::map<std::int64_t, std::vector<Order>> map;
    for (const Order& order : orders) {
        if (order.tableId) map[*order.tableId].push_back(order);
    }
    return map;
}
