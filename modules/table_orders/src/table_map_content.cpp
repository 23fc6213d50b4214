#include "table_orders/table_map_content.h"

#include <algorithm>
#include <cmath>

#include "resources/s.h"
#include "table_orders/table_orders_utils.h"

namespace {

constexpr char32_t kTableMapTakeAwayGlyph = 0xe8cc;  // shopping_cart
constexpr char32_t kTableMapDeliveryGlyph = 0xe558;  // local_shipping

QString tableMapAreaTitle(const Area& area) {
    return area.name && !area.name->isEmpty() ? *area.name : S::current().undefined();
}

bool tableMapKnownArea(const TableOrdersState& state, const std::optional<std::int64_t>& areaId) {
    if (!areaId) return false;
    return std::any_of(state.allAreas.begin(), state.allAreas.end(),
                       [&](const Area& area) { return area.areaId == areaId; });
}

bool tableMapKnownTable(const TableOrdersState& state, std::int64_t tableId) {
    return std::any_of(state.allTables.begin(), state.allTables.end(),
                       [&](const Table& table) { return table.tableId == tableId; });
}

TableMapCard tableMapCardOf(const TableOrdersState& state, const Table& table, bool withProducts) {
    TableMapCard card;
    card.table = table;
    card.name = table.name.value_or(QString());
    if (table.tableId) card.orders = state.ordersOf(*table.tableId);
    if (withProducts && card.orders.empty()) card.productsText = TableOrdersUtils::productsTextOf(table);
    return card;
}

const QList<Table>& tableMapTablesOf(const TableOrdersState& state, std::int64_t areaId) {
    static const QList<Table> none;
    const auto found = state.mapTables.find(areaId);
    return found == state.mapTables.end() ? none : found->second;
}

void tableMapPushGroup(std::vector<TableMapGroup>& groups, TableMapGroup group) {
    if (!group.isEmpty()) groups.push_back(std::move(group));
}

}  // namespace

TableMapGroup TableMapContent::fixedCards(const TableOrdersState& state) {
    TableMapGroup group;
    group.fixedCards.push_back({S::current().takeAway(), kTableMapTakeAwayGlyph,
                                state.takeAwayOrders(), TableOrdersActionType::takeAway});
    group.fixedCards.push_back({S::current().delivery(), kTableMapDeliveryGlyph,
                                state.deliveryOrders(), TableOrdersActionType::delivery});
    return group;
}

std::vector<Order> TableMapContent::namedOrders(const TableOrdersState& state) {
    std::vector<Order> named;
    for (const Order& order : state.orders) {
        const bool noTable = order.tableId.value_or(0) == 0;
        const bool hasName = order.tableName && !order.tableName->isEmpty();
        if (noTable ? hasName : !tableMapKnownTable(state, *order.tableId)) named.push_back(order);
    }
    return named;
}

QList<Table> TableMapContent::tablesWithoutArea(const TableOrdersState& state) {
    QList<Table> tables;
    for (const Table& table : state.allTables) {
        if (!tableMapKnownArea(state, table.areaId)) tables.push_back(table);
    }
    return tables;
}

std::vector<TableMapGroup> TableMapContent::openTables(const TableOrdersState& state) {
    std::vector<TableMapGroup> groups;
    groups.push_back(fixedCards(state));
    TableMapGroup typed;
    for (const Order& order : namedOrders(state)) {
        if (order.tableId.value_or(0) != 0) continue;  // deleted tables: with the unknown ones
        TableMapCard card;
        card.name = order.tableName.value_or(QString());
        card.orders = {order};
        typed.cards.push_back(std::move(card));
    }
    tableMapPushGroup(groups, std::move(typed));
    for (const Area& area : state.allAreas) {
        TableMapGroup group;
        group.title = tableMapAreaTitle(area);
        for (const Table& table : tableMapTablesOf(state, area.areaId.value_or(kTableOrdersNoArea))) {
            if (table.tableId && !state.ordersOf(*table.tableId).empty()) {
                group.cards.push_back(tableMapCardOf(state, table, false));
            }
        }
        tableMapPushGroup(groups, std::move(group));
    }
    TableMapGroup unknown;
    unknown.title = S::current().undefined();
    for (const Table& table : tablesWithoutArea(state)) {
        if (table.tableId && !state.ordersOf(*table.tableId).empty()) {
            unknown.cards.push_back(tableMapCardOf(state, table, false));
        }
    }
    // One card per deleted table, holding all its orders.
    std::map<std::int64_t, std::size_t> cardOfTable;
    for (const Order& order : namedOrders(state)) {
        if (order.tableId.value_or(0) == 0) continue;
        const auto found = cardOfTable.find(*order.tableId);
        if (found != cardOfTable.end()) {
            unknown.cards[found->second].orders.push_back(order);
            continue;
        }
        TableMapCard card;
        card.name = order.tableName.value_or(QString());
        card.orders = {order};
        cardOfTable[*order.tableId] = unknown.cards.size();
        unknown.cards.push_back(std::move(card));
    }
    tableMapPushGroup(groups, std::move(unknown));
    return groups;
}

std::vector<TableMapGroup> TableMapContent::emptyTables(const TableOrdersState& state) {
    std::vector<TableMapGroup> groups;
    groups.push_back(fixedCards(state));
    auto emptyGroup = [&](const QString& title, const QList<Table>& tables) {
        TableMapGroup group;
        group.title = title;
        for (const Table& table : tables) {
            if (!table.tableId || state.ordersOf(*table.tableId).empty()) {
                group.cards.push_back(tableMapCardOf(state, table, true));
            }
        }
        tableMapPushGroup(groups, std::move(group));
    };
    for (const Area& area : state.allAreas) {
        emptyGroup(tableMapAreaTitle(area),
                   tableMapTablesOf(state, area.areaId.value_or(kTableOrdersNoArea)));
    }
    emptyGroup(S::current().undefined(), tablesWithoutArea(state));
    return groups;
}

std::vector<TableMapGroup> TableMapContent::areaTables(const TableOrdersState& state) {
    const std::int64_t position = state.tabIndex - 2;
    if (position < 0 || position >= state.allAreas.size()) return {};
    const Area& area = state.allAreas[position];
    TableMapGroup group;
    for (const Table& table : tableMapTablesOf(state, area.areaId.value_or(kTableOrdersNoArea))) {
        group.cards.push_back(tableMapCardOf(state, table, true));
    }
    std::vector<TableMapGroup> groups;
    tableMapPushGroup(groups, std::move(group));
    return groups;
}

std::vector<TableMapGroup> TableMapContent::floorPlan(const TableOrdersState& state) {
    const std::int64_t position = state.tabIndex;
    if (position < 0 || position >= state.allAreas.size()) return {};
    const Area& area = state.allAreas[position];
    if (!area.width || !area.height || !(*area.width > 0) || !(*area.height > 0)) return {};
    TableMapGroup group;
    group.isFloorPlan = true;
    group.area = area;
    for (const Table& table : tableMapTablesOf(state, area.areaId.value_or(kTableOrdersNoArea))) {
        group.cards.push_back(tableMapCardOf(state, table, false));
    }
    return {std::move(group)};
}

std::vector<TableMapGroup> TableMapContent::build(const TableOrdersState& state) {
    if (state.isFloorPlanMode) return floorPlan(state);
    switch (state.tabIndex) {
        case 0:
            return openTables(state);
        case 1:
            return emptyTables(state);
        default:
            return areaTables(state);
    }
}

int TableMapContent::gridColumns(double width, bool tablet) {
    const double minItemWidth = tablet ? 220 : 170;
    if (!(width > 0)) return 1;
    return std::max(1, int(std::floor(width / minItemWidth)));
}

QString TableMapTabs::badgeText(std::int64_t count) {
    return count > 9 ? QStringLiteral("9+") : QString::number(count);
}

std::int64_t TableMapTabs::namedTableOrderCount(const TableOrdersState& state) {
    return std::int64_t(TableMapContent::namedOrders(state).size());
}

std::set<std::int64_t> TableMapTabs::activeTableIds(const TableOrdersState& state) {
    std::set<std::int64_t> ids;
    for (const Table& table : state.allTables) {
        if (table.tableId && !state.ordersOf(*table.tableId).empty()) ids.insert(*table.tableId);
    }
    return ids;
}

TableMapTabs TableMapTabs::from(const TableOrdersState& state) {
    TableMapTabs result;
    const std::set<std::int64_t> active = activeTableIds(state);
    const std::int64_t taken = std::int64_t(active.size());
    const bool listMode = !state.isFloorPlanMode;
    const bool hasOrders = !state.orders.empty();
    if (listMode && hasOrders) {
        result.tabs.push_back({S::current().opening(),
                               QString::number(namedTableOrderCount(state) + taken), 0});
    }
    if (listMode) {
        result.tabs.push_back(
            {S::current().beingEmpty(), QString::number(state.allTables.size() - taken), 1});
    }
    for (int k = 0; k < state.allAreas.size(); ++k) {
        const Area& area = state.allAreas[k];
        TableMapTab tab;
        tab.label = area.name.value_or(QString());
        tab.tabIndex = listMode ? k + 2 : k;
        const auto found = state.mapTables.find(area.areaId.value_or(kTableOrdersNoArea));
        if (found != state.mapTables.end() && !found->second.isEmpty()) {
            const auto busy = std::count_if(
                found->second.begin(), found->second.end(),
                [&](const Table& t) { return t.tableId && active.count(*t.tableId); });
            tab.badge = QStringLiteral("%1/%2").arg(busy).arg(found->second.size());
        }
        result.tabs.push_back(std::move(tab));
    }
    std::int64_t selected = state.tabIndex;
    if (listMode && !hasOrders) selected -= 1;
    result.selected = int(std::max<std::int64_t>(0, selected));
    return result;
}

bool TableMapTabs::needsRebuild(const TableOrdersState& previous, const TableOrdersState& next) {
    return next.rebuildCategories || activeTableIds(previous) != activeTableIds(next) ||
           namedTableOrderCount(previous) != namedTableOrderCount(next);
}
