#pragma once

#include <QWidget>

#include <functional>

class CButton;
class Numpad;
class OrderPaymentBloc;
class TextController;

// The tablet keypad beside the payment methods: the money keypad on the state machine's amount
// field with the pay button as its extra key. Keys and pay button are enabled only while the
// checkout can be paid and the state machine is not handling any event.
class PaymentNumberKeyboard : public QWidget {
    Q_OBJECT
public:
    PaymentNumberKeyboard(OrderPaymentBloc* bloc, TextController* amount,
                          std::function<void(bool printServiceTicket)> onPay,
                          QWidget* parent = nullptr);

    bool isPadEnabled() const { return enabled_; }
    Numpad* numpad() const { return numpad_; }
    CButton* payButton() const { return pay_; }

    // Whether the checkout form of the amount sheet replaces the prefilled amount on its first
    // key (the delivery form adds to it).
    enum class SheetForm { checkout, delivery };
    // The amount sheet of phones, prefilled with `amount`; `onDone` gets the typed number
    // (0 when the text is no number). Closing it otherwise changes nothing.
    static void showAsModal(QWidget* context, std::function<void(double)> onDone, double amount,
                            SheetForm form = SheetForm::checkout);

private:
    void refresh();

    OrderPaymentBloc* bloc_;
    Numpad* numpad_ = nullptr;
    CButton* pay_ = nullptr;
    bool enabled_ = false;
};
