#include "manage_customer/select_customer/select_customer_page.h"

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
#include "common/controls/fields/barcode_listener.h"
#include "common/controls/navigation/navigator.h"
#include "common/session/permission_ext.h"
#include "manage_customer/add_customer/add_customer_args.h"
#include "manage_customer/manage_customer_routes.h"
#include "resources/s.h"

namespace {

using namespace std::chrono_literals;

QString selectCustomerRowText(const Customer& customer) {
    return customer.name.value_or(QString()) + QLatin1Char('\n') + customer.tel.value_or(QString());
}

}  // namespace

SelectCustomerPage::SelectCustomerPage(SelectCustomerArgs args,
                                       std::optional<SelectCustomerEnvironment> env, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    bloc_ = new SelectCustomerBloc(args_.isMultiSelect,
                                   env ? std::move(*env) : SelectCustomerEnvironment::standard());

    auto* title = new QLabel(S::current().listCustomer());
    title->setAlignment(Qt::AlignCenter);
    search_ = new QLineEdit;
    search_->setPlaceholderText(S::current().searchCustomer());
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textEdited, this, &SelectCustomerPage::searchSoon);
    connect(search_, &QLineEdit::returnPressed, this, [this] { searchNow(search_->text()); });

    selectionRow_ = new QWidget;
    auto* selection = new QHBoxLayout(selectionRow_);
    auto* selectAll = new QPushButton(S::current().selectAll());
    selectAll->setObjectName(QStringLiteral("select_all"));
    auto* deselectAll = new QPushButton(S::current().deselectAll());
    deselectAll->setObjectName(QStringLiteral("deselect_all"));
    connect(selectAll, &QPushButton::clicked, this, [this] { bloc_->add(SelectCustomerEvent::OnSelectAll{}); });
    connect(deselectAll, &QPushButton::clicked, this,
            [this] { bloc_->add(SelectCustomerEvent::OnDeselectAll{}); });
    selection->addWidget(selectAll);
    selection->addStretch();
    selection->addWidget(deselectAll);
    selectionRow_->setVisible(args_.isMultiSelect);

    prompt_ = new QLabel(S::current().selectCustomerSearchBeforeLoadTitle() + QLatin1Char('\n') +
                         S::current().selectCustomerSearchBeforeLoadSubtitle());
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setWordWrap(true);
    list_ = new QListWidget;
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { tapRow(list_->row(item)); });
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        QScrollBar* bar = list_->verticalScrollBar();
        const SelectCustomerState& s = bloc_->state();
        // Within about 50 px of the end.
        if (bar->maximum() > 0 && value >= bar->maximum() - 50 && !s.isLastPage && !s.isLoading)
            bloc_->add(SelectCustomerEvent::LoadMore{});
    });

    auto* add = new QPushButton(QStringLiteral("+"));
    add->setObjectName(QStringLiteral("add_customer"));
    connect(add, &QPushButton::clicked, this, &SelectCustomerPage::addCustomer);
    confirm_ = new QPushButton(S::current().confirm());
    confirm_->setVisible(args_.isMultiSelect);
    connect(confirm_, &QPushButton::clicked, this, [this] {
        QPointer<SelectCustomerPage> self(this);
        bloc_->add(SelectCustomerEvent::OnConfirm{[self](const QList<Customer>& chosen) {
            if (self) self->finish(QVariant::fromValue(chosen));
        }});
    });

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->addWidget(title);
    column->addWidget(search_);
    column->addWidget(selectionRow_);
    column->addWidget(prompt_);
    column->addWidget(list_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(confirm_, 1);
    bottom->addWidget(add);
    column->addLayout(bottom);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CBarcodeListener(body, [this](const QString& code) { lookUpCode(code); }));

    bloc_->listen(this, [this](const SelectCustomerState& state) { onState(state); });
    onState(bloc_->state());
    bloc_->add(SelectCustomerEvent::Initialize{args_.shop, std::nullopt, args_.selectType,
                                               args_.skipInitialLoad});
}

SelectCustomerPage::~SelectCustomerPage() { bloc_->closeAndDeleteLater(); }

void SelectCustomerPage::searchSoon(const QString& text) {
    const int generation = ++searchGeneration_;
    QPointer<SelectCustomerPage> self(this);
    Clock::instance().singleShot(1s, this, [self, generation, text] {
        if (self && generation == self->searchGeneration_) self->searchNow(text);
    });
}

void SelectCustomerPage::searchNow(const QString& text) {
    ++searchGeneration_;
    // Every search starts again from page 1; the prepaid-card filter was for the first load.
    bloc_->add(SelectCustomerEvent::Initialize{std::nullopt, text, SelectCustomerType::all, false});
}

void SelectCustomerPage::lookUpCode(const QString& code) {
    QPointer<SelectCustomerPage> self(this);
    bloc_->add(SelectCustomerEvent::OnSearch{code, [self](const Customer& customer) {
                                                 if (self) self->finish(QVariant::fromValue(customer));
                                             }});
}

void SelectCustomerPage::tapRow(int row) {
    const QList<Customer>& customers = bloc_->state().customers;
    if (row < 0 || row >= customers.size()) return;
    if (args_.isMultiSelect) {
        bloc_->add(SelectCustomerEvent::OnSelectCustomer{customers[row]});
    } else {
        finish(QVariant::fromValue(customers[row]));
    }
}

void SelectCustomerPage::finish(const QVariant& result) {
    if (finished_) return;
    finished_ = true;
    if (onResult) onResult(result);
    if (Navigator* navigator = Navigator::maybeOf(this)) navigator->pop(result);
}

void SelectCustomerPage::addCustomer() {
    if (!PermissionExt::checkAndNoti(Permission::addCustomer)) return;
    Navigator* navigator = Navigator::maybeOf(this);
    if (!navigator) return;
    QPointer<SelectCustomerPage> self(this);
    AddCustomerArgs form;
    form.onSaved = [self](const Customer& created) {
        if (!self) return;
        if (self->args_.isMultiSelect) {
            self->bloc_->add(SelectCustomerEvent::OnSelectCustomer{created});
        } else {
            self->finish(QVariant::fromValue(created));
        }
    };
    navigator->pushNamed(QString::fromLatin1(ManageCustomerRoutes::kAddCustomer), QVariant::fromValue(form));
}

void SelectCustomerPage::onState(const SelectCustomerState& state) {
    prompt_->setVisible(!state.isInit && state.customers.isEmpty() && state.waitsForSearch());
    list_->clear();
    for (const Customer& customer : state.customers) {
        auto* item = new QListWidgetItem(selectCustomerRowText(customer), list_);
        if (args_.isMultiSelect) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(state.isSelected(customer) ? Qt::Checked : Qt::Unchecked);
        }
    }
}
