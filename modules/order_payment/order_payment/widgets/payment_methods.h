#pragma once

#include <QWidget>

class OrderPaymentBloc;
class QVBoxLayout;
class QHBoxLayout;
class TextController;

// The checkout's payment block: one card per fund or group, the payments already made and
// added, the line of the payment being entered (bound to the amount field), the change and the
// suggested cash amounts. The cards are disabled while the state machine handles any event; the
// whole block is redrawn only for a state that asks for it, the typing-dependent parts follow
// the amount field and the change directly. `quick` is the reduced form of the quick payment.
class PaymentMethods : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        OrderPaymentBloc* bloc = nullptr;
        TextController* amount = nullptr;  // the page's view of the state machine's amount field
        bool tablet = true;
        bool quick = false;
    };
    explicit PaymentMethods(Fields fields, QWidget* parent = nullptr);

    // The fund and group cards and the suggested amounts, in display order.
    QList<QWidget*> fundCards() const { return fundCards_; }
    QList<QWidget*> hintCards() const { return hintCards_; }
    QWidget* changeLine() const { return changeLine_; }

private:
    void rebuild();
    void rebuildChange();
    void rebuildHints();
    void setCardsEnabled(bool enabled);
    void openGroupMenu(QWidget* card, int index);

    Fields f_;
    QHBoxLayout* cardsRow_ = nullptr;
    QVBoxLayout* lines_ = nullptr;
    QWidget* changeLine_ = nullptr;
    QHBoxLayout* hintsRow_ = nullptr;
    QWidget* hintsBox_ = nullptr;
    QList<QWidget*> fundCards_;
    QList<QWidget*> hintCards_;
};
