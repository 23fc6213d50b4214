#pragma once

#include <QWidget>

#include <optional>

#include "customer_debt/pay_debt_bloc.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// The debt payment page ("/pay_debt_page"): the amount (bounded by the debt), the fund that
// receives it, the date, a note and the accounting flag; pays once and closes.
class PayDebtPage : public QWidget {
    Q_OBJECT
public:
    explicit PayDebtPage(PayDebtArgs args, std::optional<PayDebtEnvironment> env = std::nullopt,
                         QWidget* parent = nullptr);
    ~PayDebtPage() override;

    PayDebtBloc* bloc() const { return bloc_; }
    QLineEdit* amountField() const { return amount_; }
    QLineEdit* noteField() const { return note_; }
    void pay();

private:
    void onState(const PayDebtState& state);

    PayDebtBloc* bloc_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLineEdit* note_ = nullptr;
    QComboBox* fund_ = nullptr;
    QDateEdit* date_ = nullptr;
    QCheckBox* accounting_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* payButton_ = nullptr;
};
