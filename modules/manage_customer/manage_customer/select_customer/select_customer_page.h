#pragma once

#include <QWidget>

#include <optional>

#include "manage_customer/select_customer/select_customer_args.h"
#include "manage_customer/select_customer/select_customer_bloc.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The customer picker ("/select_customer"): a searchable, paged list of the shop's customers,
// a look-up by scanned code and, in multiple selection, a selection confirmed by a button. The
// route's result is the chosen Customer, or the QList<Customer> confirmed.
class SelectCustomerPage : public QWidget {
    Q_OBJECT
public:
    explicit SelectCustomerPage(SelectCustomerArgs args,
                                std::optional<SelectCustomerEnvironment> env = std::nullopt,
                                QWidget* parent = nullptr);
    ~SelectCustomerPage() override;

    const SelectCustomerArgs& args() const { return args_; }
    SelectCustomerBloc* bloc() const { return bloc_; }
    QListWidget* list() const { return list_; }
    QLineEdit* searchField() const { return search_; }
    // The result handed to the route (also to `onResult` of tests); none when closed otherwise.
    std::function<void(const QVariant&)> onResult;

    // What a scanner or the camera read.
    void lookUpCode(const QString& code);
    // Searches now, as a submit of the search field does.
    void searchNow(const QString& text);
    void tapRow(int row);

private:
    void onState(const SelectCustomerState& state);
    void searchSoon(const QString& text);
    void finish(const QVariant& result);
    void addCustomer();

    SelectCustomerArgs args_;
    SelectCustomerBloc* bloc_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* prompt_ = nullptr;
    QWidget* selectionRow_ = nullptr;
    QPushButton* confirm_ = nullptr;
    int searchGeneration_ = 0;
    bool finished_ = false;
};
