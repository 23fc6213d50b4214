#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class OrderPaymentBloc;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
struct CommisionExpenseState;

namespace QCoro {
template <typename T>
class Task;
}

// The commission paid out of the order: to a staff member or a partner, why, and how much.
// Everything it shows is the state's commission value; every control sends an event.
class PaymentCommisionExpense : public QWidget {
    Q_OBJECT
public:
    // `askAmount` asks for another amount, prefilled; none when cancelled.
    PaymentCommisionExpense(
        OrderPaymentBloc* bloc,
        std::function<QCoro::Task<std::optional<double>>(QWidget* context, double current)>
            askAmount,
        bool tablet = true, QWidget* parent = nullptr);

    // The other-amount card is checked for an amount above 0 that is none of the suggestions.
    static bool otherAmountChecked(const CommisionExpenseState& state);
    void chooseOtherAmount();

private:
    void rebuild();

    OrderPaymentBloc* bloc_;
    std::function<QCoro::Task<std::optional<double>>(QWidget*, double)> askAmount_;
    QRadioButton* staff_;
    QRadioButton* partner_;
    QComboBox* people_;
    QLineEdit* reason_;
    QHBoxLayout* cards_;
    bool rebuilding_ = false;
};
