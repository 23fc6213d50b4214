#include "cash_book/create_transaction_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "cash_book/cash_book_bloc.h"
#include "common/controls/dialogs/shop_actions.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "common/utils/number_format_utils.h"
#include "manage_customer/select_customer/select_customer_args.h"
#include "resources/s.h"

using cash_book::Button;
using cash_book::Mode;

namespace {

const char* kEditorOrange = "background:#ff7a00;color:white;padding:8px;border-radius:6px";
const char* kEditorOutline = "border:1px solid #ff7a00;color:#ff7a00;padding:8px;border-radius:6px";
const char* kEditorGrey = "background:#bdbdbd;color:white;padding:8px;border-radius:6px";
const char* kEditorCancel = "background:white;border:1px solid #e53935;color:#e53935;padding:8px;border-radius:6px";

}  // namespace

// --- keypad ---

CalculatorKeyboard::CalculatorKeyboard(std::function<void(Button)> onKey, QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    const Button rows[5][4] = {{Button::clear, Button::divide, Button::multiply, Button::backSpace},
                               {Button::one, Button::two, Button::three, Button::plus},
                               {Button::four, Button::five, Button::six, Button::minus},
                               {Button::seven, Button::eight, Button::nine, Button::decimal},
                               {Button::tripleZero, Button::doubleZero, Button::zero, Button::ok}};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 4; ++c) {
            const Button b = rows[r][c];
            auto* key = new QPushButton(b == Button::backSpace ? QStringLiteral("⌫") : cash_book::buttonLabel(b));
            const bool plain = (b >= Button::zero && b <= Button::nine) || b == Button::doubleZero || b == Button::tripleZero;
            key->setStyleSheet(b == Button::ok ? QStringLiteral("background:#ff7a00;color:white;padding:10px")
                               : plain         ? QStringLiteral("background:white;padding:10px")
                                               : QStringLiteral("background:#eeeeee;padding:10px"));
            connect(key, &QPushButton::clicked, this, [onKey, b] { onKey(b); });
            grid->addWidget(key, r, c);
            keys_.push_back({b, key});
        }
    }
}

QPushButton* CalculatorKeyboard::key(Button button) const {
    for (const auto& [b, key] : keys_) {
        if (b == button) return key;
    }
    return nullptr;
}

// --- receiver dialog ---

SelectReceiverDialog::SelectReceiverDialog(QList<SelectModel> receivers, std::function<void(const SelectModel&)> onSelect,
                                           QWidget* parent)
    : QWidget(parent), receivers_(std::move(receivers)), onSelect_(std::move(onSelect)) {
    auto* layout = new QVBoxLayout(this);
    auto* search = new QLineEdit;
    search->setPlaceholderText(S::current().search());
    list_ = new QListWidget;
    layout->addWidget(search);
    layout->addWidget(list_);
    auto* settle = new QTimer(this);
    settle->setSingleShot(true);
    settle->setInterval(300);
    connect(search, &QLineEdit::textChanged, settle, qOverload<>(&QTimer::start));
    connect(settle, &QTimer::timeout, this, [this, search] { filter(search->text()); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { select(list_->row(item)); });
    filter(QString());
}

void SelectReceiverDialog::filter(const QString& text) {
    shown_.clear();
    list_->clear();
    for (const SelectModel& r : receivers_) {
        if (text.isEmpty() || r.title.contains(text, Qt::CaseInsensitive)) {
            shown_.push_back(r);
            list_->addItem(r.title);
        }
    }
}

QStringList SelectReceiverDialog::shownTitles() const {
    QStringList titles;
    for (const SelectModel& r : shown_) titles << r.title;
    return titles;
}

void SelectReceiverDialog::select(int row) {
    if (row < 0 || row >= shown_.size()) return;
    if (onSelect_) onSelect_(shown_[row]);
    if (Navigator* nav = Navigator::maybeOf(this)) nav->pop();
}

// --- page ---

CreateTransactionPage::CreateTransactionPage(CreateTransactionArgs args, std::optional<CreateTransactionEnvironment> env,
                                             QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    const S s = S::current();
    bloc_ = new CreateTransactionBloc(std::move(env));
    isCreated_ = args_.transaction.has_value();
    isApprovedVoucher_ = isCreated_ && args_.transaction->readOnly != 1 && args_.transaction->status == 2;
    showAllFields_ = isCreated_;
    const bool transfer = args_.type == TransactionType::transfer;
    const bool receipt = args_.type == TransactionType::receipt;

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    title_ = new QLabel(isCreated_ ? args_.transaction->code
                        : transfer ? s.transferMoney()
                        : receipt  ? s.addRevenueReceipt()
                                   : s.addExpenditureReceipt());
    title_->setStyleSheet(QStringLiteral("font-size:18px;font-weight:600"));
    print_ = new QPushButton(S::current().print());
    print_->setToolTip(S::current().print());
    edit_ = new QPushButton(QStringLiteral("✎ ") + s.edit());
    edit_->setToolTip(s.edit());
    connect(print_, &QPushButton::clicked, this, [this] {
        if (bloc_->state().transaction) bloc_->add(CreateTransactionEvent::PrintTransaction{*bloc_->state().transaction});
    });
    connect(edit_, &QPushButton::clicked, this, [this] { bloc_->add(CreateTransactionEvent::ChangeMode{Mode::edit}); });
    top->addWidget(title_, 1);
    top->addWidget(print_);
    top->addWidget(edit_);
    layout->addLayout(top);

    auto* amountCaption = new QLabel(s.amount());
    amount_ = new QPushButton;
    amount_->setFlat(true);
    connect(amount_, &QPushButton::clicked, this, &CreateTransactionPage::openKeypad);
    layout->addWidget(amountCaption);
    layout->addWidget(amount_);
    debt_ = new QLabel;
    layout->addWidget(debt_);

    auto* form = new QFormLayout;
    code_ = new QLineEdit;
    code_->setPlaceholderText(s.autoGeneratedCode());
    code_->setAlignment(Qt::AlignRight);
    connect(code_, &QLineEdit::textEdited, this,
            [this](const QString& t) { bloc_->add(CreateTransactionEvent::UpdateTransactionCode{t}); });
    category_ = new QComboBox;
    connect(category_, &QComboBox::activated, this, [this](int i) {
        const auto& list = bloc_->state().transactionCategories;
        if (i >= 0 && i < list.size()) bloc_->add(CreateTransactionEvent::SelectCategory{list[i]});
    });
    fund_ = new QComboBox;
    connect(fund_, &QComboBox::activated, this, [this](int i) {
        const QVariant id = fund_->itemData(i);
        for (const Asset& a : bloc_->state().assets) {
            if (a.assetId == id.toLongLong()) bloc_->add(CreateTransactionEvent::SelectAsset{a});
        }
    });
    receiveFund_ = new QComboBox;
    connect(receiveFund_, &QComboBox::activated, this, [this](int i) {
        const QVariant id = receiveFund_->itemData(i);
        for (const Asset& a : bloc_->state().assets) {
            if (a.assetId == id.toLongLong()) bloc_->add(CreateTransactionEvent::SelectReceiveAsset{a});
        }
    });
    receiveDate_ = new QDateEdit;
    receiveDate_->setCalendarPopup(true);
    receiveDate_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    connect(receiveDate_, &QDateEdit::userDateChanged, this, [this](const QDate& d) {
        if (!rendering_) bloc_->add(CreateTransactionEvent::UpdateReceiveDate{QDateTime(d, QTime(0, 0))});
    });
    group_ = new QComboBox;
    for (const SelectModel& g : CreateTransactionState::receiverGroups()) group_->addItem(g.title, g.id);
    connect(group_, &QComboBox::activated, this, [this](int i) {
        const QList<SelectModel> groups = CreateTransactionState::receiverGroups();
        if (i >= 0 && i < groups.size()) bloc_->add(CreateTransactionEvent::SelectReceiverGroup{groups[i]});
    });
    receiver_ = new QPushButton;
    connect(receiver_, &QPushButton::clicked, this, &CreateTransactionPage::tapReceiver);
    accounting_ = new QCheckBox(s.profitAndLossAccounting());
    connect(accounting_, &QCheckBox::clicked, this,
            [this](bool on) { bloc_->add(CreateTransactionEvent::EnableAccounting{on}); });
    accountingDate_ = new QDateEdit;
    accountingDate_->setCalendarPopup(true);
    accountingDate_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    connect(accountingDate_, &QDateEdit::userDateChanged, this, [this](const QDate& d) {
        if (!rendering_) bloc_->add(CreateTransactionEvent::SelectAccountingDate{QDateTime(d, QTime(0, 0))});
    });
    note_ = new QPlainTextEdit;
    note_->setPlaceholderText(s.writeNoteHere());
    note_->setMaximumHeight(70);
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        if (!rendering_) bloc_->add(CreateTransactionEvent::UpdateNote{note_->toPlainText()});
    });
    attach_ = new QPushButton(QStringLiteral("+ ") + s.attachImage());
    connect(attach_, &QPushButton::clicked, this, [this] {
        if (bloc_->state().mode != Mode::edit || bloc_->state().images.size() >= 3) return;
        runGuarded([](QPointer<CreateTransactionPage> self) -> QCoro::Task<void> {
            const std::optional<QString> file = co_await CommonFunc::pickImage(self);
            if (self && file) self->bloc_->add(CreateTransactionEvent::AddImage{*file});
        }(this), "voucher picture");
    });
    images_ = new QLabel;

    receiveFundLabel_ = new QLabel;
    receiveDateLabel_ = new QLabel;
    groupLabel_ = new QLabel(receipt ? s.spenderGroup() : s.recipientGroup());
    receiverLabel_ = new QLabel(receipt ? s.spender() : s.recipient());
    categoryRow_ = new QWidget;
    auto* categoryRow = new QHBoxLayout(categoryRow_);
    categoryRow->setContentsMargins(0, 0, 0, 0);
    categoryRow->addWidget(new QLabel(s.group() + QStringLiteral(" *")));
    categoryRow->addWidget(category_, 1);
    categoryRow->addWidget(new QLabel(s.asset() + QStringLiteral(" *")));
    categoryRow->addWidget(fund_, 1);
    if (!transfer) form->addRow(s.receiptCode(), code_);
    form->addRow(categoryRow_);
    if (transfer) {
        receiveFundLabel_->setText((isCreated_ && args_.transaction->type == 1 ? s.expenseFund() : s.receiveAsset()) +
                                   QStringLiteral(" *"));
        form->addRow(receiveFundLabel_, receiveFund_);
        receiveDateLabel_->setText(isCreated_ && args_.transaction->type == 1 ? s.moneyReceivedDate() : s.expenseDate());
    } else {
        receiveDateLabel_->setText(s.transactionDate());
    }
    details_ = new QWidget;
    auto* details = new QFormLayout(details_);
    details->addRow(receiveDateLabel_, receiveDate_);
    if (!transfer) {
        details->addRow(groupLabel_, group_);
        details->addRow(receiverLabel_, receiver_);
        details->addRow(accounting_, accountingDate_);
    }
    details->addRow(note_);
    if (!transfer) {
        details->addRow(attach_);
        details->addRow(images_);
    }
    form->addRow(details_);
    more_ = new QPushButton(QStringLiteral("+ ") + s.addInformation());
    connect(more_, &QPushButton::clicked, this, &CreateTransactionPage::showAllFields);
    form->addRow(more_);
    layout->addLayout(form);
    layout->addStretch();
    keypad_ = new CalculatorKeyboard([this](Button b) {
        if (b == Button::ok) {
            keypad_->hide();
            return;
        }
        bloc_->add(CreateTransactionEvent::KeyPress{b});
    });
    keypad_->hide();
    layout->addWidget(keypad_);
    footer_ = new QHBoxLayout;
    layout->addLayout(footer_);
    if (transfer) showAllFields_ = true;

    bloc_->listen(this, [this](const CreateTransactionState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(CreateTransactionEvent::Initialize{args_});
}

CreateTransactionPage::~CreateTransactionPage() { bloc_->closeAndDeleteLater(); }

QString CreateTransactionPage::title() const { return title_->text(); }

bool CreateTransactionPage::printShown() const { return !print_->isHidden(); }
bool CreateTransactionPage::editShown() const { return !edit_->isHidden(); }
bool CreateTransactionPage::keypadShown() const { return !keypad_->isHidden(); }

void CreateTransactionPage::openKeypad() {
    if (editable(bloc_->state()) || !isCreated_) keypad_->show();
}

void CreateTransactionPage::pressKey(Button button) {
    if (QPushButton* key = keypad_->key(button)) key->click();
}

void CreateTransactionPage::showAllFields() {
    showAllFields_ = true;
    render(bloc_->state());
}

bool CreateTransactionPage::editable(const CreateTransactionState& state) const {
    return state.mode == Mode::edit && !isApprovedVoucher_;
}

QStringList CreateTransactionPage::footerLabels() const {
    QStringList labels;
    for (QPushButton* b : footerButtons_) labels << b->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    return labels;
}

bool CreateTransactionPage::tapFooter(const QString& label) {
    for (QPushButton* b : footerButtons_) {
        if (b->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == label) {
            b->click();
            return true;
        }
    }
    return false;
}

void CreateTransactionPage::close(const QVariant& result) {
    if (closed_) return;
    closed_ = true;
    if (onClose) {
        onClose(result);
        return;
    }
    if (Navigator* nav = Navigator::maybeOf(this)) nav->pop(result);
}

void CreateTransactionPage::save(bool approve) {
    QPointer<CreateTransactionPage> self(this);
    bloc_->add(CreateTransactionEvent::Save{approve, [self](const TransactionDto& saved) {
                                                if (self) self->close(QVariant::fromValue(saved));
                                            }});
}

void CreateTransactionPage::cancelVoucher() {
    if (!bloc_->state().transaction) return;
    if (!bloc_->mayCancel()) {
        ViewUtils::showToastError(S::current().doNotHavePermission());
        return;
    }
    runGuarded([](QPointer<CreateTransactionPage> self) -> QCoro::Task<void> {
        const S s = S::current();
        ViewUtils::ConfirmDialogArgs confirm;
        confirm.title = s.cancelReceipt();
        confirm.message = s.cancelReceiptConfirmation(self->bloc_->state().transaction->code);
        const std::optional<bool> yes = co_await ViewUtils::showConfirmDialog(self, confirm);
        if (!self || !yes.value_or(false)) co_return;
        self->bloc_->add(CreateTransactionEvent::CancelTransaction{[self] {
            if (self) self->close(QVariant(true));
        }});
    }(this), "voucher cancel");
}

void CreateTransactionPage::tapReceiver() {
    const CreateTransactionState& s = bloc_->state();
    if (!editable(s) || !args_.canChangeReceiver) return;
    const QString group = s.selectedReceiverGroup ? s.selectedReceiverGroup->id : QString();
    if (group == QLatin1String("-1")) return;
    Navigator* nav = Navigator::maybeOf(this);
    if (!nav) return;
    if (group == QLatin1String("0")) {
        SelectCustomerArgs pick;
        pick.shop = s.shopBranch;
        runGuarded([](QPointer<CreateTransactionPage> self, QPointer<Navigator> nav, SelectCustomerArgs pick) -> QCoro::Task<void> {
            const QVariant result = co_await nav->pushNamed(QStringLiteral("/select_customer"), QVariant::fromValue(pick));
            if (!self || !result.canConvert<Customer>()) co_return;
            const Customer chosen = result.value<Customer>();
            SelectModel receiver;
            receiver.id = chosen.customerId ? QString::number(*chosen.customerId) : QString();
            receiver.title = chosen.name.value_or(QString());
            self->bloc_->add(CreateTransactionEvent::SelectReceiver{receiver});
        }(this, nav, pick), "voucher receiver");
        return;
    }
    QPointer<CreateTransactionPage> self(this);
    nav->openDialog(new SelectReceiverDialog(s.receivers, [self](const SelectModel& r) {
        if (self) self->bloc_->add(CreateTransactionEvent::SelectReceiver{r});
    }));
}

void CreateTransactionPage::render(const CreateTransactionState& s) {
    rendering_ = true;
    const S text = S::current();
    const bool transfer = s.type == TransactionType::transfer;
    const bool edit = editable(s);
    const std::optional<TransactionDto>& t = s.transaction;
    print_->setVisible(t.has_value());
    edit_->setVisible(t && t->isTransfer != 1 && t->editable && t->invalid != 1 && s.mode == Mode::view &&
                      !isApprovedVoucher_);
    amount_->setText(NumberFormatUtils::formatInput(s.money));
    amount_->setStyleSheet(QStringLiteral("font-size:31px;text-align:left;color:%1")
                               .arg(s.type == TransactionType::expense ? "#e53935" : "#5b4fcf"));
    amount_->setEnabled(!isCreated_ || edit);
    debt_->setVisible(s.debt.has_value());
    if (s.debt) {
        debt_->setText(text.currentDebt() + QStringLiteral(": ") + NumberFormatUtils::format(*s.debt) + QStringLiteral("   ") +
                       text.remainingDebt() + QStringLiteral(": ") + NumberFormatUtils::format(*s.debt - s.money));
    }
    code_->setText(s.code);
    code_->setEnabled(!isCreated_);
    category_->clear();
    for (const TransactionCategoryDto& c : s.transactionCategories) category_->addItem(c.name.value_or(QString()));
    category_->setCurrentIndex(s.selectedCategory ? int(s.transactionCategories.indexOf(*s.selectedCategory)) : -1);
    category_->setEnabled(s.mode == Mode::edit &&
                          (bloc_->environment().isGranted(Permission::editReceiptPaymentAfterApproval) || !isApprovedVoucher_));
    category_->setVisible(!transfer);
    // Neither fund list offers the other's choice.
    fund_->clear();
    receiveFund_->clear();
    for (const Asset& a : s.assets) {
        if (!s.receivedAsset || s.receivedAsset->assetId != a.assetId || (s.selectedAsset && s.selectedAsset->assetId == a.assetId)) {
            fund_->addItem(a.name, QVariant::fromValue(a.assetId));
        }
        if (!s.selectedAsset || s.selectedAsset->assetId != a.assetId || (s.receivedAsset && s.receivedAsset->assetId == a.assetId)) {
            receiveFund_->addItem(a.name, QVariant::fromValue(a.assetId));
        }
    }
    fund_->setCurrentIndex(s.selectedAsset ? fund_->findData(QVariant::fromValue(s.selectedAsset->assetId)) : -1);
    receiveFund_->setCurrentIndex(s.receivedAsset ? receiveFund_->findData(QVariant::fromValue(s.receivedAsset->assetId)) : -1);
    fund_->setEnabled(edit);
    receiveFund_->setEnabled(edit);
    receiveDate_->setDate(s.receiveDate.value_or(QDateTime::currentDateTime()).date());
    receiveDate_->setEnabled(edit && bloc_->environment().isGranted(Permission::editReceiptPaymentDate));
    group_->setCurrentIndex(s.selectedReceiverGroup ? group_->findData(s.selectedReceiverGroup->id) : -1);
    group_->setEnabled(edit && args_.canChangeReceiver);
    receiver_->setText((s.selectedReceiver ? s.selectedReceiver->title : text.none()) + QStringLiteral("  ›"));
    receiver_->setEnabled(edit && args_.canChangeReceiver);
    accounting_->setChecked(s.createAccounting);
    accounting_->setEnabled(s.mode == Mode::edit &&
                            (bloc_->environment().isGranted(Permission::editReceiptPaymentAfterApproval) || !isApprovedVoucher_));
    accountingDate_->setVisible(s.createAccounting);
    accountingDate_->setDate(s.accountingDate.value_or(QDateTime::currentDateTime()).date());
    accountingDate_->setEnabled(s.mode == Mode::edit);
    if (note_->toPlainText() != s.note) note_->setPlainText(s.note);
    note_->setReadOnly(s.mode != Mode::edit);
    QStringList names;
    for (const cash_book::ImageData& image : s.images) names << (image.isStored() ? image.url.section('/', -1) : image.file.section('/', -1));
    images_->setText(names.join(QStringLiteral(", ")));
    attach_->setEnabled(s.mode == Mode::edit && s.images.size() < 3);
    details_->setVisible(showAllFields_);
    more_->setVisible(!showAllFields_);
    rendering_ = false;
    rebuildFooter(s);
}

void CreateTransactionPage::rebuildFooter(const CreateTransactionState& s) {
    // Out of the layout at once: a deferred delete alone would leave the old row on screen
    // until the event loop comes back.
    for (QPushButton* b : footerButtons_) {
        footer_->removeWidget(b);
        b->hide();
        b->deleteLater();
    }
    footerButtons_.clear();
    if (!s.initialized) return;
    const S text = S::current();
    const std::optional<TransactionDto>& t = s.transaction;
    const bool valid = s.selectedCategory && s.selectedAsset && s.money > 0;
    const bool transferValid = s.selectedAsset && s.receivedAsset && s.money > 0;
    const bool approvable = !isApprovedVoucher_ && bloc_->mayApprove() && !s.isCommissionPayout();
    const bool editShown = t && t->editable && t->invalid != 1;
    const bool mayCancel = bloc_->mayCancel() && t && t->invalid != 1 && t->editable;
    const auto add = [&](const QString& label, const char* style, std::function<void()> tap) {
        auto* b = new QPushButton(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")));
        b->setStyleSheet(QString::fromLatin1(style));
        connect(b, &QPushButton::clicked, this, std::move(tap));
        footer_->addWidget(b, 1);
        footerButtons_.push_back(b);
    };
    const auto saveAndApprove = [&](bool ok) {
        add(text.saveAndApprove(), ok ? kEditorOutline : kEditorGrey, [this, approvable] { save(approvable); });
    };
    const auto saveButton = [&](bool ok) { add(text.save(), ok ? kEditorOrange : kEditorGrey, [this] { save(false); }); };
    const auto editButton = [&] {
        if (s.mode == Mode::edit) add(text.save(), kEditorOutline, [this] { save(false); });
        else add(text.edit(), kEditorGrey, [this] { bloc_->add(CreateTransactionEvent::ChangeMode{Mode::edit}); });
    };
    const auto cancelButton = [&] { add(text.cancelReceipt(), kEditorCancel, [this] { cancelVoucher(); }); };
    if (s.type == TransactionType::transfer) {
        if (t) {
            if (editShown) editButton();
            if (t->readOnly != 1 && !isApprovedVoucher_ && bloc_->mayConfirm()) {
                QPointer<CreateTransactionPage> self(this);
                add(text.confirm(), kEditorOrange, [this, self] {
                    bloc_->add(CreateTransactionEvent::Confirm{[self](bool ok) {
                        if (self) self->close(QVariant(ok));
                    }});
                });
            }
        } else {
            saveAndApprove(transferValid);
            saveButton(transferValid);
        }
        return;
    }
    if (t && t->soureType == 1) return;
    if (s.mode == Mode::view && !mayCancel) return;
    if (!t) {
        saveAndApprove(valid);
        saveButton(valid);
    } else if (approvable) {
        if (s.mode == Mode::edit) {
            saveAndApprove(valid);
            saveButton(valid);
        } else {
            add(text.approve(), kEditorOrange, [this] { save(true); });
            cancelButton();
        }
    } else if (s.mode == Mode::edit) {
        saveButton(valid);
    } else {
        if (editShown) editButton();
        cancelButton();
    }
}
