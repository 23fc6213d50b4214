#pragma once

#include <QWidget>

#include <optional>

#include "manage_customer/add_customer/add_customer_args.h"
#include "manage_customer/add_customer/add_customer_bloc.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The customer form ("/add_customer_page"): creates or edits one customer and hands the saved
// customer to the opener's callback after closing.
class AddCustomerPage : public QWidget {
    Q_OBJECT
public:
    explicit AddCustomerPage(AddCustomerArgs args,
                             std::optional<AddCustomerEnvironment> env = std::nullopt,
                             QWidget* parent = nullptr);
    ~AddCustomerPage() override;

    AddCustomerBloc* bloc() const { return bloc_; }
    const AddCustomerArgs& args() const { return args_; }
    CustomerFormTexts texts() const;
    void setTexts(const CustomerFormTexts& texts);
    void save();

private:
    void onState(const AddCustomerState& state);

    AddCustomerArgs args_;
    AddCustomerBloc* bloc_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* tel_ = nullptr;
    QLineEdit* identity_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* delivery_ = nullptr;
    QLineEdit* taxCode_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLineEdit* website_ = nullptr;
    QLineEdit* notes_ = nullptr;
    QLineEdit* companyName_ = nullptr;
    QLineEdit* companyAddress_ = nullptr;
    QLineEdit* debtPercent_ = nullptr;
    QComboBox* group_ = nullptr;
    QCheckBox* status_ = nullptr;
    QCheckBox* allowDebt_ = nullptr;
    QCheckBox* company_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    bool filled_ = false;
};
