#include "cash_book/cash_book_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "cash_book/filter_options_page.h"
#include "cash_book/list_transaction.h"
#include "common/composite/no_permission_page.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "resources/s.h"

namespace {

QWidget* cashBookTitleBar(const QString& title, std::vector<QPushButton*> actions) {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    auto* label = new QLabel(title);
    label->setStyleSheet(QStringLiteral("font-size:18px;font-weight:600"));
    layout->addWidget(label, 1);
    for (QPushButton* action : actions) layout->addWidget(action);
    return bar;
}

}  // namespace

// --- header ---

CashBookHeader::CashBookHeader(CashBookBloc* bloc, QWidget* parent) : QWidget(parent), bloc_(bloc) {
    auto* layout = new QHBoxLayout(this);
    prev_ = new QPushButton(QStringLiteral("‹"));
    next_ = new QPushButton(QStringLiteral("›"));
    period_ = new QLabel;
    period_->setAlignment(Qt::AlignCenter);
    layout->addWidget(prev_);
    layout->addWidget(period_, 1);
    layout->addWidget(next_);
    const auto move = [this](bool older) {
        if (!bloc_) return;
        const auto target = older ? cash_book::DateFilterOption::toPrev(bloc_->state().dateFilterOption, allowed())
                                  : cash_book::DateFilterOption::toNext(bloc_->state().dateFilterOption, allowed());
        if (target) bloc_->add(CashBookEvent::ChangeDateFilterOption{*target});
    };
    connect(prev_, &QPushButton::clicked, this, [move] { move(true); });
    connect(next_, &QPushButton::clicked, this, [move] { move(false); });
    bloc_->listen(this, [this](const CashBookState& state) { render(state); });
    render(bloc_->state());
}

QList<cash_book::DateFilterOption> CashBookHeader::allowed() const {
    const bool anyTime = bloc_ && bloc_->environment().isGranted &&
                         bloc_->environment().isGranted(Permission::reportTimeAnyTime);
    return anyTime ? cash_book::DateFilterOption::listB() : cash_book::DateFilterOption::listLimit();
}

QString CashBookHeader::periodText() const { return period_->text(); }

void CashBookHeader::render(const CashBookState& state) {
    const QString pattern = QStringLiteral("dd/MM/yyyy");
    period_->setText(state.isInitialized ? state.dateFilterOption.start().toString(pattern) + QStringLiteral(" - ") +
                                               state.dateFilterOption.end().toString(pattern)
                                         : QStringLiteral("…"));
    prev_->setEnabled(cash_book::DateFilterOption::toPrev(state.dateFilterOption, allowed()).has_value());
    next_->setEnabled(cash_book::DateFilterOption::toNext(state.dateFilterOption, allowed()).has_value());
}

// --- floating button ---

FloatingButton::FloatingButton(CashBookBloc* bloc, QWidget* parent) : QWidget(parent), bloc_(bloc) {
    auto* layout = new QHBoxLayout(this);
    layout->addStretch();
    for (TransactionType type : {TransactionType::receipt, TransactionType::expense, TransactionType::transfer}) {
        auto* button = new QPushButton((type == TransactionType::transfer ? QStringLiteral("⇄ ") : QStringLiteral("+ ")) +
                                       transactionTypeName(type));
        button->setStyleSheet(QStringLiteral("background:#ff7a00;color:white;padding:6px 12px;border-radius:6px"));
        connect(button, &QPushButton::clicked, this, [this, type] { open(type); });
        layout->addWidget(button);
    }
}

std::optional<CreateTransactionArgs> FloatingButton::argsFor(TransactionType type) const {
    if (!bloc_) return std::nullopt;
    const CashBookEnvironment& env = bloc_->environment();
    if (!env.isGranted(Permission::addEditReceiptPayment) && !env.isGranted(Permission::cashManagement)) {
        ViewUtils::showToastError(S::current().doNotHavePermission());
        return std::nullopt;
    }
    const CashBookState& s = bloc_->state();
    if (!s.assetsInitialized) return std::nullopt;
    switch (type) {
    case TransactionType::receipt: return CreateTransactionArgs::receipt(s.allAssets, s.selectedBranch, s.revCategories);
    case TransactionType::expense:
        return CreateTransactionArgs::expense(s.selectedBranch, {.assets = s.allAssets, .transactionCategories = s.expCategories});
    case TransactionType::transfer: return CreateTransactionArgs::transfer(s.allAssets, s.selectedBranch, s.expCategories);
    }
    return std::nullopt;
}

void FloatingButton::open(TransactionType type) {
    if (const auto args = argsFor(type)) openCreateTransaction(this, bloc_, QVariant::fromValue(*args));
}

// --- cash book page ---

CashBookPage::CashBookPage(std::optional<CashBookEnvironment> env, QWidget* parent) : QWidget(parent) {
    const S s = S::current();
    CashBookEnvironment environment = env ? std::move(*env) : CashBookEnvironment::standard();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!environment.isGranted(Permission::fundBookReport)) {
        layout->addWidget(new NoPermissionPage(s.cashBook()));
        return;
    }
    bloc_ = new CashBookBloc(cash_book::DateFilterOption::today(), std::nullopt, {}, std::move(environment));
    auto* searchAction = new QPushButton(s.search());
    auto* filterAction = new QPushButton(s.filter());
    connect(searchAction, &QPushButton::clicked, this, &CashBookPage::openSearch);
    connect(filterAction, &QPushButton::clicked, this, [this] {
        // The filter is not offered while the list loads.
        if (bloc_->state().isLoading) return;
        if (Navigator* nav = Navigator::maybeOf(this)) nav->openPage(new FilterOptionsPage(bloc_, false));
    });
    layout->addWidget(cashBookTitleBar(s.cashBook(), {searchAction, filterAction}));
    layout->addWidget(new CashBookHeader(bloc_));
    tabs_ = new QTabBar;
    tabs_->setExpanding(false);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (renderingTabs_ || index < 0) return;
        const QList<Asset>& assets = bloc_->state().allAssets;
        bloc_->add(CashBookEvent::ChangeAsset{index == 0 || index > assets.size() ? std::nullopt
                                                                                 : std::optional<Asset>(assets[index - 1])});
    });
    layout->addWidget(tabs_);
    error_ = new QLabel;
    error_->setAlignment(Qt::AlignCenter);
    retry_ = new QPushButton(s.retry());
    connect(retry_, &QPushButton::clicked, this, [this] { bloc_->add(CashBookEvent::Initialize{}); });
    layout->addWidget(error_);
    layout->addWidget(retry_);
    list_ = new ListTransaction(bloc_, false, true, true);
    layout->addWidget(list_, 1);
    floating_ = new FloatingButton(bloc_);
    layout->addWidget(floating_);
    bloc_->listen(this, [this](const CashBookState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(CashBookEvent::Initialize{});
}

CashBookPage::~CashBookPage() {
    if (bloc_) bloc_->closeAndDeleteLater();
}

void CashBookPage::openSearch() {
    Navigator* nav = Navigator::maybeOf(this);
    if (!nav || !bloc_) return;
    nav->openNamed(QStringLiteral("/transaction_filtered"),
                   QVariant::fromValue(TransactionFilteredPageArgs::withBloc(bloc_, S::current().receiptExpenseList(), true)));
}

void CashBookPage::render(const CashBookState& state) {
    const bool failed = !state.errorMessage.isEmpty();
    error_->setVisible(failed);
    retry_->setVisible(failed);
    error_->setText(state.errorMessage);
    list_->setVisible(!failed);
    tabs_->setEnabled(state.assetsInitialized);
    renderingTabs_ = true;
    while (tabs_->count() > 0) tabs_->removeTab(0);
    tabs_->addTab(S::current().all());
    for (const Asset& a : state.allAssets) tabs_->addTab(a.name);
    int selected = 0;
    if (state.filterState.selectedAsset.size() == 1) {
        for (int i = 0; i < state.allAssets.size(); ++i) {
            if (state.allAssets[i].assetId == state.filterState.selectedAsset[0].assetId) selected = i + 1;
        }
    }
    tabs_->setCurrentIndex(selected);
    renderingTabs_ = false;
}

// --- filtered list ---

TransactionFilteredPageArgs TransactionFilteredPageArgs::withoutBloc(cash_book::DateFilterOption period, QString title,
                                                                     std::optional<ShopBranch> branch) {
    TransactionFilteredPageArgs args;
    args.title = std::move(title);
    args.dateFilterOption = period;
    args.branch = std::move(branch);
    return args;
}

TransactionFilteredPageArgs TransactionFilteredPageArgs::withBloc(CashBookBloc* bloc, QString title, bool autoFocusSearch,
                                                                  std::optional<cash_book::DateFilterOption> period,
                                                                  std::optional<FilterState> filter) {
    TransactionFilteredPageArgs args;
    args.title = std::move(title);
    args.cashBookBloc = bloc;
    args.autoFocusSearch = autoFocusSearch;
    args.dateFilterOption = period;
    args.filterState = std::move(filter);
    return args;
}

TransactionFilteredPageArgs TransactionFilteredPageArgs::commissionReport(std::optional<ShopBranch> branch,
                                                                          cash_book::DateFilterOption period) {
    TransactionFilteredPageArgs args;
    args.title = S::current().commissionExpenseList();
    args.branch = std::move(branch);
    args.dateFilterOption = period;
    args.showFilter = false;
    args.showList = false;
    args.allowOpenVoucher = false;
    args.commission = true;
    return args;
}

TransactionFilteredPage::TransactionFilteredPage(TransactionFilteredPageArgs args, std::optional<CashBookEnvironment> env,
                                                 QWidget* parent)
    : QWidget(parent) {
    bool created = false;
    if (args.cashBookBloc) {
        bloc_ = CashBookBloc::copy(*args.cashBookBloc);
    } else {
        CashBookBloc::Options options;
        options.isCashBook = false;
        options.commissionFlg = args.commission;
        bloc_ = new CashBookBloc(args.dateFilterOption.value_or(cash_book::DateFilterOption::today()), args.branch, options,
                                 env ? std::move(*env) : CashBookEnvironment::standard());
        created = true;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    search_ = new QLineEdit;
    search_->setPlaceholderText(S::current().enterCode());
    search_->setClearButtonEnabled(true);
    auto* settle = new QTimer(this);
    settle->setSingleShot(true);
    settle->setInterval(400);
    connect(search_, &QLineEdit::textChanged, settle, qOverload<>(&QTimer::start));
    connect(settle, &QTimer::timeout, this, [this] { search(search_->text()); });
    std::vector<QPushButton*> actions;
    if (args.showFilter) {
        auto* filterAction = new QPushButton(S::current().filter());
        connect(filterAction, &QPushButton::clicked, this, [this] {
            if (Navigator* nav = Navigator::maybeOf(this)) nav->openPage(new FilterOptionsPage(bloc_, true));
        });
        // A dot while the list's filter is not the default one.
        bloc_->listen(filterAction, [filterAction](const CashBookState& state) {
            filterAction->setText(S::current().filter() + (state.filterState == FilterState{} ? QString() : QStringLiteral(" •")));
        });
        actions.push_back(filterAction);
    }
    layout->addWidget(cashBookTitleBar(args.title, actions));
    layout->addWidget(search_);
    layout->addWidget(new CashBookHeader(bloc_));
    layout->addWidget(new ListTransaction(bloc_, true, args.showList, args.allowOpenVoucher), 1);
    layout->addWidget(new FloatingButton(bloc_));
    if (args.autoFocusSearch) QTimer::singleShot(0, search_, [s = search_] { s->setFocus(); });
    if (created || bloc_->commissionFlg()) bloc_->add(CashBookEvent::Initialize{});
    if (args.filterState) bloc_->add(CashBookEvent::ChangeFilter{args.filterState, args.dateFilterOption});
}

TransactionFilteredPage::~TransactionFilteredPage() { bloc_->closeAndDeleteLater(); }

void TransactionFilteredPage::search(const QString& text) {
    const QString code = text.trimmed();
    if (code == bloc_->state().filterState.transactionCode) return;
    FilterState filter = bloc_->state().filterState;
    filter.transactionCode = code;
    bloc_->add(CashBookEvent::ChangeFilter{filter, std::nullopt});
}
