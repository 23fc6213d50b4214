#pragma once

#include <QWidget>

#include "table_orders/table_map_content.h"
#include "table_orders/table_orders_view_context.h"

class TableOrdersMoreButton;

// The card of one table (or of an order that names its table by text): free or taken at a
// glance, who is served, since when, for how much and for how many guests, and whether the
// table is open to QR ordering. A tap opens it through the table map's tap flow.
class TableItem : public QWidget {
    Q_OBJECT
public:
    TableItem(TableOrdersViewContextPtr context, TableMapCard card, bool popOnTap = false,
              QWidget* parent = nullptr);

    const TableMapCard& card() const { return card_; }
    bool isEmpty() const { return card_.orders.empty(); }
    // Open to QR ordering: the shop asks for unlocking and the table's record is unlocked.
    bool isQrOpen() const;
    // What the card writes, top to bottom (header, name, detail line, footer), for tests and
    // for painting alike.
    QStringList texts() const;
    QColor backgroundColor() const;
    QColor headerColor() const;
    TableOrdersMoreButton* moreButton() const { return more_; }

    // Whole minutes, truncated, as "<n>m".
    static QString formatTime(std::int64_t seconds);

    QSize sizeHint() const override { return {220, 126}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TableOrdersViewContextPtr context_;
    TableMapCard card_;
    bool popOnTap_;
    TableOrdersMoreButton* more_;
};
