#pragma once

#include <QList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "common/models/unified_order_status.h"
#include "data/entities/order/order.h"
#include "data/entities/table/area.h"
#include "data/entities/table/table.h"
#include "data/entities/table/table_lock_state.h"

// What a tapped tile of the table map stands for.
enum class TableOrdersActionType { normal, takeAway, delivery };

// The key under which tables without an area are grouped in `mapTables`.
inline constexpr std::int64_t kTableOrdersNoArea = -1;

// Everything the table map shows. Immutable: every change is a copy through copyWith, which
// marks the copy initialised and rebuilds `ordersByTable` whenever `orders` is given.
struct TableOrdersState {
    bool rebuildCategories = false;
    bool isInitialized = false;
    QList<Area> allAreas;
    QList<Table> allTables;
    std::map<std::int64_t, QList<Table>> mapTables;
    // List mode: 0 open tables, 1 empty tables, 2 + k the area at k; floor plan: the area at k.
    std::int64_t tabIndex = 0;
    QList<UnifiedOrderStatus> displayOrderStatuses;
    std::vector<Order> orders;
    std::map<std::int64_t, std::vector<Order>> ordersByTable;  // derived from `orders`
    bool isLoading = false;
    bool showOrderQuick = true;
    bool showUnlockOrder = false;
    std::map<std::int64_t, TableLockState> tableLockStates;
    bool isFloorPlanMode = false;

    struct Changes {
        std::optional<bool> rebuildCategories;
        std::optional<QList<Area>> allAreas;
        std::optional<QList<Table>> allTables;
        std::optional<std::map<std::int64_t, QList<Table>>> mapTables;
        std::optional<std::int64_t> tabIndex;
        std::optional<QList<UnifiedOrderStatus>> displayOrderStatuses;
        std::optional<std::vector<Order>> orders;
        std::optional<bool> isLoading;
        std::optional<bool> showOrderQuick;
        std::optional<bool> showUnlockOrder;
        std::optional<std::map<std::int64_t, TableLockState>> tableLockStates;
        std::optional<bool> isFloorPlanMode;
    };
    // `rebuildCategories` is false unless given.
    TableOrdersState copyWith(Changes changes) const;

    // `ordersByTable` is left out: it follows from `orders`.
    friend bool operator==(const TableOrdersState& a, const TableOrdersState& b);

    // Orders without a table name: counter orders of the take-away channel, and delivery-type
    // orders without delivery details.
    std::vector<Order> takeAwayOrders() const;
    // The shop's own delivery and pick-up orders. Never shares an order with takeAwayOrders.
    std::vector<Order> deliveryOrders() const;

    const std::vector<Order>& ordersOf(std::int64_t tableId) const;
    std::optional<TableLockState> lockStateOf(std::int64_t tableId) const;
    // The colour of the order's status as shown to users; white when no status matches.
    Color statusColorOf(const Order& order) const;

    static std::map<std::int64_t, std::vector<Order>> mapOrdersByTable(
        const std::vector<Order>& orders);
};
