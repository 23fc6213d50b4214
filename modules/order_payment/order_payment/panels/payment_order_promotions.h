#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order_customer.h"
#include "data/entities/order/order_item.h"
#include "data/entities/promotion/promotion.h"

class OrderPaymentBloc;
class QVBoxLayout;
struct Order;
struct OrderPaymentState;

// One promotion, code or preset entry on the order, as the promotions block lists it.
struct PaymentPromotionRow {
    DischargeDto entry;
    bool discount = true;
    QString title;                // display reason, percent and " - " code
    std::optional<QString> code;  // discounts with a code show it again below
    double amount = 0;            // signed
};

// Every non-manual discount and surcharge of the order: the manual ones are the money
// adjustment block's.
namespace PaymentPromotionRows {
QList<PaymentPromotionRow> build(const OrderPaymentState& state);
}

// What the promotions block opens: the promotion chooser and the gift chooser of the sales
// screens. Each hands its choice to the callback it is given.
struct PaymentPromotionChoosers {
    // The chosen promotions and the customer chosen there; `close` closes the chooser.
    using Chosen = std::function<void(std::vector<Promotion> chosen,
                                      std::optional<OrderCustomer> customer,
                                      std::function<void()> close)>;
    std::function<void(QWidget* context, Order order, std::optional<OrderCustomer> customer,
                       std::vector<Promotion> applied, Chosen onChosen)>
        choosePromotions;
    // The gifts chosen for a free-gift promotion: the products as order lines.
    std::function<void(QWidget* context, Promotion promotion, QList<OrderItem> given,
                       std::function<void(QList<OrderItem> gifts)> onChosen)>
        chooseGifts;
};

// The promotions, codes and preset entries applied to the order, with their removal and the
// chooser row. A read-only block (a payment that does not complete the order) only lists them.
class PaymentOrderPromotions : public QWidget {
    Q_OBJECT
public:
    PaymentOrderPromotions(OrderPaymentBloc* bloc, bool readOnly,
                           PaymentPromotionChoosers choosers, QWidget* parent = nullptr);

    const QList<PaymentPromotionRow>& rows() const { return rows_; }
    void selectPromotion();
    // What the chooser's submit does with its choice.
    void submit(const std::vector<Promotion>& chosen, const std::optional<OrderCustomer>& customer,
                const std::function<void()>& close);

private:
    void rebuild();

    OrderPaymentBloc* bloc_;
    bool readOnly_;
    PaymentPromotionChoosers choosers_;
    QVBoxLayout* column_;
    QList<PaymentPromotionRow> rows_;
};
