#include "cash_book/list_transaction.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "cash_book/create_transaction_args.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"

namespace {

const char* kCashBookReceiptColour = "#5b4fcf";  // blue-violet
const char* kCashBookExpenseColour = "#e53935";

QLabel* cashBookLabel(const QString& text, const QString& style = {}) {
    auto* label = new QLabel(text);
    if (!style.isEmpty()) label->setStyleSheet(style);
    return label;
}

QString cashBookMoney(double value) { return NumberFormatUtils::format(value); }

}  // namespace

QString transactionGroupKey(const TransactionDto& t, DateFilterType type) {
    const std::optional<QDateTime>& date = type == DateFilterType::confirm      ? t.confirmDate
                                           : type == DateFilterType::accounting ? t.accountingDate
                                                                                : t.receiveDate;
    return date ? date->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void openCreateTransaction(QWidget* context, CashBookBloc* bloc, const QVariant& args) {
    Navigator* nav = context ? Navigator::maybeOf(context) : nullptr;
    if (!nav) return;
    runGuarded([](QPointer<Navigator> nav, QPointer<CashBookBloc> bloc, QVariant args) -> QCoro::Task<void> {
        if (!nav) co_return;
        const QVariant result = co_await nav->pushNamed(QStringLiteral("/create_transaction"), args);
        // Any result means the cash book changed: the list reloads with its filter and period.
        if (result.isValid() && bloc) bloc->add(CashBookEvent::ChangeFilter{});
    }(nav, bloc, args), "cash book editor");
}

OverviewWidget::OverviewWidget(const TransactionsOverview& o, bool balanceRows, bool loading, QWidget* parent)
    : QWidget(parent) {
    const S s = S::current();
    auto* layout = new QVBoxLayout(this);
    const auto add = [&](const QString& label, double amount, const QString& colour) {
        const QString text = loading ? QStringLiteral("#########") : cashBookMoney(amount);
        auto* row = new QHBoxLayout;
        row->addWidget(cashBookLabel(label));
        row->addStretch();
        row->addWidget(cashBookLabel(text, colour.isEmpty() ? QString() : QStringLiteral("color:%1").arg(colour)));
        layout->addLayout(row);
        rows_ << label + QLatin1Char('|') + text;
    };
    const double incurred = o.totalIncome - o.totalExpense;
    if (balanceRows) add(s.openingBalance(), o.openingBalance, {});
    add(s.totalIncome(), o.totalIncome, kCashBookReceiptColour);
    add(s.totalExpense(), o.totalExpense, kCashBookExpenseColour);
    add(s.incurred(), incurred, incurred >= 0 ? kCashBookReceiptColour : kCashBookExpenseColour);
    if (balanceRows && o.totalCanceledRevenue > 0) add(s.totalCanceledRevenue(), o.totalCanceledRevenue, kCashBookReceiptColour);
    if (balanceRows && o.totalCanceledExpense > 0) add(s.totalCanceledExpense(), o.totalCanceledExpense, kCashBookExpenseColour);
    if (balanceRows) add(s.closingBalance(), o.closingBalance, {});
}

TransactionItem::TransactionItem(const TransactionDto& t, bool tappable, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(tappable ? std::move(onTap) : std::function<void()>()) {
    const S s = S::current();
    const bool receipt = t.type == 1;
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cashBookLabel(receipt ? QStringLiteral("↓") : QStringLiteral("↑"),
                                    QStringLiteral("color:%1;font-size:18px").arg(receipt ? kCashBookReceiptColour : kCashBookExpenseColour)));
    auto* middle = new QVBoxLayout;
    middle->addWidget(cashBookLabel(t.categoryName + QStringLiteral(" - ") + t.code, QStringLiteral("font-weight:600")));
    middle->addWidget(cashBookLabel(t.assetName + QStringLiteral(" | ") +
                                    (t.update ? t.update->toString(QStringLiteral("HH:mm")) : QString())));
    if (!t.note.isEmpty()) {
        QLabel* note = cashBookLabel(s.note() + QStringLiteral(" : ") + t.note);
        note->setWordWrap(true);
        middle->addWidget(note);
    }
    if (t.invalid == 1) {
        middle->addWidget(cashBookLabel(s.cancellationDate() + QStringLiteral(": ") +
                                        (t.updateLocal ? t.updateLocal->toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString())));
    }
    if (!t.whowithName.isEmpty()) {
        middle->addWidget(cashBookLabel(t.whowithName, QStringLiteral("background:#eeeeee;padding:2px")));
    }
    layout->addLayout(middle, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(cashBookLabel((receipt ? QStringLiteral("+") : QStringLiteral("-")) + cashBookMoney(t.total)));
    // A cancelled voucher shows only that it is cancelled, pending or not.
    if (t.invalid == 1) status_ = s.cancelled();
    else if (t.status == 1) status_ = s.pending();
    if (!status_.isEmpty()) {
        right->addWidget(cashBookLabel(status_, QStringLiteral("color:%1").arg(t.invalid == 1 ? "#e53935" : "#1e88e5")));
    }
    layout->addLayout(right);
}

void TransactionItem::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

ListTransaction::ListTransaction(CashBookBloc* bloc, bool filteredMode, bool showList, bool allowOpenVoucher,
                                 QWidget* parent)
    : QWidget(parent), bloc_(bloc), filteredMode_(filteredMode), showList_(showList), allowOpenVoucher_(allowOpenVoucher) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    outer->addWidget(scroll_);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value > 0 && value == scroll_->verticalScrollBar()->maximum()) loadMore();
    });
    bloc_->listen(this, [this](const CashBookState& state) { render(state); });
    render(bloc_->state());
}

bool ListTransaction::balanceRows() const {
    return !filteredMode_ && bloc_ && bloc_->environment().isGranted &&
           bloc_->environment().isGranted(Permission::viewCashFundBalance);
}

void ListTransaction::refresh() {
    if (bloc_) bloc_->add(CashBookEvent::ChangeFilter{});
}

void ListTransaction::loadMore() {
    if (bloc_) bloc_->add(CashBookEvent::LoadMore{});
}

void ListTransaction::openVoucher(const TransactionDto& t) {
    if (!bloc_) return;
    const CashBookState& s = bloc_->state();
    try {
        const CreateTransactionArgs args = CreateTransactionArgs::edit(
            s.selectedBranch, t, s.allAssets, t.type == 1 ? s.revCategories : s.expCategories);
        openCreateTransaction(this, bloc_, QVariant::fromValue(args));
    } catch (...) {
        LogUtils::error(std::current_exception());
    }
}

void ListTransaction::render(const CashBookState& state) {
    const S s = S::current();
    if (state.isLoading && !wasLoading_ && scroll_->verticalScrollBar()) scroll_->verticalScrollBar()->setValue(0);
    wasLoading_ = state.isLoading;
    content_ = new QWidget;
    layout_ = new QVBoxLayout(content_);
    overview_ = nullptr;
    groupTitles_.clear();
    if (state.isLoading) {
        overview_ = new OverviewWidget(state.transactionsOverview, balanceRows(), true);
        layout_->addWidget(overview_);
        for (int i = 0; i < 10; ++i) layout_->addWidget(new TransactionItem(TransactionDto::fake(), false, {}));
    } else if (state.transactions.isEmpty()) {
        if (balanceRows()) {
            overview_ = new OverviewWidget(state.transactionsOverview, true, false);
            layout_->addWidget(overview_);
        }
        auto* empty = cashBookLabel(s.noTransactionRecord());
        empty->setAlignment(Qt::AlignCenter);
        layout_->addWidget(empty);
    } else if (showList_) {
        overview_ = new OverviewWidget(state.transactionsOverview, balanceRows(), false);
        layout_->addWidget(overview_);
        // Groups keep the order of their first voucher; vouchers keep the list's order.
        QStringList keys;
        QMap<QString, QList<TransactionDto>> groups;
        for (const TransactionDto& t : state.transactions) {
            const QString key = transactionGroupKey(t, state.filterState.dateFilterType);
            if (!keys.contains(key)) keys << key;
            groups[key].push_back(t);
        }
        const bool today = state.dateFilterOption.type() == cash_book::DateFilterOption::Type::today;
        for (const QString& key : keys) {
            const QString title = today ? s.transactionsInDay() : key;
            groupTitles_ << title;
            auto* card = new QFrame;
            card->setStyleSheet(QStringLiteral("QFrame{background:white;border-radius:8px}"));
            auto* cardLayout = new QVBoxLayout(card);
            cardLayout->addWidget(cashBookLabel(title, QStringLiteral("font-weight:600")));
            for (const TransactionDto& t : groups[key]) {
                cardLayout->addWidget(new TransactionItem(t, allowOpenVoucher_, [this, t] { openVoucher(t); }));
            }
            layout_->addWidget(card);
        }
        if (!state.hasReachedMax) {
            auto* more = new QPushButton(QStringLiteral("…"));
            connect(more, &QPushButton::clicked, this, &ListTransaction::loadMore);
            layout_->addWidget(more);
        }
    }
    layout_->addStretch();
    scroll_->setWidget(content_);
}
