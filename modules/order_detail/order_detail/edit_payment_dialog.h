#pragma once

#include <QWidget>

#include <optional>

#include "data/entities/order/order.h"
#include "order_detail/edit_payment_bloc.h"

class QVBoxLayout;
class QHBoxLayout;
class QLineEdit;

// The dialog that moves a paid order's payment between the shop's funds: the fund choices, one
// row per payment with its amount, the reason and the save button. It closes with the stored
// order after a save.
class EditPaymentDialog : public QWidget {
public:
    EditPaymentDialog(Order order, EditPaymentEnvironment environment, QWidget* parent = nullptr);
    ~EditPaymentDialog() override;

    EditPaymentBloc* bloc() const { return bloc_; }
    // Shows the dialog over the window of `context`; the stored order after a save, else none.
    static QCoro::Task<std::optional<Order>> open(QWidget* context, Order order);

private:
    void render(const EditPaymentState& state);

    EditPaymentBloc* bloc_ = nullptr;
    QHBoxLayout* funds_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QLineEdit* reason_ = nullptr;
};
