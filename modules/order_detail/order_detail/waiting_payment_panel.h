#pragma once

#include <QWidget>

// The panel a payment provider shows while the customer pays outside the cashier's screen: the
// amount, its conversion to đồng when a rate above 1 is given, the payment text and the warning
// not to close the payment. While the provider's page is still loading a placeholder stands in
// for the animation and the warning is left out.
class WaitingPaymentPanel : public QWidget {
public:
    struct Args {
        double amount = 0;
        QString content;
        QString animation;  // the provider's animation asset
        double height = 180;
        double exchangeRate = 1;
        bool loading = false;
    };
    explicit WaitingPaymentPanel(Args args, QWidget* parent = nullptr);
};
