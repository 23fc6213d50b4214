#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "order_payment/bloc/order_payment_adjustment_events.h"

class OrderPaymentBloc;
class QVBoxLayout;
struct OrderPaymentState;

namespace QCoro {
template <typename T>
class Task;
}

// One money line of the adjustment block.
struct PaymentAdjustmentLine {
    enum class Kind { discount, surcharge, tax, taxTotals, partnerDiscount, vatReduction, tips };
    Kind kind = Kind::discount;
    QString label;
    bool editable = false;
    double value = 0;  // the percent or amount in the switch; the percent after a read-only label
    bool isPercent = false;
    double amount = 0;  // signed: what the line adds to the bill
    bool noPercentLabel = false;
    bool deletable = false;
    QList<std::pair<QString, double>> rows;  // the tax totals column

    // The label with " (10%)" for a read-only line that carries a percent.
    QString labelText() const;
    // Whether the amount (and the delete button) is shown.
    bool showsAmount() const { return value != 0 || amount != 0; }
};

// The money lines between the provisional amount and the amount to pay, from the state alone.
namespace PaymentAdjustmentLines {
QList<PaymentAdjustmentLine> build(const OrderPaymentState& state, bool canDiscountBill,
                                   bool canSurcharge);
}

// What the adjustment block asks outside itself; `standard()` binds the signed-in user's
// permissions, the one-time-code gate and the order adjustment editor.
struct PaymentAdjustmentAccess {
    std::function<bool()> hasDiscountPermission;
    // The one-time-code gate offers the bill discount to a user without the permission.
    std::function<bool()> discountCodeEnabled;
    std::function<QCoro::Task<bool>(QWidget* context)> verifyDiscountCode;
    std::function<void(const QString& message)> toastError;
    // Opens the editor of the discount (true) or surcharge; `limit` caps a discount.
    std::function<void(QWidget* context, bool discount, const Order& order, double limit,
                       std::function<void(std::optional<OrderAdjustmentConfig>,
                                          std::optional<QList<DischargeDto>>)>
                           submit)>
        openEditor;
    bool tablet = true;

    static PaymentAdjustmentAccess standard();
};

// The discount, surcharge, tax, partner discount, VAT reduction and tips of the order being
// paid. It changes nothing itself: every control sends an event to the checkout, and it
// redraws when a state asks the adjustment block to.
class PaymentMoneyAdjustment : public QWidget {
    Q_OBJECT
public:
    PaymentMoneyAdjustment(OrderPaymentBloc* bloc, PaymentAdjustmentAccess access,
                           QWidget* parent = nullptr);

    const QList<PaymentAdjustmentLine>& lines() const { return lines_; }
    // The line controls, as a tap on them runs them.
    void togglePercent(PaymentAdjustmentLine::Kind kind, bool isPercent);
    void openEditor(PaymentAdjustmentLine::Kind kind);
    void deleteLine(PaymentAdjustmentLine::Kind kind);

private:
    void rebuild();
    bool canDiscountBill() const;
    // Runs `action` when the user may discount the bill, by permission or by a one-time code.
    void whenDiscountAllowed(std::function<void()> action);
    // The discount's gate, or the surcharge's permission with its message.
    void whenAllowed(bool discount, std::function<void()> action);
    bool surchargeAllowed() const;

    OrderPaymentBloc* bloc_;
    PaymentAdjustmentAccess access_;
    QVBoxLayout* column_;
    QList<PaymentAdjustmentLine> lines_;
};
