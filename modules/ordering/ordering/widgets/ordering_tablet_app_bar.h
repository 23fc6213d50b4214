#pragma once

#include <QPointer>
#include <QWidget>

#include "ordering/utils/route_push_guard.h"

struct Order;
class OrderingOrderBloc;
class OrderingProductBloc;
class QLabel;
class QPushButton;
class QToolButton;

// The tablet order screen's title bar on the primary colour: the leading control, the order's
// title, the product search (a button that opens the multi-select product page) and the
// split-line toggle. It keeps no state; the title follows the order's code and table.
class OrderingTabletAppBar : public QWidget {
    Q_OBJECT
public:
    OrderingTabletAppBar(OrderingOrderBloc* order, OrderingProductBloc* products, bool atCounter,
                         QWidget* leading, bool showOmniButton, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    QToolButton* splitToggle() const { return split_; }
    QPushButton* searchButton() const { return search_; }

    // The order's title: its code (or local code), with the table's name when it has one.
    static QString titleOf(const Order& order);

private:
    void redraw();

    QPointer<OrderingOrderBloc> order_;
    QPointer<OrderingProductBloc> products_;
    bool atCounter_;
    QLabel* title_ = nullptr;
    QPushButton* search_ = nullptr;
    QToolButton* split_ = nullptr;
    RoutePushGuard searchPush_;
};
