#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "table_orders/table_orders_state.h"

// One card of the table map: a table, or an order that names its table by text only.
struct TableMapCard {
    std::optional<Table> table;
    QString name;
    std::vector<Order> orders;
    std::optional<QString> productsText;
    TableOrdersActionType actionType = TableOrdersActionType::normal;
    bool showAddOrder = true;
};

// The take-away or the delivery card, which gathers orders without a table.
struct TableMapFixedCard {
    QString title;
    char32_t glyph = 0;
    std::vector<Order> orders;
    TableOrdersActionType actionType = TableOrdersActionType::takeAway;
};

// A titled grid of cards (or the floor plan of one area).
struct TableMapGroup {
    std::optional<QString> title;
    std::vector<TableMapCard> cards;
    std::vector<TableMapFixedCard> fixedCards;
    bool isFloorPlan = false;
    std::optional<Area> area;

    bool isEmpty() const { return cards.empty() && fixedCards.empty(); }
};

// What the body of the table map shows for a state: pure, so the views only draw it.
//
// Tables whose area is not stored (none, or one since deleted) and open orders whose table is no
// longer stored are gathered under "Không xác định": a map that hid them would hide open bills.
class TableMapContent {
public:
    static std::vector<TableMapGroup> build(const TableOrdersState& state);

    static std::vector<TableMapGroup> openTables(const TableOrdersState& state);
    static std::vector<TableMapGroup> emptyTables(const TableOrdersState& state);
    static std::vector<TableMapGroup> areaTables(const TableOrdersState& state);
    static std::vector<TableMapGroup> floorPlan(const TableOrdersState& state);
    static TableMapGroup fixedCards(const TableOrdersState& state);

    // Orders without a stored table that still name one: typed names (no table id) and orders
    // of tables that were deleted.
    static std::vector<Order> namedOrders(const TableOrdersState& state);
    // The stored tables whose area is not stored.
    static QList<Table> tablesWithoutArea(const TableOrdersState& state);

    // Grid columns for the available width: at least one.
    static int gridColumns(double width, bool tablet);
};

// One tab of the area bar.
struct TableMapTab {
    QString label;
    std::optional<QString> badge;
    std::int64_t tabIndex = 0;  // what choosing it sends
};

// The area bar for a state: which tabs, their counts and which one is selected.
struct TableMapTabs {
    std::vector<TableMapTab> tabs;
    int selected = 0;

    static TableMapTabs from(const TableOrdersState& state);
    // A count as a badge: its digits up to 9, then "9+".
    static QString badgeText(std::int64_t count);
    static std::int64_t namedTableOrderCount(const TableOrdersState& state);
    static std::set<std::int64_t> activeTableIds(const TableOrdersState& state);
    // Whether the bar must be drawn again for `next` (a change of amounts alone does not).
    static bool needsRebuild(const TableOrdersState& previous, const TableOrdersState& next);
};
