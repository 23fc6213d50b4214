#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include "ordering/app_bar/ordering_product_app_bar.h"
#include "sales_core/cart/customer/sc_customer_bar.h"

class OrderingOrderBloc;
class QVBoxLayout;

// The order screens' customer bar, bound to the order machine: it shows the state's customer
// and the order's payments so far, and a choice (or a removal) goes to the order with
// `OnChangeCustomer` once the order's edit right holds (the stronger right once the order waits
// for payment; a refusal is told). An online or delivery-platform order offers no change.
// It is drawn again only when what it shows changes.
class OrderingCustomerRow : public QWidget {
    Q_OBJECT
public:
    OrderingCustomerRow(OrderingOrderBloc* order, OrderingAppBarEnvironment env,
                        CartCustomerPages pages, QWidget* parent = nullptr);

    SCCustomerBar* bar() const { return bar_; }
    // What the bar reports: the edit right is checked when the change is made, not when the bar
    // was drawn.
    void change(const std::optional<CartCustomerView>& chosen);

    static CartCustomerView viewOf(const std::optional<OrderCustomer>& customer);
    static OrderCustomer customerOf(const CartCustomerView& view);

private:
    void redraw();

    QPointer<OrderingOrderBloc> order_;
    OrderingAppBarEnvironment env_;
    CartCustomerPages pages_;
    QVBoxLayout* layout_ = nullptr;
    QPointer<SCCustomerBar> bar_;
    QString shownKey_;
};
