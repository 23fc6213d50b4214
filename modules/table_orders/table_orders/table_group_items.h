#pragma once

#include <QWidget>

#include <vector>

#include "table_orders/table_map_content.h"
#include "table_orders/table_orders_view_context.h"

class QGridLayout;

// A titled group of the table map: its cards in a grid as high as its rows (the body's list
// scrolls, not the grid), or the floor plan of its area.
class TableGroupItems : public QWidget {
    Q_OBJECT
public:
    TableGroupItems(TableOrdersViewContextPtr context, TableMapGroup group, bool popOnTap = false,
                    QWidget* parent = nullptr);

    const TableMapGroup& group() const { return group_; }
    int columns() const { return columns_; }
    const std::vector<QWidget*>& cards() const { return cards_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutGrid();

    TableMapGroup group_;
    std::vector<QWidget*> cards_;
    QWidget* gridHost_ = nullptr;
    int columns_ = 0;
};
