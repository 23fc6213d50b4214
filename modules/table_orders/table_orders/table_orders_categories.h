#pragma once

#include <QWidget>

#include "table_orders/table_map_content.h"
#include "table_orders/table_orders_view_context.h"

class QHBoxLayout;

// The area tabs above the table map: the open tables, the empty tables and one tab per area (in
// floor-plan mode the areas alone), each with its count. Redrawn only when tables become taken
// or free, typed-name orders come or go, or the state asks for it: a change of amounts leaves
// the row alone.
class TableOrdersCategories : public QWidget {
    Q_OBJECT
public:
    explicit TableOrdersCategories(TableOrdersViewContextPtr context, QWidget* parent = nullptr);

    const TableMapTabs& tabs() const { return tabs_; }
    int rebuildCount() const { return rebuilds_; }
    // Chooses the tab at a position, as a tap on it does.
    void choose(int position);

private:
    void rebuild(const TableOrdersState& state);

    TableOrdersViewContextPtr context_;
    QHBoxLayout* holder_;
    QWidget* row_ = nullptr;
    TableMapTabs tabs_;
    std::optional<TableOrdersState> shown_;
    int rebuilds_ = 0;
};
