#include "cash_book/filter_options_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/navigation/navigator.h"
#include "resources/s.h"

namespace {

QLabel* filterBand(const QString& title) {
    auto* band = new QLabel(title);
    band->setStyleSheet(QStringLiteral("background:#eeeeee;font-weight:700;padding:6px"));
    return band;
}

}  // namespace

FilterOptionsPage::FilterOptionsPage(CashBookBloc* bloc, bool filteredMode, QWidget* parent)
    : QWidget(parent), bloc_(bloc), filteredMode_(filteredMode) {
    const S s = S::current();
    filter_ = bloc_->state().filterState;
    period_ = bloc_->state().dateFilterOption;
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(s.filter());
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:600"));
    outer->addWidget(title);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    auto* form = new QFormLayout(body);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    form->addRow(filterBand(s.byTime()));
    dateType_ = new QComboBox;
    for (const auto& row : EnumTable<DateFilterType>::rows) dateType_->addItem(enumTitle(row.value));
    connect(dateType_, &QComboBox::activated, this, [this](int i) { filter_.dateFilterType = DateFilterType(i); });
    form->addRow(s.byDateType(), dateType_);
    from_ = new QDateEdit;
    to_ = new QDateEdit;
    for (QDateEdit* d : {from_, to_}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        connect(d, &QDateEdit::userDateChanged, this, [this] {
            if (!rendering_) setDates(from_->date(), to_->date());
        });
    }
    fromInvalid_ = new QLabel(s.invalidDate());
    toInvalid_ = new QLabel(s.invalidDate());
    for (QLabel* l : {fromInvalid_, toInvalid_}) l->setStyleSheet(QStringLiteral("color:#e53935"));
    form->addRow(s.fromDate(), from_);
    form->addRow(QString(), fromInvalid_);
    form->addRow(s.toDate(), to_);
    form->addRow(QString(), toInvalid_);

    form->addRow(filterBand(s.byType()));
    form->addRow(new QLabel(s.receiptExpenseGroup()));
    for (TransactionType type : {TransactionType::receipt, TransactionType::expense, TransactionType::transfer}) {
        auto* box = new QCheckBox(transactionTypeName(type));
        connect(box, &QCheckBox::toggled, this, [this, type](bool on) {
            if (rendering_) return;
            filter_.selectedTransactionType.removeAll(type);
            if (on) filter_.selectedTransactionType.push_back(type);
        });
        form->addRow(box);
        types_.push_back({type, box});
    }
    const auto categoryGroup = [&](const QString& caption, const QList<TransactionCategoryDto>& list,
                                   QList<TransactionCategoryDto> FilterState::*field,
                                   QList<QPair<TransactionCategoryDto, QCheckBox*>>& boxes) {
        form->addRow(new QLabel(caption));
        for (const TransactionCategoryDto& c : list) {
            auto* box = new QCheckBox(c.name.value_or(QString()));
            connect(box, &QCheckBox::toggled, this, [this, c, field](bool on) {
                if (rendering_) return;
                QList<TransactionCategoryDto>& chosen = filter_.*field;
                chosen.removeIf([&](const TransactionCategoryDto& x) { return x.id == c.id; });
                if (on) chosen.push_back(c);
            });
            form->addRow(box);
            boxes.push_back({c, box});
        }
    };
    categoryGroup(s.receiptType(), bloc_->state().revCategories, &FilterState::selectedRevCategories, revCategories_);
    categoryGroup(s.expenseType(), bloc_->state().expCategories, &FilterState::selectedExpCategories, expCategories_);

    form->addRow(filterBand(s.asset()));
    for (const Asset& a : bloc_->state().allAssets) {
        auto* box = new QCheckBox(a.name);
        connect(box, &QCheckBox::toggled, this, [this, a](bool on) {
            if (rendering_) return;
            filter_.selectedAsset.removeIf([&](const Asset& x) { return x.assetId == a.assetId; });
            if (on) filter_.selectedAsset.push_back(a);
        });
        form->addRow(box);
        assets_.push_back({a.assetId, box});
    }

    form->addRow(filterBand(s.otherConditions()));
    status_ = new QComboBox;
    const std::pair<std::int64_t, QString> statuses[] = {{0, s.all()}, {1, s.pending()}, {2, s.confirmed()}, {-9, s.cancelled()}};
    for (const auto& [value, label] : statuses) status_->addItem(label, QVariant::fromValue(value));
    connect(status_, &QComboBox::activated, this, [this](int i) { filter_.status = status_->itemData(i).toLongLong(); });
    form->addRow(s.status(), status_);
    name_ = new QLineEdit;
    form->addRow(s.recipientName(), name_);
    accounting_ = new QComboBox;
    for (const auto& row : EnumTable<AccountingOptionFilter>::rows) accounting_->addItem(enumTitle(row.value));
    connect(accounting_, &QComboBox::activated, this,
            [this](int i) { filter_.accountingOptionFilter = AccountingOptionFilter(i); });
    form->addRow(s.accounting1(), accounting_);
    code_ = new QLineEdit;
    form->addRow(s.receiptCode(), code_);

    auto* bottom = new QHBoxLayout;
    auto* resetButton = new QPushButton(s.reset());
    auto* agreeButton = new QPushButton(s.agree());
    agreeButton->setStyleSheet(QStringLiteral("background:#ff7a00;color:white;padding:8px"));
    connect(resetButton, &QPushButton::clicked, this, &FilterOptionsPage::reset);
    connect(agreeButton, &QPushButton::clicked, this, [this] { agree(); });
    bottom->addWidget(resetButton);
    bottom->addWidget(agreeButton);
    outer->addLayout(bottom);
    name_->setText(filter_.receiverName);
    code_->setText(filter_.transactionCode);
    render();
}

bool FilterOptionsPage::fromDateInvalid() const { return period_.start().date() > period_.end().date(); }

void FilterOptionsPage::setDates(const QDate& from, const QDate& to) {
    // A start after the end is only pointed out; it can still be applied.
    period_ = cash_book::DateFilterOption::customRange(QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0)));
    render();
}

void FilterOptionsPage::reset() {
    filter_ = FilterState{};
    period_ = bloc_->state().dateFilterOption;
    name_->clear();
    code_->clear();
    render();
}

QString FilterOptionsPage::agree() {
    filter_.receiverName = name_->text().trimmed();
    filter_.transactionCode = code_->text().trimmed();
    const bool changed = !(filter_ == bloc_->state().filterState) || !(period_ == bloc_->state().dateFilterOption);
    Navigator* nav = Navigator::maybeOf(this);
    if (!changed) {
        if (nav) nav->pop();
        return QStringLiteral("closed");
    }
    if (filteredMode_) {
        bloc_->add(CashBookEvent::ChangeFilter{filter_, period_});
        if (nav) nav->pop();
        return QStringLiteral("changed");
    }
    const TransactionFilteredPageArgs args =
        TransactionFilteredPageArgs::withBloc(bloc_, S::current().receiptExpenseList(), false, period_, filter_);
    if (onOpenFiltered) onOpenFiltered(args);
    else if (nav) nav->replaceNamed(nav->currentRoute(), QStringLiteral("/transaction_filtered"), QVariant::fromValue(args));
    return QStringLiteral("opened");
}

void FilterOptionsPage::render() {
    rendering_ = true;
    dateType_->setCurrentIndex(int(filter_.dateFilterType));
    from_->setDate(period_.start().date());
    to_->setDate(period_.end().date());
    fromInvalid_->setVisible(fromDateInvalid());
    toInvalid_->setVisible(fromDateInvalid());
    for (const auto& [type, box] : types_) box->setChecked(filter_.selectedTransactionType.contains(type));
    for (const auto& [id, box] : assets_) {
        box->setChecked(std::any_of(filter_.selectedAsset.begin(), filter_.selectedAsset.end(),
                                    [id = id](const Asset& a) { return a.assetId == id; }));
    }
    for (auto* list : {&revCategories_, &expCategories_}) {
        const QList<TransactionCategoryDto>& chosen =
            list == &revCategories_ ? filter_.selectedRevCategories : filter_.selectedExpCategories;
        for (const auto& [c, box] : *list) {
            box->setChecked(std::any_of(chosen.begin(), chosen.end(),
                                        [id = c.id](const TransactionCategoryDto& x) { return x.id == id; }));
        }
    }
    status_->setCurrentIndex(status_->findData(QVariant::fromValue(filter_.status)));
    accounting_->setCurrentIndex(int(filter_.accountingOptionFilter));
    rendering_ = false;
}
