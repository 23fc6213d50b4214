#pragma once

#include <QWidget>

#include <functional>

struct Order;

// The side drawer that reviews every line of the open order (cancelled ones included, without
// prices) above the total. The order is read once, when the drawer is built.
class CartReviewDrawer : public QWidget {
    Q_OBJECT
public:
    CartReviewDrawer(std::function<Order()> getOrder, std::function<double()> getTotal,
                     bool showOrderCode, QWidget* parent = nullptr);
};
