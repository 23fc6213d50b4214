#include "ordering/picking/ordering_single_product_page.h"

#include <QButtonGroup>
#include <QCoro/QCoroTask>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

#include "common/clock.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "common/shift/shift_manager.h"
#include "common/utils/local_ids.h"
#include "common/models/num_config.h"
#include "common/utils/number_format_utils.h"
#include "data/catalogue/load_products_param.h"
#include "data/entities/catalogue/currency_unit.h"
#include "domain/product_use_case.h"
#include "domain/setting_use_case.h"
#include "resources/s.h"
#include "select_product/config_product_page.h"
#include "select_product/select_product_routes.h"

namespace {

using SingleCheckoutOpener = decltype(OrderingSingleProductEnvironment::openCheckout);

SingleCheckoutOpener& singleCheckoutOpener() {
    static SingleCheckoutOpener opener;
    return opener;
}

QPushButton* singleProductButton(const Product& product, std::optional<std::int64_t> chosen) {
    auto* button = new QPushButton(product.translatedName().toUpper());
    button->setMinimumHeight(56);
    const bool selected = chosen && product.productId == chosen;
    button->setStyleSheet(selected ? QStringLiteral("border: 2px solid #1E88E5;")
                                   : QStringLiteral("border: 1px solid #BDBDBD;"));
    return button;
}

QString singlePlain(double value) {
    return NumberFormatUtils::format(value, {.isCurrency = false, .isReduce = false});
}

}  // namespace

void OrderingSingleProductEnvironment::setCheckoutOpener(SingleCheckoutOpener opener) {
    singleCheckoutOpener() = std::move(opener);
}

OrderingSingleProductEnvironment OrderingSingleProductEnvironment::standard() {
    OrderingSingleProductEnvironment env;
    env.loadProducts = [] {
        auto products = ServiceLocator::instance().getOrNull<ProductUseCase>();
        if (!products) return std::vector<Product>{};
        LoadProductsParam param;
        param.productType = std::vector<std::int64_t>{1, 3, 5};
        param.resellerFlg = 1;
        param.excludeSerialTrackingTypes = true;
        param.limit = 10000;
        return products->loadProducts(param);
    };
    env.denominations = [] {
        std::vector<double> out;
        auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
        if (!settings) return out;
        const QString unit = settings->getShopOptionsLocal().currencyUnit;
        if (const auto currency = settings->loadCurrencyUnitByUnit(unit)) {
            for (double value : currency->denominations()) out.push_back(value);
        }
        return out;
    };
    env.session = [] {
        OrderSession session;
        session.shopId = CommonFunc::getShopId();
        session.accountId = CommonFunc::getAccountId().value_or(0);
        if (auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>())
            session.tax = OrderTaxSettings::fromShopOptions(settings->getShopOptionsLocal());
        session.now = Clock::instance().now();
        session.newLocalId = [] { return CommonFunc::randomId(); };
        session.newCodePart = [](const QString& seed) { return CommonFunc::generateRandomId(seed); };
        return session;
    };
    env.moneyContext = [] {
        OrderMoneyContext context;
        if (auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>())
            context.shopOptions = settings->getShopOptionsLocal();
        context.numConfig = NumConfig::current();
        context.now = Clock::instance().now();
        return context;
    };
    env.currentShift = []() -> std::optional<OrderShift> {
        const ShiftManager& shifts = ShiftManager::instance();
        if (!shifts.shiftLocalId() && !shifts.shiftId()) return std::nullopt;
        OrderShift shift;
        if (shifts.shiftLocalId()) shift.localId = QString::number(*shifts.shiftLocalId());
        shift.id = shifts.shiftId();
        shift.name = shifts.shiftName().value_or(QString());
        return shift;
    };
    env.canOrder = [] { return ShiftManager::instance().canOrder(); };
    env.checkPermission = [](Permission p) { return PermissionExt::checkAndNoti(p); };
    env.openCheckout = singleCheckoutOpener();
    return env;
}

OrderingSingleItemsLayout OrderingSingleItemsLayout::forCount(int count) {
    if (count <= 0) return {};
    if (count <= 4) return {{count}, false};
    if (count <= 7) return {{4, count - 4}, false};
    const int first = (count + 1) / 2;
    return {{first, count - first}, true};
}

OrderingSingleProductPage::OrderingSingleProductPage(
    std::optional<OrderingSingleProductEnvironment> env, QWidget* parent)
    : QWidget(parent) {
    // Tests pass their own environment and hold every right.
    const bool mayEdit = env.has_value() || PermissionExt::isGranted(Permission::addEditOrder);
    bloc_ = new OrderingSingleProductBloc(env ? std::move(*env)
                                              : OrderingSingleProductEnvironment::standard());
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);

    const QDateTime drawn = Clock::instance().now();
    column->addWidget(new QLabel((S::current().date() + QLatin1Char(' ') + S::current().hour())
                                     .toLower() +
                                 QStringLiteral(": ") + drawn.toString(QStringLiteral("HH:mm")) +
                                 QStringLiteral(", ") +
                                 drawn.toString(QStringLiteral("dd/MM/yyyy"))));

    productsBox_ = new QWidget;
    new QVBoxLayout(productsBox_);
    column->addWidget(productsBox_);

    auto* saleType = new QHBoxLayout;
    saleType->addWidget(new QLabel(S::current().salesForm()));
    byMoney_ = new QRadioButton;
    byUnit_ = new QRadioButton;
    auto* group = new QButtonGroup(this);
    group->addButton(byMoney_, 0);
    group->addButton(byUnit_, 1);
    saleType->addWidget(byMoney_);
    saleType->addWidget(byUnit_);
    saleType->addStretch();
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        if ((id == 1) != bloc_->state().byUnit) bloc_->add(OrderingSingleProductEvent::OnChangeSaleType{});
    });
    column->addLayout(saleType);

    auto* summaryRow = new QHBoxLayout;
    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("singleSummary"));
    QFont big = summary_->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    summary_->setFont(big);
    summaryRow->addWidget(summary_, 1);
    auto* clear = new QPushButton(S::current().delete_());
    clear->setStyleSheet(QStringLiteral("color: #E53935;"));
    connect(clear, &QPushButton::clicked, this, [this] {
        bloc_->add(OrderingSingleProductEvent::OnUpdateQuantityOrAmount{0, false});
    });
    summaryRow->addWidget(clear);
    column->addLayout(summaryRow);
    conversion_ = new QLabel;
    column->addWidget(conversion_);

    stepsTitle_ = new QLabel;
    column->addWidget(stepsTitle_);
    stepsBox_ = new QWidget;
    stepsBox_->setMaximumWidth(550);
    new QGridLayout(stepsBox_);
    column->addWidget(stepsBox_);

    keypadTitle_ = new QLabel;
    column->addWidget(keypadTitle_);
    keypad_ = new QLineEdit;
    keypad_->setMaxLength(256);
    keypad_->setObjectName(QStringLiteral("singleKeypad"));
    connect(keypad_, &QLineEdit::textEdited, bloc_, &OrderingSingleProductBloc::setTypedText);
    connect(bloc_, &OrderingSingleProductBloc::typedTextChanged, keypad_, [this](const QString& t) {
        if (keypad_->text() != t) keypad_->setText(t);
    });
    column->addWidget(keypad_);
    column->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);

    QPointer<OrderingSingleProductBloc> bloc(bloc_);
    pay_ = CButton::pay(
        [bloc] {
            if (!bloc) return;
            [](QPointer<OrderingSingleProductBloc> b) -> QCoro::Task<void> {
                if (b) co_await b->navigateToPayment();
            }(bloc);
        },
        {.enabled = false});
    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(scroll, 1);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 8, 16, 8);
    bar->addWidget(pay_);
    pageColumn->addLayout(bar);
    // A user who may not add or edit orders sees the sale but cannot touch it.
    page->setEnabled(mayEdit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = page,
                                     .appBar = new CAppBar({.title = S::current().pump()}),
                                     .backgroundColor = QColor(Qt::white)}));

    bloc_->listen(this, [this](const OrderingSingleProductState& state) { onState(state); });
    redrawProducts(bloc_->state());
    redrawBody(bloc_->state());
    bloc_->add(OrderingSingleProductEvent::OnInitOrderingSingleProduct{});
}

OrderingSingleProductPage::~OrderingSingleProductPage() {
    bloc_->closeAndDeleteLater();
}

void OrderingSingleProductPage::onState(const OrderingSingleProductState& state) {
    if (state.rebuildProducts) redrawProducts(state);
    if (state.rebuildBody) redrawBody(state);
    if (state.rebuildActionBar || state.rebuildBody)
        pay_->setOnTap(state.getTotalQuantity() > 0 ? [this] {
            QPointer<OrderingSingleProductBloc> b(bloc_);
            [](QPointer<OrderingSingleProductBloc> bl) -> QCoro::Task<void> {
                if (bl) co_await bl->navigateToPayment();
            }(b);
        } : CButton::Callback{});
}

void OrderingSingleProductPage::tapProduct(const Product& product) {
    if (!product.productId) return;
    if (!product.needConfig() && !product.hasEnabledServiceSubjectConfig()) {
        bloc_->add(OrderingSingleProductEvent::OnSelectProduct{product, std::nullopt});
        return;
    }
    QPointer<OrderingSingleProductBloc> bloc(bloc_);
    ConfigProductPageArgs args;
    args.product = product;
    args.onSubmit = [bloc, product](const OrderItemSpec& setup) {
        if (bloc) bloc->add(OrderingSingleProductEvent::OnSelectProduct{product, setup});
    };
    [](QWidget* context, ConfigProductPageArgs a) -> QCoro::Task<void> {
        // Named before the await: g++ 12 destroys temporaries of a co_await expression twice.
        const QVariant arguments = QVariant::fromValue(a);
        const std::function<QWidget*()> builder = [a] { return new ConfigProductPage(a); };
        ViewUtils::OpenPageArgs open;
        open.canDismiss = true;
        co_await ViewUtils::openPage(context, arguments, builder,
                                     QString::fromLatin1(SelectProductRoutes::kConfig), open);
    }(this, std::move(args));
}

void OrderingSingleProductPage::redrawProducts(const OrderingSingleProductState& state) {
    QLayout* box = productsBox_->layout();
    while (QLayoutItem* item = box->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    const int count = static_cast<int>(state.products.size());
    if (count == 0) {
        auto* none = new QLabel(S::current().noProduct());
        none->setAlignment(Qt::AlignCenter);
        box->addWidget(none);
        return;
    }
    const OrderingSingleItemsLayout rows = OrderingSingleItemsLayout::forCount(count);
    auto* grid = new QWidget;
    auto* gridColumn = new QVBoxLayout(grid);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    gridColumn->setSpacing(10);
    const std::optional<std::int64_t> chosen =
        state.currentUnit ? state.currentUnit->productId : std::nullopt;
    int next = 0;
    for (int inRow : rows.rows) {
        if (rows.scrolls) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            for (int i = 0; i < inRow; ++i, ++next) {
                auto* button = singleProductButton(state.products[static_cast<std::size_t>(next)],
                                                   chosen);
                connect(button, &QPushButton::clicked, this,
                        [this, product = state.products[static_cast<std::size_t>(next)]] {
                            tapProduct(product);
                        });
                row->addWidget(button);
            }
            gridColumn->addLayout(row);
            continue;
        }
        // Four equal places a row; a shorter row sits centred on half-place steps.
        auto* row = new QGridLayout;
        row->setHorizontalSpacing(10);
        for (int column = 0; column < 8; ++column) row->setColumnStretch(column, 1);
        for (int i = 0; i < inRow; ++i, ++next) {
            const Product& product = state.products[static_cast<std::size_t>(next)];
            auto* button = singleProductButton(product, chosen);
            // The four places share the width; a long name wraps rather than widening the page.
            button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            connect(button, &QPushButton::clicked, this, [this, product] { tapProduct(product); });
            row->addWidget(button, 0, (4 - inRow) + 2 * i, 1, 2);
        }
        gridColumn->addLayout(row);
    }
    if (rows.scrolls) {
        auto* scroller = new QScrollArea;
        scroller->setWidgetResizable(true);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidget(grid);
        box->addWidget(scroller);
    } else {
        box->addWidget(grid);
    }
}

void OrderingSingleProductPage::redrawBody(const OrderingSingleProductState& state) {
    const S& s = S::current();
    const QString unitName =
        state.currentUnit ? state.currentUnit->unitName.value_or(QString()) : QString();
    byMoney_->setText((s.by() + QLatin1Char(' ') + s.money()).toLower());
    byUnit_->setText(s.by() + QLatin1Char(' ') + unitName);
    (state.byUnit ? byUnit_ : byMoney_)->setChecked(true);

    const double quantity = state.getTotalQuantity();
    const double amount = state.getTotalAmount();
    summary_->setText(state.byUnit ? singlePlain(quantity) : NumberFormatUtils::format(amount));
    if (state.currentUnit) {
        const double price = state.currentUnit->price.value_or(0);
        const QString first =
            state.byUnit ? NumberFormatUtils::format(amount, {.isReduce = false})
                         : singlePlain(quantity) + QLatin1Char(' ') + unitName;
        const QString priceText = state.byUnit
                                      ? NumberFormatUtils::format(price, {.isReduce = false})
                                      : singlePlain(price);
        conversion_->setText(first + QStringLiteral(" (") + s.convert() + QLatin1Char(' ') +
                             priceText + QLatin1Char('/') + unitName + QLatin1Char(')'));
    } else {
        conversion_->clear();
    }

    stepsTitle_->setText(state.byUnit ? s.selectCumulativeQuantity() : s.selectDenomination());
    auto* grid = static_cast<QGridLayout*>(stepsBox_->layout());
    while (QLayoutItem* item = grid->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    grid->setSpacing(10);
    const std::vector<double>& steps =
        state.byUnit ? OrderingSingleProductState::quantitySteps() : state.amount;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const double value = steps[i];
        auto* step = new QPushButton(singlePlain(value));
        step->setMinimumHeight(48);
        step->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(step, &QPushButton::clicked, this, [this, value] {
            bloc_->add(OrderingSingleProductEvent::OnUpdateQuantityOrAmount{value, true});
        });
        grid->addWidget(step, static_cast<int>(i / 4), static_cast<int>(i % 4));
    }
    keypadTitle_->setText(state.byUnit ? s.inputQuantity() : s.enterMoneyManually());
}
