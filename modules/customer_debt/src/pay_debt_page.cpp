#include "customer_debt/pay_debt_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/navigation/navigator.h"
#include "resources/s.h"

PayDebtPage::PayDebtPage(PayDebtArgs args, std::optional<PayDebtEnvironment> env, QWidget* parent)
    : QWidget(parent) {
    bloc_ = new PayDebtBloc(std::move(args), env ? std::move(*env) : PayDebtEnvironment::standard());

    auto* title = new QLabel(S::current().pay());
    title->setAlignment(Qt::AlignCenter);
    print_ = new QPushButton;
    connect(print_, &QPushButton::clicked, this, [this] { bloc_->add(PayDebtEvent::OnChangePrintFlag{}); });
    auto* heading = new QLabel(S::current().inputAmount());
    heading->setAlignment(Qt::AlignCenter);
    amount_ = new QLineEdit(bloc_->initialAmountText());
    amount_->setAlignment(Qt::AlignCenter);
    amount_->setPlaceholderText(S::current().inputAmount());
    // A typed amount above the debt becomes the debt; anything unreadable becomes 0.
    connect(amount_, &QLineEdit::editingFinished, this, [this] {
        amount_->setText(QString::number(bloc_->boundedAmount(amount_->text()), 'f', 0));
    });
    fund_ = new QComboBox;
    connect(fund_, &QComboBox::activated, this, [this](int index) {
        const QList<Asset>& assets = bloc_->state().assets;
        if (index >= 0 && index < assets.size()) bloc_->add(PayDebtEvent::OnChangeAsset{assets[index]});
    });
    date_ = new QDateEdit;
    date_->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    date_->setCalendarPopup(true);
    connect(date_, &QDateEdit::userDateChanged, this, [this](const QDate& day) {
        bloc_->add(PayDebtEvent::OnChangeDatePayDebt{QDateTime(day, QTime(0, 0))});
    });
    note_ = new QLineEdit;
    accounting_ = new QCheckBox(S::current().accountingBusinessActivity());
    connect(accounting_, &QCheckBox::clicked, this, [this] { bloc_->add(PayDebtEvent::OnChangeAccoutingFlag{}); });
    payButton_ = new QPushButton(S::current().pay());
    connect(payButton_, &QPushButton::clicked, this, &PayDebtPage::pay);

    auto* form = new QFormLayout;
    form->addRow(S::current().walletName(), fund_);
    form->addRow(S::current().date(), date_);
    form->addRow(note_);
    form->addRow(accounting_);
    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(print_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(heading);
    layout->addWidget(amount_);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(payButton_);

    bloc_->listen(this, [this](const PayDebtState& state) { onState(state); });
    onState(bloc_->state());
    bloc_->add(PayDebtEvent::OnInitPayDebt{});
}

PayDebtPage::~PayDebtPage() { bloc_->closeAndDeleteLater(); }

void PayDebtPage::pay() {
    QPointer<PayDebtPage> self(this);
    const std::function<void()> onPaid = bloc_->args().onPaid;
    bloc_->add(PayDebtEvent::PayDebt{amount_->text(), note_->text(), [self, onPaid] {
                                         if (onPaid) onPaid();
                                         if (self) {
                                             if (Navigator* navigator = Navigator::maybeOf(self)) navigator->pop();
                                         }
                                     }});
}

void PayDebtPage::onState(const PayDebtState& state) {
    fund_->clear();
    for (const Asset& asset : state.assets) fund_->addItem(asset.name);
    for (int i = 0; i < state.assets.size(); ++i) {
        if (state.selectedAsset && state.assets[i].assetId == state.selectedAsset->assetId) fund_->setCurrentIndex(i);
    }
    const QSignalBlocker blockDate(date_);
    date_->setDate(state.datePayDebt.value_or(QDateTime::currentDateTime()).date());
    const QSignalBlocker blockAccounting(accounting_);
    accounting_->setChecked(state.isAccounting);
    print_->setText(state.isPrinting ? QStringLiteral("🖨") : QStringLiteral("⎚"));
    payButton_->setEnabled(!state.isPaying && !state.paid);
}
