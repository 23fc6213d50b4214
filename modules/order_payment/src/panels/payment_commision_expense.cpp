#include "order_payment/panels/payment_commision_expense.h"

#include <QCoro/QCoroTask>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/utils/number_format_utils.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "panels/panel_widgets.h"
#include "resources/s.h"

PaymentCommisionExpense::PaymentCommisionExpense(
    OrderPaymentBloc* bloc,
    std::function<QCoro::Task<std::optional<double>>(QWidget*, double)> askAmount, bool tablet,
    QWidget* parent)
    : QWidget(parent), bloc_(bloc), askAmount_(std::move(askAmount)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(S::current().commissionExpense(), this));
    auto* row = new QHBoxLayout;
    staff_ = new QRadioButton(S::current().staff(), this);
    partner_ = new QRadioButton(S::current().partner(), this);
    auto* group = new QButtonGroup(this);
    group->addButton(staff_);
    group->addButton(partner_);
    row->addWidget(staff_);
    row->addWidget(partner_);
    row->addStretch(1);
    people_ = new QComboBox(this);
    people_->setFixedWidth(tablet ? 180 : 120);
    row->addWidget(people_);
    column->addLayout(row);
    reason_ = new QLineEdit(this);
    reason_->setPlaceholderText(S::current().enterPaymentReason());
    reason_->setToolTip(S::current().reason());
    reason_->setText(bloc_->commissionReasonText);
    column->addWidget(reason_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* strip = new QWidget(scroll);
    cards_ = new QHBoxLayout(strip);
    cards_->setSpacing(12);
    scroll->setWidget(strip);
    column->addSpacing(15);
    column->addWidget(scroll);

    connect(staff_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !rebuilding_)
            bloc_->add(OnChangeCommissionType{CommisionExpenseState::Type::employee});
    });
    connect(partner_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !rebuilding_)
            bloc_->add(OnChangeCommissionType{CommisionExpenseState::Type::partner});
    });
    connect(people_, &QComboBox::activated, this, [this](int index) {
        const CommisionExpenseState& c = bloc_->state().commisionExpenseState;
        if (c.type == CommisionExpenseState::Type::employee) {
            if (index >= 0 && index < c.staffs.size())
                bloc_->add(OnChangeStaffOrPartner{c.staffs[index], std::nullopt});
        } else if (index >= 0 && index < c.partners.size()) {
            bloc_->add(OnChangeStaffOrPartner{std::nullopt, c.partners[index]});
        }
    });
    connect(reason_, &QLineEdit::textChanged, this,
            [this](const QString& text) { bloc_->commissionReasonText = text; });
    rebuild();
    // Redrawn only when the commission value itself was replaced.
    auto last = std::make_shared<CommisionExpenseState>(bloc_->state().commisionExpenseState);
    bloc_->listen(this, [this, last](const OrderPaymentState& s) {
        if (s.commisionExpenseState == *last) return;
        *last = s.commisionExpenseState;
        rebuild();
    });
}

bool PaymentCommisionExpense::otherAmountChecked(const CommisionExpenseState& state) {
    return state.amount > 0 && !state.suggestions.contains(state.amount);
}

void PaymentCommisionExpense::chooseOtherAmount() {
    if (!askAmount_) return;
    QPointer<PaymentCommisionExpense> self(this);
    [](QPointer<PaymentCommisionExpense> self) -> QCoro::Task<void> {
        const std::optional<double> amount = co_await self->askAmount_(
            self, self->bloc_->state().commisionExpenseState.amount);
        if (self && amount) self->bloc_->add(OnChangeCommissionAmount{*amount});
    }(self);
}

void PaymentCommisionExpense::rebuild() {
    rebuilding_ = true;
    const CommisionExpenseState& c = bloc_->state().commisionExpenseState;
    const bool employee = c.type == CommisionExpenseState::Type::employee;
    staff_->setChecked(employee);
    partner_->setChecked(!employee);
    people_->clear();
    int selected = -1;
    if (employee) {
        for (int i = 0; i < c.staffs.size(); ++i) {
            people_->addItem(c.staffs[i].fullName.value_or(QString()));
            if (c.currentStaff && c.currentStaff->id == c.staffs[i].id &&
                c.currentStaff->customerSupplierId == c.staffs[i].customerSupplierId)
                selected = i;
        }
    } else {
        for (int i = 0; i < c.partners.size(); ++i) {
            people_->addItem(c.partners[i].name);
            if (c.currentPartner && *c.currentPartner == c.partners[i]) selected = i;
        }
    }
    people_->setCurrentIndex(selected);
    clearPanelLayout(cards_);
    for (double amount : c.suggestions) {
        auto* card = new QPushButton(NumberFormatUtils::format(amount), this);
        card->setCheckable(true);
        card->setChecked(c.amount == amount);
        card->setFixedWidth(120);
        connect(card, &QPushButton::clicked, this,
                [this, amount] { bloc_->add(OnChangeCommissionAmount{amount}); });
        cards_->addWidget(card);
    }
    if (c.allowInput.value_or(false)) {
        const bool other = otherAmountChecked(c);
        auto* card = new QPushButton(
            other ? NumberFormatUtils::format(c.amount) : S::current().otherNumber(), this);
        card->setCheckable(true);
        card->setChecked(other);
        card->setFixedWidth(100);
        connect(card, &QPushButton::clicked, this, [this] { chooseOtherAmount(); });
        cards_->addWidget(card);
    }
    cards_->addStretch(1);
    rebuilding_ = false;
}
