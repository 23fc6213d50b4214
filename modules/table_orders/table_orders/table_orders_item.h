#pragma once

#include <QPointer>
#include <QWidget>

#include "table_orders/table_orders_view_context.h"

class QScrollArea;
class QVBoxLayout;
class TableFloorPlan;
class TableGroupItems;

// The body of the table map: the groups of cards for the selected tab, or the floor plan of the
// selected area, in one scrolling list that starts at the top again on every change of tab.
class TableOrdersItem : public QWidget {
    Q_OBJECT
public:
    explicit TableOrdersItem(TableOrdersViewContextPtr context, QWidget* parent = nullptr);

    // The pull-to-refresh: fetches the server's open orders again.
    void refresh();
    std::vector<TableGroupItems*> groups() const;
    TableFloorPlan* floorPlan() const;

private:
    void rebuild(const TableOrdersState& state);

    TableOrdersViewContextPtr context_;
    QScrollArea* scroll_;
    QWidget* content_ = nullptr;
    QPointer<TableFloorPlan> plan_;
    std::int64_t shownTab_ = -1;
};
