#include "manage_customer/add_customer/add_customer_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/navigation/navigator.h"
#include "resources/s.h"

AddCustomerPage::AddCustomerPage(AddCustomerArgs args, std::optional<AddCustomerEnvironment> env,
                                 QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    bloc_ = new AddCustomerBloc(args_, env ? std::move(*env) : AddCustomerEnvironment::standard());
    const bool editing = args_.customer.has_value();

    auto* title = new QLabel(editing ? S::current().updateCustomer() : S::current().addNewCustomer());
    title->setAlignment(Qt::AlignCenter);
    auto* form = new QWidget;
    auto* rows = new QFormLayout(form);
    const auto field = [rows](const QString& label, QLineEdit*& edit) {
        edit = new QLineEdit;
        rows->addRow(label, edit);
    };
    field(S::current().fullName(), name_);
    field(S::current().customerCode(), code_);
    field(QStringLiteral("Số điện thoại"), tel_);
    field(QStringLiteral("CCCD"), identity_);
    field(S::current().address(), address_);
    field(QStringLiteral("Địa chỉ giao hàng"), delivery_);
    field(S::current().taxCode(), taxCode_);
    field(QStringLiteral("Email"), email_);
    field(QStringLiteral("Website"), website_);
    field(QStringLiteral("Ghi chú"), notes_);
    company_ = new QCheckBox(QStringLiteral("Công ty"));
    rows->addRow(company_);
    field(QStringLiteral("Tên công ty"), companyName_);
    field(QStringLiteral("Địa chỉ công ty"), companyAddress_);
    group_ = new QComboBox;
    rows->addRow(S::current().customerGroup(), group_);
    status_ = new QCheckBox(QStringLiteral("Hoạt động"));
    allowDebt_ = new QCheckBox(QStringLiteral("Cho phép ghi nợ"));
    rows->addRow(status_);
    rows->addRow(allowDebt_);
    field(QStringLiteral("Hạn mức nợ (%)"), debtPercent_);

    connect(company_, &QCheckBox::toggled, this, [this](bool on) {
        bloc_->add(AddCustomerEvent::ChangeCustomerType{on ? 1 : 0});
    });
    connect(status_, &QCheckBox::toggled, this,
            [this](bool on) { bloc_->add(AddCustomerEvent::ChangeCustomerStatus{on}); });
    connect(allowDebt_, &QCheckBox::toggled, this,
            [this](bool on) { bloc_->add(AddCustomerEvent::ChangeAllowDebt{on}); });
    connect(group_, &QComboBox::activated, this, [this](int index) {
        const QList<CustomerGroup>& groups = bloc_->state().listCustomerGroup;
        if (index >= 0 && index < groups.size()) bloc_->add(AddCustomerEvent::ChangeGroup{groups[index]});
    });

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(form);
    saveButton_ = new QPushButton(editing ? S::current().update() : S::current().save());
    connect(saveButton_, &QPushButton::clicked, this, &AddCustomerPage::save);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(scroll, 1);
    layout->addWidget(saveButton_);

    bloc_->listen(this, [this](const AddCustomerState& state) { onState(state); });
    onState(bloc_->state());
    bloc_->add(AddCustomerEvent::Init{});
}

AddCustomerPage::~AddCustomerPage() { bloc_->closeAndDeleteLater(); }

CustomerFormTexts AddCustomerPage::texts() const {
    return {name_->text(),     code_->text(),    tel_->text(),   identity_->text(),
            address_->text(),  delivery_->text(), taxCode_->text(), email_->text(),
            website_->text(),  notes_->text(),   companyName_->text(), companyAddress_->text(),
            debtPercent_->text()};
}

void AddCustomerPage::setTexts(const CustomerFormTexts& t) {
    name_->setText(t.name);
    code_->setText(t.code);
    tel_->setText(t.tel);
    identity_->setText(t.identificationNumber);
    address_->setText(t.address);
    delivery_->setText(t.deliveryAddress);
    taxCode_->setText(t.taxCode);
    email_->setText(t.email);
    website_->setText(t.website);
    notes_->setText(t.notes);
    companyName_->setText(t.companyName);
    companyAddress_->setText(t.companyAddress);
    debtPercent_->setText(t.debtPercent);
}

void AddCustomerPage::save() {
    QPointer<AddCustomerPage> self(this);
    const std::function<void(const Customer&)> onSaved = args_.onSaved;
    bloc_->add(AddCustomerEvent::Save{texts(), [self, onSaved](const Customer& saved) {
                                          // The form closes first; the opener then gets the customer.
                                          if (self) {
                                              if (Navigator* navigator = Navigator::maybeOf(self)) navigator->pop();
                                          }
                                          if (onSaved) onSaved(saved);
                                      }});
}

void AddCustomerPage::onState(const AddCustomerState& state) {
    // The entries are filled from the edited customer only once the form has loaded.
    if (state.loaded && !filled_) {
        filled_ = true;
        setTexts(AddCustomerBloc::textsOf(args_.customer));
    }
    group_->clear();
    for (const CustomerGroup& g : state.listCustomerGroup) group_->addItem(g.groupName.value_or(QString()));
    if (state.group) {
        for (int i = 0; i < state.listCustomerGroup.size(); ++i) {
            if (state.listCustomerGroup[i].groupId == state.group->groupId) group_->setCurrentIndex(i);
        }
    } else {
        group_->setCurrentIndex(-1);
    }
    const QSignalBlocker b1(status_), b2(allowDebt_), b3(company_);
    status_->setChecked(state.customerStatus);
    allowDebt_->setChecked(state.allowDebt);
    company_->setChecked(state.customerType == 1);
    companyName_->setEnabled(state.customerType == 1);
    companyAddress_->setEnabled(state.customerType == 1);
    saveButton_->setEnabled(!state.isSaving);
}
