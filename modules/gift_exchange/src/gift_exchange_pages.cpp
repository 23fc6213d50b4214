#include "gift_exchange/gift_exchange_pages.h"

#include <algorithm>

#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/utils/number_format_utils.h"
#include "domain/customer_use_case.h"
#include "domain/product_use_case.h"
#include "gift_exchange/gift_exchange_bloc.h"
#include "manage_customer/manage_customer_routes.h"
#include "manage_customer/select_customer/select_customer_args.h"
#include "manage_customer/select_customer/select_customer_page.h"
#include "resources/s.h"

namespace {

QString giftPoints(double value) {
    return NumberFormatUtils::format(value) + QLatin1Char(' ') + S::current().point().toLower();
}

QLabel* giftTitle(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    return label;
}

void giftClear(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

QDateTime giftParseDate(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return {};
    QDateTime t = QDateTime::fromString(text->left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid()) t = QDateTime(QDate::fromString(text->left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return t;
}

}  // namespace

// ---- customer bar ----

CustomerBar::CustomerBar(std::function<void(std::optional<Customer>)> onChange, bool showClear, QWidget* parent)
    : QWidget(parent), onChange_(std::move(onChange)), showClear_(showClear) {
    auto* layout = new QHBoxLayout(this);
    search_ = new QPushButton(QStringLiteral("🔍 ") + S::current().enterCustomerName());
    search_->setObjectName(QStringLiteral("customerSearch"));
    text_ = new QLabel;
    text_->setObjectName(QStringLiteral("customerText"));
    clear_ = new QPushButton(QStringLiteral("✕"));
    clear_->setObjectName(QStringLiteral("customerClear"));
    layout->addWidget(search_, 1);
    layout->addWidget(text_, 1);
    layout->addWidget(clear_);
    connect(clear_, &QPushButton::clicked, this, [this] {
        if (onChange_) onChange_(std::nullopt);
    });
    connect(search_, &QPushButton::clicked, this, [this] {
        runGuarded(
            [](QPointer<CustomerBar> self) -> QCoro::Task<void> {
                SelectCustomerArgs args;
                args.selectType = SelectCustomerType::all;
                const QVariant picked = co_await ViewUtils::openPage(
                    self, QVariant::fromValue(args), [args] { return new SelectCustomerPage(args); },
                    QString::fromLatin1(ManageCustomerRoutes::kSelectCustomer));
                if (!self || !picked.canConvert<Customer>() || !self->onChange_) co_return;
                self->onChange_(picked.value<Customer>());
            }(this),
            "CustomerBar::search");
    });
    setCustomer(std::nullopt, std::nullopt);
}

void CustomerBar::setCustomer(const std::optional<Customer>& customer, const std::optional<EarnPointsDto>& points) {
    search_->setVisible(!customer);
    text_->setVisible(customer.has_value());
    clear_->setVisible(customer.has_value() && showClear_);
    if (!customer) return;
    QString second = customer->tel.value_or(QString());
    if (points) second += QStringLiteral(" | ") + giftPoints(points->totalPoint);
    const QString rank = points && points->memberCard ? points->memberCard->cardName.value_or(QString()) : QString();
    text_->setText(customer->name.value_or(QString()) + QLatin1Char('\n') + second + QLatin1Char('\n') +
                   S::current().rankCard() + QStringLiteral(": ") + rank);
}

// ---- programme list ----

GiftExchangeListPage::GiftExchangeListPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(giftTitle(S::current().rewardRedemptionProgram()), 1);
    auto* history = new QPushButton(QStringLiteral("🕘"));
    bar->addWidget(history);
    layout->addLayout(bar);
    list_ = new QListWidget;
    layout->addWidget(list_, 1);
    more_ = new QPushButton(QStringLiteral("…"));
    layout->addWidget(more_);
    connect(history, &QPushButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::maybeOf(this)) {
            runGuarded(
                [](QPointer<Navigator> n) -> QCoro::Task<void> {
                    if (n) co_await n->pushNamed(QString::fromLatin1(GiftExchangeRoutes::kHistory));
                }(nav),
                "GiftExchangeListPage::history");
        }
    });
    connect(more_, &QPushButton::clicked, this, [this] { runGuarded(load(false), "GiftExchangeListPage::more"); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = list_->row(item);
        if (row >= 0 && row < programs_.size()) openProgram(programs_.at(row));
    });
    runGuarded(load(true), "GiftExchangeListPage::refresh");
}

QCoro::Task<void> GiftExchangeListPage::load(bool refresh) {
    if (loading_ || (!refresh && full_)) co_return;
    loading_ = true;
    QPointer<GiftExchangeListPage> self(this);
    GiftExchangeParam param;
    param.page = refresh ? 1 : page_ + 1;
    param.limit = 20;
    try {
        const PagedList<GiftExchangeDto> result =
            co_await ServiceLocator::instance().get<ProductUseCase>()->getGiftExchangeList(param);
        if (!self) co_return;
        if (refresh) programs_.clear();
        for (const GiftExchangeDto& p : result.items) {
            const bool seen = std::any_of(programs_.begin(), programs_.end(), [&](const GiftExchangeDto& q) {
                return q.id.value_or(-1) == p.id.value_or(-1);
            });
            if (!seen) programs_.push_back(p);
        }
        page_ = static_cast<int>(param.page);
        full_ = result.isLastPage();
    } catch (...) {
        LogUtils::error(std::current_exception());
    }
    if (!self) co_return;
    loading_ = false;
    list_->clear();
    for (const GiftExchangeDto& p : programs_) {
        const auto day = [](const std::optional<QString>& t) {
            const QDateTime d = giftParseDate(t);
            return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        };
        list_->addItem(p.name.value_or(QString()) + QLatin1Char('\n') + S::current().time() + QStringLiteral(": ") +
                       day(p.startDate) + QStringLiteral(" - ") + day(p.endDate));
    }
    more_->setVisible(!full_);
}

void GiftExchangeListPage::openProgram(const GiftExchangeDto& program) {
    const QDateTime start = giftParseDate(program.startDate);
    if (!start.isValid()) return;
    if (start > Clock::instance().now()) {
        ViewUtils::showToastError(S::current().programHasNotStarted());
        return;
    }
    Navigator* nav = Navigator::maybeOf(this);
    if (!nav) return;
    runGuarded(
        [](QPointer<Navigator> n, QVariant args) -> QCoro::Task<void> {
            if (n) co_await n->pushNamed(QString::fromLatin1(GiftExchangeRoutes::kExchange), args);
        }(nav, QVariant::fromValue(GiftExchangePageArgs{program})),
        "GiftExchangeListPage::open");
}

// ---- exchange page ----

GiftExchangePage::GiftExchangePage(GiftExchangePageArgs args, QWidget* parent)
    : QWidget(parent), bloc_(new GiftExchangeBloc(args.program, std::nullopt, this)) {
    build();
}

GiftExchangePage::GiftExchangePage(GiftExchangePageArgs args, GiftExchangeEnvironment env, QWidget* parent)
    : QWidget(parent), bloc_(new GiftExchangeBloc(args.program, std::move(env), this)) {
    build();
}

GiftExchangeBloc* GiftExchangePage::bloc() const {
    return bloc_;
}

GiftExchangePage::~GiftExchangePage() {
    if (bloc_) bloc_->close();
}

void GiftExchangePage::build() {
    const S s = S::current();
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(giftTitle(s.exchangeGift()), 1);
    auto* note = new QPushButton(s.giftExchangeNote());
    bar->addWidget(note);
    layout->addLayout(bar);
    connect(note, &QPushButton::clicked, this, [this] {
        if (!bloc_) return;
        bool ok = false;
        const QString text = QInputDialog::getText(this, S::current().giftExchangeNote(), QString(), QLineEdit::Normal,
                                                   bloc_->state().note, &ok);
        if (ok && bloc_) bloc_->add(GiftExchangeEvent::ChangeNote{text});
    });
    customer_ = new CustomerBar([this](std::optional<Customer> c) {
        if (bloc_) bloc_->add(GiftExchangeEvent::ChangeCustomer{std::move(c)});
    }, true);
    layout->addWidget(customer_);
    categories_ = new QTabBar;
    layout->addWidget(categories_);
    connect(categories_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (!bloc_) return;
        const QList<Category>& all = bloc_->state().categories;
        std::optional<Category> chosen;
        if (index >= 0 && index < all.size()) chosen = all.at(index);
        bloc_->add(GiftExchangeEvent::ChangeCategory{chosen});
    });
    gifts_ = new QWidget;
    giftRows_ = new QVBoxLayout(gifts_);
    layout->addWidget(gifts_, 1);
    more_ = new QPushButton(QStringLiteral("…"));
    layout->addWidget(more_);
    connect(more_, &QPushButton::clicked, this, [this] {
        if (bloc_) bloc_->add(GiftExchangeEvent::LoadMoreProducts{});
    });
    totals_ = new QLabel;
    totals_->setObjectName(QStringLiteral("totals"));
    layout->addWidget(totals_);
    auto* bottom = new QHBoxLayout;
    cart_ = new QPushButton;
    cart_->setObjectName(QStringLiteral("cart"));
    cart_->setFixedSize(100, 48);
    exchange_ = new QPushButton(s.exchangeGift());
    exchange_->setObjectName(QStringLiteral("exchange"));
    bottom->addWidget(cart_);
    bottom->addWidget(exchange_, 1);
    layout->addLayout(bottom);
    connect(cart_, &QPushButton::clicked, this, [this] {
        Navigator* nav = Navigator::maybeOf(this);
        if (!nav || !bloc_) return;
        runGuarded(
            [](QPointer<Navigator> n, QPointer<GiftExchangeBloc> b) -> QCoro::Task<void> {
                if (n && b) co_await n->push(new GiftExchangeCartPage(b));
            }(nav, bloc_),
            "GiftExchangePage::cart");
    });
    connect(exchange_, &QPushButton::clicked, this, [this] {
        if (bloc_) bloc_->add(GiftExchangeEvent::ConfirmExchange{{}});
    });
    connect(bloc_, &BlocBase::stateChanged, this, &GiftExchangePage::render);
    bloc_->add(GiftExchangeEvent::Init{});
    render();
}

void GiftExchangePage::render() {
    if (!bloc_) return;
    const GiftExchangeState& st = bloc_->state();
    const S s = S::current();
    customer_->setCustomer(st.customer, st.earnPoints);
    if (categories_->count() != st.categories.size()) {
        while (categories_->count() > 0) categories_->removeTab(0);
        for (const Category& c : st.categories) categories_->addTab(c.categoryName.value_or(QString()));
    }
    giftClear(giftRows_);
    const bool showCategory = st.currentCategory && st.currentCategory->categoryId.value_or(-1) == 0;
    for (const Product& gift : st.gifts) {
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        QString text = gift.productName.value_or(QString()) + QLatin1Char('\n') + giftPoints(gift.point.value_or(0));
        if (showCategory) text = gift.productCategoryName.value_or(QString()) + QLatin1Char('\n') + text;
        h->addWidget(new QLabel(text), 1);
        auto* counter = new QDoubleSpinBox;
        counter->setDecimals(0);
        counter->setMinimum(0);
        counter->setMaximum(1e9);
        counter->setValue(st.quantityOf(gift));
        connect(counter, &QDoubleSpinBox::editingFinished, this, [this, counter, gift] {
            if (bloc_) bloc_->add(GiftExchangeEvent::SelectProduct{gift, counter->value()});
        });
        h->addWidget(counter);
        giftRows_->addWidget(row);
    }
    giftRows_->addStretch();
    more_->setVisible(!st.giftsFull && !st.gifts.isEmpty());
    const double n = st.totalQuantity();
    const double balance = st.earnPoints ? st.earnPoints->totalPoint : 0;
    totals_->setVisible(n > 0);
    totals_->setText(s.totalPointsToExchange() + QStringLiteral(": ") + giftPoints(st.totalPoint) + QLatin1Char('\n') +
                     s.remainPoints() + QStringLiteral(": ") + giftPoints(balance - st.totalPoint));
    cart_->setText(QStringLiteral("🛍 ") + (n > 0 ? NumberFormatUtils::format(n) : QString()));
    cart_->setEnabled(n > 0);
    exchange_->setEnabled(n > 0 && !st.isExchanging);
}

// ---- cart page ----

GiftExchangeCartPage::GiftExchangeCartPage(GiftExchangeBloc* bloc, QWidget* parent) : QWidget(parent), bloc_(bloc) {
    auto* layout = new QVBoxLayout(this);
    auto* rowsBox = new QWidget;
    rows_ = new QVBoxLayout(rowsBox);
    layout->addWidget(rowsBox, 1);
    totals_ = new QLabel;
    layout->addWidget(totals_);
    exchange_ = new QPushButton(S::current().exchangeGift());
    layout->addWidget(exchange_);
    connect(exchange_, &QPushButton::clicked, this, [this] {
        if (!bloc_) return;
        QPointer<GiftExchangeCartPage> self(this);
        bloc_->add(GiftExchangeEvent::ConfirmExchange{[self] {
            if (self) {
                if (Navigator* nav = Navigator::maybeOf(self)) nav->pop();
            }
        }});
    });
    if (bloc_) connect(bloc_, &BlocBase::stateChanged, this, &GiftExchangeCartPage::render);
    render();
}

void GiftExchangeCartPage::render() {
    giftClear(rows_);
    if (!bloc_) {
        exchange_->setEnabled(false);
        return;
    }
    const GiftExchangeState& st = bloc_->state();
    for (const Product& entry : st.selectedProducts) {
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->addWidget(new QLabel(NumberFormatUtils::format(entry.amountSelect) + QStringLiteral("x ") +
                                entry.productName.value_or(QString()) + QLatin1Char('\n') +
                                giftPoints(entry.point.value_or(0))), 1);
        h->addWidget(new QLabel(giftPoints(entry.point.value_or(0) * entry.amountSelect)));
        auto* remove = new QPushButton(S::current().delete_());
        connect(remove, &QPushButton::clicked, this, [this, entry] {
            if (bloc_) bloc_->add(GiftExchangeEvent::SelectProduct{entry, 0});
        });
        h->addWidget(remove);
        rows_->addWidget(row);
    }
    rows_->addStretch();
    totals_->setText(S::current().totalPointsToExchange() + QStringLiteral(": ") + giftPoints(st.totalPoint));
    exchange_->setEnabled(st.totalQuantity() > 0 && !st.isExchanging);
}

// ---- points history ----

GiftExchangeHistoryPage::GiftExchangeHistoryPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(giftTitle(S::current().rewardRedemptionHistory()));
    bar_ = new CustomerBar([this](std::optional<Customer> c) {
        runGuarded(
            [](QPointer<GiftExchangeHistoryPage> self, std::optional<Customer> customer) -> QCoro::Task<void> {
                std::optional<EarnPointsDto> points;
                if (customer) {
                    ViewUtils::showLoading();
                    try {
                        points = co_await ServiceLocator::instance().get<CustomerUseCase>()->getCustomerPoint(
                            customer->id.value_or(0));
                    } catch (...) {
                        ViewUtils::closeLoading();
                        LogUtils::error(std::current_exception());
                        co_return;
                    }
                    ViewUtils::closeLoading();
                }
                if (!self) co_return;
                self->customer_ = customer;
                self->points_ = points;
                self->bar_->setCustomer(customer, points);
                co_await self->reload();
            }(this, std::move(c)),
            "GiftExchangeHistoryPage::customer");
    }, true);
    layout->addWidget(bar_);
    range_ = new QComboBox;
    range_->addItems({QStringLiteral("7"), QStringLiteral("30"), QStringLiteral("90")});
    layout->addWidget(range_);
    connect(range_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        days_ = index == 0 ? 7 : (index == 1 ? 30 : 90);
        if (customer_) runGuarded(reload(), "GiftExchangeHistoryPage::range");
    });
    auto* tabs = new QTabBar;
    for (GiftExchangeHistoryType t : {GiftExchangeHistoryType::all, GiftExchangeHistoryType::minus,
                                      GiftExchangeHistoryType::plus}) {
        tabs->addTab(GiftExchangeHistory::label(t));
    }
    layout->addWidget(tabs);
    connect(tabs, &QTabBar::currentChanged, this, [this](int index) {
        type_ = static_cast<GiftExchangeHistoryType>(index);
        if (customer_) runGuarded(reload(), "GiftExchangeHistoryPage::type");
    });
    list_ = new QListWidget;
    layout->addWidget(list_, 1);
}

QCoro::Task<void> GiftExchangeHistoryPage::reload() {
    const std::uint64_t generation = ++generation_;
    QPointer<GiftExchangeHistoryPage> self(this);
    list_->clear();
    if (!customer_) co_return;
    const QDate today = Clock::instance().now().date();
    const Json filter = GiftExchangeHistory::filter(customer_->id.value_or(0), today.addDays(1 - days_), today, type_, 1);
    try {
        const PagedList<CustomerPointDto> page =
            co_await ServiceLocator::instance().get<CustomerUseCase>()->pointCustomerHistories(filter);
        if (!self || generation != generation_) co_return;
        for (const CustomerPointDto& entry : page.items) {
            list_->addItem(entry.title() + QStringLiteral(" - ") + entry.orderCode.value_or(QString()) + QLatin1Char(' ') +
                           S::current().with1() + QLatin1Char(' ') + entry.customerName.value_or(QString()) +
                           QStringLiteral("   ") + giftPoints(entry.beforeTotalPoint.value_or(0)) +
                           QStringLiteral("   ") + giftPoints(entry.point.value_or(0)));
        }
    } catch (...) {
        LogUtils::error(std::current_exception());
    }
}
