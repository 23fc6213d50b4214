#pragma once

#include <QWidget>

#include "table_orders/table_map_content.h"
#include "table_orders/table_orders_view_context.h"

class TableOrdersMoreButton;

// The take-away or delivery card: the orders without a table, coloured by the first one.
class FixedItem : public QWidget {
    Q_OBJECT
public:
    FixedItem(TableOrdersViewContextPtr context, TableMapFixedCard card, QWidget* parent = nullptr);

    const TableMapFixedCard& card() const { return card_; }
    bool hasOrders() const { return !card_.orders.empty(); }
    QColor backgroundColor() const;
    TableOrdersMoreButton* moreButton() const { return more_; }

    QSize sizeHint() const override { return {220, 126}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TableOrdersViewContextPtr context_;
    TableMapFixedCard card_;
    TableOrdersMoreButton* more_ = nullptr;
};
