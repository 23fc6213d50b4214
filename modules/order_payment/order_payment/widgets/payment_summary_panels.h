#pragma once

#include <QWidget>

class CText;
class OrderPaymentBloc;

// The small rows of the checkout's summary card. Each follows the state machine's state itself.

// "Tạm tính" and the order's provisional amount; always shown.
class PaymentProvisionalAmount : public QWidget {
    Q_OBJECT
public:
    explicit PaymentProvisionalAmount(OrderPaymentBloc* bloc, QWidget* parent = nullptr);
    QString shownAmount() const;

private:
    CText* amount_ = nullptr;
};

// "Phí vận chuyển" and the order's shipping fee; hidden while the fee is not above 0.
class PaymentShippingPrice : public QWidget {
    Q_OBJECT
public:
    explicit PaymentShippingPrice(OrderPaymentBloc* bloc, QWidget* parent = nullptr);

private:
    CText* amount_ = nullptr;
};

// The card-ticket option, shown only while the order sells a prepaid card.
class IssuePrepaidCard : public QWidget {
    Q_OBJECT
public:
    explicit IssuePrepaidCard(OrderPaymentBloc* bloc, QWidget* parent = nullptr);
};
