#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "sales_core/cart/customer/sc_customer_bar.h"

// The title-bar customer button: an add-person outline without a customer, a person with one.
// A tap opens the picker; a chosen customer goes to `onChanged`.
class SCCustomerAction : public QWidget {
    Q_OBJECT
public:
    SCCustomerAction(std::optional<CartCustomerView> customer,
                     std::function<void(CartCustomerView)> onChanged, CartCustomerPages pages,
                     QWidget* parent = nullptr);
    void pick();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(CartCustomerView)> onChanged_;
    CartCustomerPages pages_;
};
