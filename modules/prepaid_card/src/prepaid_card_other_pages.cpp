#include "prepaid_card/prepaid_card_pages.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/barcode_listener.h"
#include "common/controls/navigation/navigator.h"
#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/user_manager.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/user/user.h"
#include "domain/customer_use_case.h"
#include "domain/order_use_case.h"
#include "domain/setting_use_case.h"
#include "manage_customer/select_customer/select_customer_args.h"
#include "manage_customer/manage_customer_routes.h"
#include "prepaid_card/issue_card_bloc.h"
#include "prepaid_card/prepaid_card_history.h"
#include "prepaid_card_support.h"
#include "printing/printing/printing.h"
#include "resources/s.h"

// ---- card information ----

PrepaidCardInfoPage::PrepaidCardInfoPage(QWidget* parent)
    : PrepaidCardInfoPage(prepaid_card_support::standardLookup(), parent) {}

PrepaidCardInfoPage::PrepaidCardInfoPage(Lookup lookup, QWidget* parent) : QWidget(parent), lookup_(std::move(lookup)) {
    const S s = S::current();
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(s.prepaidCardInfo());
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    auto* search = new QPushButton(s.searchCustomer());
    outer->addWidget(title);
    outer->addWidget(search);
    connect(search, &QPushButton::clicked, this, [this] {
        runGuarded(
            [](QPointer<PrepaidCardInfoPage> self) -> QCoro::Task<void> {
                const std::optional<Customer> customer = co_await prepaid_card_support::selectCustomer(self);
                if (!self || !customer) co_return;
                const QString code = customer->scanCardId.value_or(QString());
                const QString user = customer->customerUserName.value_or(QString());
                co_await self->load(code, user);
            }(this),
            "PrepaidCardInfoPage::search");
    });
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    scan_ = new QLineEdit;
    scan_->setPlaceholderText(s.cardCode());
    connect(scan_, &QLineEdit::returnPressed, this, [this] {
        runGuarded(load(scan_->text().trimmed(), QString()), "PrepaidCardInfoPage::scan");
    });
    layout->addWidget(scan_);
    body_ = new QLabel;
    body_->setObjectName(QStringLiteral("cards"));
    body_->setWordWrap(true);
    layout->addWidget(body_);
    layout->addStretch();
    BarcodeCaptureSettings settings;
    outer->addWidget(new CBarcodeListener(content, [this](const QString& code) {
        runGuarded(load(code, QString()), "PrepaidCardInfoPage::scan");
    }, settings), 1);
    render();
}

QCoro::Task<void> PrepaidCardInfoPage::load(QString code, QString customerUserName) {
    if (code.isEmpty() && customerUserName.isEmpty()) {
        ViewUtils::showToastError(S::current().customerHasNoPrepaidCardInfo());
        co_return;
    }
    QPointer<PrepaidCardInfoPage> self(this);
    cards_.reset();
    render();
    ViewUtils::showLoading();
    try {
        const std::optional<CustomerPrepaidCards> reply = co_await lookup_(code, customerUserName);
        if (!self) co_return;
        if (reply && !reply->prepaidCards.isEmpty()) {
            cards_ = reply;
        } else {
            ViewUtils::showToastError(S::current().noCardInfo());
        }
    } catch (...) {
        LogUtils::error(std::current_exception());
    }
    ViewUtils::closeLoading();
    if (self) render();
}

QList<PrepaidCard> PrepaidCardInfoPage::shownCards(const CustomerPrepaidCards& wallet) {
    if (wallet.isDepartment()) return wallet.prepaidCards;
    QList<PrepaidCard> kept;
    for (const PrepaidCard& card : wallet.prepaidCards) {
        if (card.cardType == CardType::topup || card.cardType == CardType::mealPlan) kept.push_back(card);
    }
    return kept.isEmpty() ? wallet.prepaidCards : kept;
}

int PrepaidCardInfoPage::columnsFor(int contentWidth) {
    return std::clamp(contentWidth / 376, 2, 3);
}

void PrepaidCardInfoPage::render() {
    const S s = S::current();
    if (!cards_) {
        body_->setText(s.scanCardToContinue() + QStringLiteral("\n") + s.selectCustomerSearchBeforeLoadSubtitle());
        return;
    }
    const QList<PrepaidCard> shown = shownCards(*cards_);
    QStringList lines;
    if (cards_->isDepartment()) {
        lines << s.balance() + QStringLiteral(": ") + NumberFormatUtils::format(cards_->totalBalance());
    }
    for (const PrepaidCard& card : shown) {
        lines << card.customerName + QStringLiteral(" · ") + s.prepaidCardId() + QStringLiteral(" ") + card.cardId +
                     QStringLiteral(" · ") + s.cardCode() + QStringLiteral(" ") + card.scanCardId;
        if (card.departmentId.value_or(0) == 0) {
            if (card.cardType == CardType::topup) {
                lines << QStringLiteral("  ") + s.balance() + QStringLiteral(": ") +
                             NumberFormatUtils::format(card.cardAmountBalance);
            } else if (card.cardType == CardType::mealPlan) {
                for (const MealPlanItem& item : card.mealPlanItems) {
                    const QString name = item.itemName.isEmpty() ? s.mealCard() : item.itemName;
                    lines << QStringLiteral("  ") + name + QStringLiteral(": ") + QString::number(item.remainingQuantity) +
                                 QStringLiteral("/") + QString::number(item.initialQuantity);
                }
            }
        }
    }
    body_->setText(lines.join(QLatin1Char('\n')));
}

// ---- card history ----

PrepaidCardHistoryPage::PrepaidCardHistoryPage(PrepaidCardHistoryPageArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(S::current().historyDeal());
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    layout->addWidget(title);
    list_ = new QListWidget;
    layout->addWidget(list_, 1);
    more_ = new QPushButton(QStringLiteral("…"));
    layout->addWidget(more_);
    connect(more_, &QPushButton::clicked, this, [this] { runGuarded(loadPage(false), "PrepaidCardHistoryPage::more"); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { open(list_->row(item)); });
    runGuarded(loadPage(true), "PrepaidCardHistoryPage::refresh");
}

QCoro::Task<void> PrepaidCardHistoryPage::loadPage(bool refresh) {
    if (loading_ || (!refresh && full_)) co_return;
    loading_ = true;
    QPointer<PrepaidCardHistoryPage> self(this);
    const int page = refresh ? 1 : page_ + 1;
    try {
        const PagedList<CustomerHistoryUsedDto> result =
            co_await ServiceLocator::instance().get<CustomerUseCase>()->customerInventoryHistories(
                PrepaidCardHistory::query(args_, page));
        if (!self) co_return;
        if (refresh) entries_.clear();
        for (const CustomerHistoryUsedDto& entry : result.items) {
            const bool seen = std::any_of(entries_.begin(), entries_.end(),
                                          [&](const CustomerHistoryUsedDto& e) { return e.id == entry.id; });
            if (!seen) entries_.push_back(entry);
        }
        page_ = page;
        full_ = result.isLastPage();
    } catch (...) {
        LogUtils::error(std::current_exception());
    }
    if (!self) co_return;
    loading_ = false;
    list_->clear();
    for (const CustomerHistoryUsedDto& entry : entries_) {
        list_->addItem(entry.title() + QStringLiteral(" · ") + entry.createdAt.value_or(QString()) + QStringLiteral(" · ") +
                       NumberFormatUtils::format(std::abs(entry.orderTotal.value_or(0))) + QStringLiteral(" · ") +
                       S::current().balance() + QStringLiteral(" ") + NumberFormatUtils::format(entry.afterAmount.value_or(0)));
    }
    more_->setVisible(!full_);
}

void PrepaidCardHistoryPage::open(int row) {
    if (row < 0 || row >= entries_.size()) return;
    const CustomerHistoryUsedDto entry = entries_.at(row);
    runGuarded(
        [](QPointer<PrepaidCardHistoryPage> self, CustomerHistoryUsedDto e) -> QCoro::Task<void> {
            if (PrepaidCardHistory::kindOf(e) != CardHistoryKind::payment) {
                CardHistoryShop shop;
                if (auto signedIn = UserManager::instance().userAs<SignedInUser>()) {
                    shop.shopName = signedIn->user().shopName.value_or(QString());
                    shop.shopAddress = signedIn->user().address.value_or(QString());
                    shop.shopPhone = signedIn->user().shopTel.value_or(QString());
                }
                if (auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>()) {
                    const ShopOptions options = settings->getShopOptionsLocal();
                    shop.allowSelfIssueTaxInvoice = options.allowCustomerSelfIssueTaxInvoice;
                    shop.issueDeadlineMinutes = options.customerInvoiceIssuanceDeadlineMinutes;
                    shop.autoIssueTaxInvoiceTime = options.autoPublishEinvoiceTime;
                }
                PrintData data = PrepaidCardHistory::receipt(e, shop, Clock::instance().now(),
                                                             &prepaid_card_support::eInvoiceLookupLink);
                // A reprint is marked as a copy with the time it was made.
                data.shortInfo = PrepaidCardHistory::copyStamp(Clock::instance().now());
                ViewUtils::showLoading();
                co_await Printing::i().printDirect(data);
                ViewUtils::closeLoading();
                co_return;
            }
            const QString source = e.sourceId.value_or(QString());
            if (source.isEmpty() || !self) co_return;
            ViewUtils::showLoading();
            try {
                const Order order = co_await ServiceLocator::instance().get<OrderUseCase>()->getOrderDetail(source);
                ViewUtils::closeLoading();
                const auto& opener = PrepaidCardHistory::orderOpener();
                if (self && opener) co_await opener(self, order);
            } catch (...) {
                ViewUtils::closeLoading();
                LogUtils::error(std::current_exception());
            }
        }(this, entry),
        "PrepaidCardHistoryPage::open");
}

// ---- card issuing ----

IssueCardPage::IssueCardPage(QWidget* parent) : QWidget(parent), bloc_(new IssueCardBloc(std::nullopt, this)) {
    const S s = S::current();
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(s.issueCard());
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    layout->addWidget(title);
    products_ = new QComboBox;
    layout->addWidget(new QLabel(s.card()));
    layout->addWidget(products_);
    method_ = new QComboBox;
    method_->addItems({s.autoCreateCustomer(), s.customer()});
    layout->addWidget(new QLabel(s.issuanceMethod()));
    layout->addWidget(method_);
    quantity_ = new QLineEdit;
    quantity_->setPlaceholderText(s.cardQuantity());
    layout->addWidget(quantity_);
    autoLogin_ = new QCheckBox(s.autoGenerateLoginCode());
    autoLogin_->setChecked(true);
    layout->addWidget(autoLogin_);
    prefix_ = new QLineEdit;
    prefix_->setPlaceholderText(QStringLiteral("VD: ABC"));
    layout->addWidget(prefix_);
    random_ = new QLineEdit;
    random_->setPlaceholderText(s.randomCharacterQuantity());
    layout->addWidget(random_);
    autoCard_ = new QCheckBox(s.autoGenerateCardCode());
    autoCard_->setChecked(true);
    layout->addWidget(autoCard_);
    revenue_ = new QCheckBox(s.generateRevenue());
    revenue_->setChecked(true);
    layout->addWidget(revenue_);
    funds_ = new QComboBox;
    layout->addWidget(funds_);
    addCustomers_ = new QPushButton(s.customer() + QStringLiteral("  + ") + s.more().toUpper());
    layout->addWidget(addCustomers_);
    customers_ = new QListWidget;
    layout->addWidget(customers_, 1);
    auto* issue = new QPushButton(s.issue());
    layout->addWidget(issue);

    const auto texts = [this] {
        bloc_->add(IssueCardEvent::ChangeTexts{prefix_->text(), random_->text(), quantity_->text()});
    };
    connect(quantity_, &QLineEdit::textChanged, this, texts);
    connect(prefix_, &QLineEdit::textChanged, this, texts);
    connect(random_, &QLineEdit::textChanged, this, texts);
    connect(products_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0 && i < bloc_->state().products.size()) bloc_->add(IssueCardEvent::ChangeProduct{bloc_->state().products[i]});
    });
    connect(funds_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0 && i < bloc_->state().assets.size()) bloc_->add(IssueCardEvent::ChangeAsset{bloc_->state().assets[i]});
    });
    connect(method_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        bloc_->add(IssueCardEvent::ChangeIssuanceMethod{i == 1 ? IssuanceMethod::customer : IssuanceMethod::autoCreateCustomer});
    });
    connect(autoLogin_, &QCheckBox::toggled, this, [this](bool on) { bloc_->add(IssueCardEvent::ChangeAutoGenerateLoginCode{on}); });
    connect(autoCard_, &QCheckBox::toggled, this, [this](bool on) { bloc_->add(IssueCardEvent::ChangeAutoGenerateCardCode{on}); });
    connect(revenue_, &QCheckBox::toggled, this, [this](bool on) { bloc_->add(IssueCardEvent::ChangeGenerateRevenue{on}); });
    connect(addCustomers_, &QPushButton::clicked, this, [this] {
        runGuarded(
            [](QPointer<IssueCardPage> self) -> QCoro::Task<void> {
                SelectCustomerArgs args;
                args.isMultiSelect = true;
                args.selectType = SelectCustomerType::noPrepaidCard;
                Navigator* nav = self ? Navigator::maybeOf(self) : nullptr;
                if (!nav) co_return;
                const QVariant picked =
                    co_await nav->pushNamed(QString::fromLatin1(ManageCustomerRoutes::kSelectCustomer), QVariant::fromValue(args));
                if (!self || !picked.canConvert<QList<Customer>>()) co_return;
                const QList<Customer> chosen = picked.value<QList<Customer>>();
                if (!chosen.isEmpty()) self->bloc_->add(IssueCardEvent::SelectCustomers{chosen});
            }(this),
            "IssueCardPage::addCustomers");
    });
    connect(issue, &QPushButton::clicked, this, [this] {
        QPointer<IssueCardPage> self(this);
        bloc_->add(IssueCardEvent::IssueCard{[self] {
            if (self) {
                if (Navigator* nav = Navigator::maybeOf(self)) nav->pop();
            }
        }});
    });
    connect(bloc_, &BlocBase::stateChanged, this, &IssueCardPage::render);
    bloc_->add(IssueCardEvent::Init{});
    render();
}

IssueCardBloc* IssueCardPage::bloc() const {
    return bloc_;
}

IssueCardPage::~IssueCardPage() {
    if (bloc_) bloc_->close();
}

void IssueCardPage::render() {
    if (!bloc_) return;
    const IssueCardState& st = bloc_->state();
    if (products_->count() != st.products.size()) {
        products_->clear();
        for (const Product& p : st.products) products_->addItem(p.productName.value_or(QString()));
        products_->setCurrentIndex(-1);
    }
    if (funds_->count() != st.assets.size()) {
        funds_->clear();
        for (const Asset& a : st.assets) funds_->addItem(a.name);
        funds_->setCurrentIndex(-1);
    }
    const bool create = st.issuanceMethod == IssuanceMethod::autoCreateCustomer;
    quantity_->setVisible(create);
    prefix_->setVisible(st.autoGenerateLoginCode);
    random_->setVisible(st.autoGenerateLoginCode);
    funds_->setVisible(st.generateRevenue);
    addCustomers_->setVisible(!create);
    customers_->setVisible(!create);
    customers_->clear();
    for (const Customer& c : st.customers) customers_->addItem(c.name.value_or(QString()));
}
