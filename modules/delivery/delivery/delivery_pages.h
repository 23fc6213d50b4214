#pragma once

#include <QWidget>

#include <optional>

#include "data/entities/order/order.h"

class OrderingDeliveryBloc;
class DeliveryDetailBloc;
class DeliveryUnitBloc;
struct OrderingDeliveryEnvironment;
struct DeliveryDetailEnvironment;
struct DeliveryUnitEnvironment;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The delivery order screen: customer and address, order type, lines, shipping row with the
// carrier, payment on delivery or in advance, the note and the bottom bar that saves or creates.
class OrderingDeliveryPage : public QWidget {
public:
    explicit OrderingDeliveryPage(QWidget* parent = nullptr);
    OrderingDeliveryPage(OrderingDeliveryEnvironment environment, QWidget* parent);
    ~OrderingDeliveryPage() override;
    OrderingDeliveryBloc* bloc() const { return bloc_; }

private:
    void build(OrderingDeliveryEnvironment environment);
    void rebuild();
    void submit();

    OrderingDeliveryBloc* bloc_ = nullptr;
    QVBoxLayout* lines_ = nullptr;
    QLabel* customer_ = nullptr;
    QLineEdit* street_ = nullptr;
    QLineEdit* ward_ = nullptr;
    QLineEdit* province_ = nullptr;
    QRadioButton* delivery_ = nullptr;
    QRadioButton* pickUp_ = nullptr;
    QLabel* carrier_ = nullptr;
    QLineEdit* fee_ = nullptr;
    QRadioButton* cod_ = nullptr;
    QRadioButton* prepaid_ = nullptr;
    QWidget* funds_ = nullptr;
    QLabel* summary_ = nullptr;
    QLineEdit* note_ = nullptr;
    QPushButton* order_ = nullptr;
};

// The detail of a saved delivery order: progress, customer, lines, money lines and the actions
// (send to the carrier, complete, cancel).
class DeliveryDetailPage : public QWidget {
public:
    explicit DeliveryDetailPage(Order order, QWidget* parent = nullptr);
    DeliveryDetailPage(Order order, DeliveryDetailEnvironment environment, QWidget* parent);
    ~DeliveryDetailPage() override;
    DeliveryDetailBloc* bloc() const { return bloc_; }

private:
    void build(Order order, DeliveryDetailEnvironment environment);
    void rebuild();

    DeliveryDetailBloc* bloc_ = nullptr;
    QVBoxLayout* body_ = nullptr;
};
