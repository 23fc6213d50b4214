#pragma once

#include <QWidget>

#include <optional>

#include "manage_customer/list_customer/list_customer_bloc.h"

class QLineEdit;
class QListWidget;

// The customers page ("/list_customer_page"): the branch's customers, a search by name, the
// add button and, for the chosen row, delete (asked first, and only once the server has
// deleted the customer does its row go).
class CustomerPage : public QWidget {
    Q_OBJECT
public:
    explicit CustomerPage(std::optional<ShopBranch> branch = std::nullopt,
                          std::optional<ListCustomerEnvironment> env = std::nullopt,
                          QWidget* parent = nullptr);
    ~CustomerPage() override;

    ListCustomerBloc* bloc() const { return bloc_; }
    QListWidget* list() const { return list_; }
    void search(const QString& text);
    void deleteRow(int row);

private:
    void onState(const ListCustomerState& state);
    void addCustomer();

    ListCustomerBloc* bloc_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    int searchGeneration_ = 0;
};
