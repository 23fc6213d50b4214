#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include "order_payment/bloc/order_payment_state.h"

class OrderPaymentBloc;
class QCheckBox;
class QVBoxLayout;

// What the e-invoice block reaches outside itself.
struct PaymentEInvoiceAccess {
    // The user holds `publishEInvoice` and the device is the cashier; asked at every redraw.
    std::function<bool()> canExport;
    // Opens the buyer form of the checkout.
    std::function<void(QWidget* context)> openInfoPage;
    // Applies new e-invoice choices; `writeIntoOrder` writes the invoice data into the order,
    // false clears it.
    std::function<void(EInvoiceState state, bool writeIntoOrder)> changeEInvoiceState;
};

// The e-invoice request of the payment: the issue-now box, the buyer form and the buyer data
// already on the order.
class PaymentExtraCheckboxes : public QWidget {
    Q_OBJECT
public:
    PaymentExtraCheckboxes(OrderPaymentBloc* bloc, PaymentEInvoiceAccess access,
                           QWidget* parent = nullptr);

    // The buyer card's lines from the order's stored e-invoice text; none without data.
    static std::optional<QStringList> buyerLines(const std::optional<QString>& eInvoiceText,
                                                 const EInvoiceState& state);
    void setIssueNow(bool on);
    void deleteBuyer();

private:
    void rebuild();

    OrderPaymentBloc* bloc_;
    PaymentEInvoiceAccess access_;
    QVBoxLayout* column_;
};
