#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "data/entities/customer/customer_group.h"
#include "manage_customer/add_customer/add_customer_args.h"

// The typed entries of the customer form.
struct CustomerFormTexts {
    QString name, code, tel, identificationNumber, address, deliveryAddress, taxCode, email,
        website, notes, companyName, companyAddress, debtPercent;
};

struct AddCustomerState {
    std::optional<Customer> customer;
    QList<CustomerGroup> listCustomerGroup;
    std::optional<CustomerGroup> group;
    bool customerStatus = true;
    std::int64_t customerType = 0;  // 0 individual, 1 company
    std::int64_t customerGender = 0;  // 0 men, 1 women
    bool allowDebt = false;
    // The first load finished. Editing is refused until it has: a form never filled from the
    // customer would send empty fields over the stored ones.
    bool loaded = false;
    bool isSaving = false;
    // The form has saved and is closing: a second tap must not create a second customer.
    bool saved = false;
};

struct AddCustomerEvent {
    struct Init {};
    struct ChangeGroup {
        CustomerGroup group;
    };
    struct ChangeCustomerStatus {
        bool active;
    };
    struct ChangeCustomerType {
        std::int64_t type;
    };
    struct ChangeGender {
        std::int64_t gender;
    };
    struct ChangeAllowDebt {
        bool allow;
    };
    // `done` receives the server's customer after a successful save.
    struct Save {
        CustomerFormTexts texts;
        std::function<void(const Customer&)> done;
    };
};

struct AddCustomerEnvironment {
    std::function<QCoro::Task<QList<CustomerGroup>>(Json filter)> getListCustomerGroup;
    std::function<QCoro::Task<Customer>(Json customer)> addCustomer;
    std::function<QCoro::Task<Customer>(Customer customer)> updateCustomer;
    std::function<std::optional<std::int64_t>()> signedInShop;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> showError;
    std::function<void(const QString&)> showSuccess;

    static AddCustomerEnvironment standard();
};

// The customer form's decisions: loading the groups, filling from an edited customer, checking
// the entries and building the record that goes to the server.
class AddCustomerBloc : public Bloc<AddCustomerState> {
    Q_OBJECT
public:
    using Event = AddCustomerEvent;

    AddCustomerBloc(AddCustomerArgs args, AddCustomerEnvironment env, QObject* parent = nullptr);
    ~AddCustomerBloc() override;

    // The entries an edited customer opens with.
    static CustomerFormTexts textsOf(const std::optional<Customer>& customer);
    // The first message of a failing entry, or none.
    static std::optional<QString> validate(const CustomerFormTexts& texts);
    // The record to send. The branch's access token never goes into a customer record, and a
    // customer whose group is not among the loaded ones keeps it.
    Customer build(const CustomerFormTexts& texts) const;
    bool isEditing() const { return args_.customer.has_value(); }
    // The group a form opens with: the customer's own when listed, none when the customer has
    // an unlisted one (kept on save), else the shop's default group.
    static std::optional<CustomerGroup> groupFor(const QList<CustomerGroup>& groups,
                                                 const std::optional<Customer>& customer);

private:
    using Emit = Emitter<AddCustomerState>;
    QCoro::Task<void> onInit(const Event::Init& event, Emit& emitter);
    QCoro::Task<void> onSave(const Event::Save& event, Emit& emitter);

    AddCustomerArgs args_;
    AddCustomerEnvironment env_;
};
