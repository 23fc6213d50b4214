#include "manage_customer/list_customer/customer_page.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <chrono>

#include "common/clock.h"
#include "common/controls/navigation/navigator.h"
#include "common/session/permission_ext.h"
#include "manage_customer/add_customer/add_customer_args.h"
#include "manage_customer/manage_customer_routes.h"
#include "resources/s.h"

using namespace std::chrono_literals;

CustomerPage::CustomerPage(std::optional<ShopBranch> branch, std::optional<ListCustomerEnvironment> env,
                           QWidget* parent)
    : QWidget(parent) {
    bloc_ = new ListCustomerBloc(env ? std::move(*env) : ListCustomerEnvironment::standard(this));
    auto* title = new QLabel(S::current().listCustomer());
    title->setAlignment(Qt::AlignCenter);
    search_ = new QLineEdit;
    search_->setPlaceholderText(S::current().searchCustomer());
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int generation = ++searchGeneration_;
        QPointer<CustomerPage> self(this);
        Clock::instance().singleShot(1s, this, [self, generation, text] {
            if (self && generation == self->searchGeneration_) self->search(text);
        });
    });
    connect(search_, &QLineEdit::returnPressed, this, [this] { search(search_->text()); });
    list_ = new QListWidget;
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        QScrollBar* bar = list_->verticalScrollBar();
        const ListViewState<Customer>& s = bloc_->state().listCustomer;
        if (bar->maximum() > 0 && value >= bar->maximum() - 50 && !s.isFull && !s.isLoading)
            bloc_->add(ListCustomerEvent::OnLoadCustomer{});
    });
    auto* add = new QPushButton(S::current().addNewCustomer());
    connect(add, &QPushButton::clicked, this, &CustomerPage::addCustomer);
    auto* remove = new QPushButton(S::current().deleteCustomer());
    connect(remove, &QPushButton::clicked, this, [this] { deleteRow(list_->currentRow()); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(add);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(search_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    bloc_->listen(this, [this](const ListCustomerState& state) { onState(state); });
    bloc_->add(ListCustomerEvent::Init{std::move(branch)});
}

CustomerPage::~CustomerPage() { bloc_->closeAndDeleteLater(); }

void CustomerPage::search(const QString& text) {
    ++searchGeneration_;
    bloc_->add(ListCustomerEvent::SearchCustomer{text});
}

void CustomerPage::deleteRow(int row) {
    const QList<Customer>& customers = bloc_->state().listCustomer.data;
    if (row < 0 || row >= customers.size()) return;
    bloc_->add(ListCustomerEvent::RemoveCustomer{customers[row], {}});
}

void CustomerPage::addCustomer() {
    if (!PermissionExt::checkAndNoti(Permission::addCustomer)) return;
    Navigator* navigator = Navigator::maybeOf(this);
    if (!navigator) return;
    QPointer<ListCustomerBloc> bloc(bloc_);
    AddCustomerArgs form;
    form.selectedBranch = bloc_->state().selectedBranch;
    form.onSaved = [bloc](const Customer& saved) {
        if (bloc) bloc->add(ListCustomerEvent::AddCustomer{saved});
    };
    navigator->pushNamed(QString::fromLatin1(ManageCustomerRoutes::kAddCustomer), QVariant::fromValue(form));
}

void CustomerPage::onState(const ListCustomerState& state) {
    if (state.needReload) {
        bloc_->add(ListCustomerEvent::OnLoadCustomer{true, true});
    }
    list_->clear();
    for (const Customer& customer : state.listCustomer.data) {
        list_->addItem(customer.name.value_or(QString()) + QLatin1Char('\n') + customer.tel.value_or(QString()));
    }
}
