#pragma once

#include <QWidget>

class CText;
class OrderPaymentBloc;
struct Order;

// The total line of the checkout: what the order still asks after the payments it already
// carries. The phone form closes the summary card; the tablet form is the left card's footer.
class PaymentTotalAmount : public QWidget {
    Q_OBJECT
public:
    PaymentTotalAmount(OrderPaymentBloc* bloc, bool tablet, QWidget* parent = nullptr);

    // "grand_total" minus the payment lines stored in the order.
    static double amountOf(const Order& order);
    QString shownAmount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool tablet_;
    CText* amount_ = nullptr;
};
