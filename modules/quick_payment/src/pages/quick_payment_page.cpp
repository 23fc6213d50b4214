#include "quick_payment/pages/quick_payment_page.h"
#include "ordering/utils/ordering_utils.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/barcode_listener.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_dimen.h"
#include "common/di/service_locator.h"
#include "common/input/text_controller.h"
#include "common/services/log_utils.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_info_ext.h"
#include "domain/product_use_case.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "order_payment/pages/order_payment_page_environment.h"
#include "order_payment/utils/order_payment_utils.h"
#include "order_payment/widgets/payment_methods.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/widgets/ordering_order_actions.h"
#include "quick_payment/widgets/quick_payment_order_item.h"
#include "resources/s.h"
#include "sales_core/cart/controls/sc_order_note.h"
#include "sales_core/cart/customer/sc_customer_bar.h"
#include "sales_core/cart/order/ordering_order_summary.h"
#include "select_product/multi/select_product_page.h"
#include "select_product/select_product_routes.h"

namespace {

QWidget* quickPaymentCard(QWidget* content, const QColor& color = Qt::white) {
    auto* card = new QWidget;
    card->setAutoFillBackground(true);
    QPalette palette = card->palette();
    palette.setColor(QPalette::Window, color);
    card->setPalette(palette);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return card;
}

QScrollArea* quickPaymentScroll(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

// The lines the phone form lists: no child lines (toppings and combo parts show under their
// parent).
std::vector<OrderItem> quickPaymentTopLines(const Order& order) {
    std::vector<OrderItem> out;
    for (const OrderItem& line : order.orderItems.items()) {
        if (!OrderingLines::isChild(line)) out.push_back(line);
    }
    return out;
}

// The shop shows the tax of each line when tax is on the whole order and prices exclude it.
bool quickPaymentShowsLineTax(const OrderingOrderState& state) {
    if (!state.shopOptions) return false;
    return state.shopOptions->typeTaxCalculation == 1 &&
           !state.shopOptions->sellingPriceIncludedTax;
}

}  // namespace

QuickPaymentEnvironment QuickPaymentEnvironment::standard() {
    QuickPaymentEnvironment env;
    env.checkout = [] { return OrderPaymentPageEnvironment::standard().checkout(); };
    env.showDisplayScreenSaver = [] { OrderingUtils::onChangeDualMode(); };
    env.machines = [] { return SharedBlocFuncs::MachineSources{}; };
    env.findProduct = [](QString code, OrderingProductBloc* products,
                         ShopOptions options) -> QCoro::Task<ProductByCodeResult> {
        QPointer<OrderingProductBloc> grid(products);
        OrderingProductLookup lookup;
        if (auto productUse = ServiceLocator::instance().getOrNull<ProductUseCase>()) {
            lookup.byBarcode = [productUse](const QString& barcode) {
                return productUse->loadProductByBarcode(barcode);
            };
        }
        lookup.adjustPrice = [grid](const std::vector<Product>& list) {
            return grid ? grid->adjustProductsPrice(list) : list;
        };
        co_return co_await OrderingUtils::getProductByCode(code, options.prefixElectricScale,
                                                           lookup);
    };
    env.openSelectProduct = [](QWidget* page, SelectProductPageArgs args) {
        if (Navigator* navigator = Navigator::maybeOf(page)) {
            navigator->pushNamed(QString::fromLatin1(SelectProductRoutes::kSelectProduct),
                                 QVariant::fromValue(args));
        }
    };
    env.showToastError = [](const QString& message) { ViewUtils::showToastError(message); };
    env.showInvoiceAfterPayment = [](QWidget* page, Order order) {
        return OrderPaymentUtils::showInvoiceAfterPayment(page, std::move(order));
    };
    env.bar = QuickPaymentBarEnvironment::standard();
    return env;
}

QuickPaymentPage::QuickPaymentPage(QuickPaymentEnvironment env, QWidget* parent)
    : QWidget(parent), env_(std::move(env)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tablet_ = AppDimen::screenTypeFor(AppDimen::current().width) == ScreenType::tablet;
    startSale();
}

QuickPaymentPage::~QuickPaymentPage() { endSale(false); }

void QuickPaymentPage::startSale() {
    ++sale_;
    orderVersion_ = -1;
    paymentVersion_ = -1;
    resetQueued_ = false;
    QPointer<QuickPaymentPage> self(this);

    OrderPaymentEnvironment checkout = env_.checkout ? env_.checkout() : OrderPaymentEnvironment{};
    checkout.pageMounted = [self] { return !self.isNull(); };
    if (!checkout.showToastError) checkout.showToastError = env_.showToastError;
    paymentBloc_ = new OrderPaymentBloc(std::move(checkout), std::nullopt, true);
    paymentBloc_->onSaved = [self](bool paid) {
        if (self) runGuarded(self->onSaved(paid), "quick payment saved");
    };
    amount_ = new TextController(QString(), this);
    connect(amount_, &TextController::textChanged, paymentBloc_, &OrderPaymentBloc::setAmountText);
    connect(paymentBloc_, &OrderPaymentBloc::amountTextChanged, amount_, &TextController::setText);

    machines_ = SharedBlocFuncs::createMachines(std::nullopt, false,
                                                env_.machines ? env_.machines()
                                                              : SharedBlocFuncs::MachineSources{});
    machines_.order->listen(this, [self](const OrderingOrderState&) {
        if (self) self->onOrderState();
    });
    paymentBloc_->listen(this, [self](const OrderPaymentState&) {
        if (self) self->onPaymentState();
    });

    OnInitOrderingOrder start;
    QPointer<OrderingOrderBloc> order = machines_.order;
    QPointer<OrderPaymentBloc> payment = paymentBloc_;
    start.onInited = [self, order, payment](bool, bool) {
        if (!self || !order || !payment) return;
        self->handedVersion_ = order->state().orderState.version;
        OrderPaymentPageArgs args;
        args.order = order->state().order();
        args.onlineFlg = false;
        args.reopenDraft = false;
        args.shouldCompleteOrderAfterPayment = true;
        payment->add(OnInitOrderPayment{args});
    };
    machines_.order->add(std::move(start));
    builtTablet_.reset();
    buildLayout(tablet_);
}

void QuickPaymentPage::endSale(bool dropDrafts) {
    if (paymentBloc_) {
        paymentBloc_->onSaved = nullptr;
        // Dropping the sale drops its checkout drafts; a page torn down by quitting keeps them.
        if (dropDrafts) {
            paymentBloc_->closeCheckout();
            paymentBloc_->deleteLater();
        } else {
            paymentBloc_->closeAndDeleteLater();
        }
    }
    paymentBloc_ = nullptr;
    if (dropDrafts && machines_.order) machines_.order->drafts().clearDraft();
    machines_.close();
    machines_ = OrderingMachines();
    if (amount_) amount_->deleteLater();
    amount_ = nullptr;
}

void QuickPaymentPage::onOrderState() {
    OrderingOrderBloc* order = machines_.order;
    if (!order) return;
    const OrderingOrderState& state = order->state();
    if (!state.isInited) return;
    const int version = state.orderState.version;
    const bool changed = version != orderVersion_;
    orderVersion_ = version;
    // The checkout takes the order's changes at its own version, so nothing comes back.
    if (changed && paymentBloc_ && paymentBloc_->state().isInited)
        paymentBloc_->add(OnUpdateOrderPayment{state.order(), true});
    scheduleRebuild();
}

void QuickPaymentPage::onPaymentState() {
    if (!paymentBloc_) return;
    const OrderPaymentState& state = paymentBloc_->state();
    if (!state.isInited) return;
    const int version = state.orderState.version;
    const bool first = paymentVersion_ < 0;
    const bool changed = version != paymentVersion_;
    paymentVersion_ = version;
    // The checkout's own edits (discounts, customer, tax) go back to the order machine, which
    // takes them at its version. Lines added while the checkout was starting follow it then.
    if (first && machines_.order &&
        machines_.order->state().orderState.version != handedVersion_) {
        paymentBloc_->add(OnUpdateOrderPayment{machines_.order->state().order(), true});
    } else if (changed && !first && machines_.order) {
        machines_.order->add(OnUpdateOrder{state.order()});
    }
    scheduleRebuild();
}

void QuickPaymentPage::scheduleRebuild() {
    if (rebuildQueued_) return;
    rebuildQueued_ = true;
    // Several states arrive per tap: the layout follows the last of them, and never from inside
    // a handler of a widget it is about to replace.
    QTimer::singleShot(0, this, [this] {
        rebuildQueued_ = false;
        if (!machines_.order || !paymentBloc_) return;
        const OrderingOrderState& state = machines_.order->state();
        const double quantity = tablet_ ? state.getTotalQuantity()
                                        : double(quickPaymentTopLines(state.order()).size());
        const std::optional<OrderCustomer>& customer = paymentBloc_->state().customer;
        const bool hasCustomer = customer && customer->id != 0;
        const std::optional<QString> note = paymentBloc_->state().order().note;
        if ((quantity > 0) != (builtQuantity_ > 0) || hasCustomer != builtCustomer_ ||
            note.value_or(QString()) != builtNote_.value_or(QString()) || !linesBox_) {
            builtTablet_.reset();
            buildLayout(tablet_);
            return;
        }
        builtQuantity_ = quantity;
        rebuildLines();
        refreshAmount();
    });
}

bool QuickPaymentPage::hasAsset() const {
    if (!paymentBloc_) return false;
    const OrderPaymentState& state = paymentBloc_->state();
    if (state.selectedAssetIds().empty()) return false;
    return state.oldAmount() + state.addedAmount() + paymentBloc_->currentAmount() >=
           state.getTotalAmount();
}

void QuickPaymentPage::onPay() {
    if (!paymentBloc_ || !paymentBloc_->state().isInited) return;
    if (!hasAsset()) return;
    OnPayOrder pay;
    pay.printServiceTicket = false;
    paymentBloc_->add(pay);
}

QCoro::Task<void> QuickPaymentPage::onSaved(bool paid) {
    QPointer<QuickPaymentPage> self(this);
    if (!paymentBloc_) co_return;
    const OrderPaymentState& state = paymentBloc_->state();
    if (paid && state.displayOrderInfoAfterPayment && env_.showInvoiceAfterPayment) {
        auto show = env_.showInvoiceAfterPayment;
        co_await show(this, state.order());
        if (!self) co_return;
    }
    // The paid sale's drafts go; the next sale starts on this screen.
    resetQueued_ = true;
    QTimer::singleShot(0, this, [self] {
        if (self) self->resetAfterSave();
    });
}

void QuickPaymentPage::resetAfterSave() {
    endSale(true);
    startSale();
}

void QuickPaymentPage::resetPage() {
    // A payment being committed is not dropped half-way: the cancel waits for its outcome.
    if (resetQueued_ || (paymentBloc_ && paymentBloc_->activeCountOf<OnPayOrder>() > 0)) return;
    endSale(true);
    startSale();
}

void QuickPaymentPage::onSearch() {
    if (!env_.openSelectProduct || !machines_.order) return;
    QPointer<OrderingOrderBloc> order = machines_.order;
    QPointer<OrderingProductBloc> grid = machines_.products;
    QPointer<OrderingStockCubit> stock = machines_.stock;
    SelectProductPageArgs args;
    args.searchFirst = true;
    args.priceAdjuster = [grid](const std::vector<Product>& products) {
        return grid ? grid->adjustProductsPrice(products) : products;
    };
    args.stockLookup = [stock](const std::vector<std::int64_t>& ids) {
        return stock ? stock->getMaxSelectableQuantities(ids)
                     : std::map<std::int64_t, std::optional<double>>{};
    };
    args.onResult = [order](const PickedBasket& basket) {
        if (!order) return;
        OnAddOrderItem add;
        for (const auto& [product, setup] : basket) add.items.push_back({product, setup});
        order->add(std::move(add));
    };
    env_.openSelectProduct(this, std::move(args));
}

QCoro::Task<void> QuickPaymentPage::onScan(QString code) {
    QPointer<QuickPaymentPage> self(this);
    if (code.isEmpty()) co_return;
    if (code.startsWith(QStringLiteral("zentil")) || code.startsWith(QStringLiteral("zalo"))) {
        if (env_.handleOrderCode) env_.handleOrderCode(this, code);
        co_return;
    }
    if (!env_.findProduct || !machines_.products || !machines_.order) co_return;
    QPointer<OrderingOrderBloc> order = machines_.order;
    QPointer<OrderingProductBloc> products = machines_.products;
    QPointer<OrderingStockCubit> stock = machines_.stock;
    const ShopOptions options = order->state().shopOptions.value_or(ShopOptions{});
    auto find = env_.findProduct;
    const ProductByCodeResult result = co_await find(code, products, options);
    if (!self || !order || !products) co_return;
    if (!result.item || !result.item->product.productId) {
        if (env_.showToastError) env_.showToastError(S::current().noProductFound());
        co_return;
    }
    const std::int64_t productId = *result.item->product.productId;
    if (stock) {
        const std::optional<double> left = stock->getMaxSelectableQuantity(productId);
        if (left && *left <= 0) {
            if (env_.showToastError) env_.showToastError(S::current().productOutOfStock());
            co_return;
        }
    }
    const double quantity = result.item->setup ? result.item->setup->quantity : 1.0;
    order->add(OnAddOrderItem{{*result.item}, {}});
    products->add(OnAdjustProductQuantity::one(productId, quantity));
}

void QuickPaymentPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool tablet = AppDimen::screenTypeFor(width()) == ScreenType::tablet;
    if (tablet != tablet_) {
        tablet_ = tablet;
        builtTablet_.reset();
        buildLayout(tablet_);
    }
}

void QuickPaymentPage::refreshAmount() {
    if (!actions_ || !paymentBloc_) return;
    const OrderPaymentState& state = paymentBloc_->state();
    const double amount =
        tablet_ ? state.getTotalAmount() - state.oldAmount() : state.getTotalAmount();
    actions_->amountLabel()->setText(NumberFormatUtils::format(amount));
}

QWidget* QuickPaymentPage::buildEmpty() {
    QPointer<QuickPaymentPage> self(this);
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("quickPaymentEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* picture = new QLabel(QStringLiteral("shopping_cart"));
    picture->setFont(QFont(QStringLiteral("Material Icons"), 64));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    auto* text = new QLabel(S::current().cartEmpty());
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, QColor(0x75, 0x75, 0x75));
    text->setPalette(palette);
    column->addWidget(text);
    auto* add = new QPushButton(QStringLiteral("+ ") + S::current().addProduct());
    add->setObjectName(QStringLiteral("quickPaymentAddProduct"));
    connect(add, &QPushButton::clicked, this, [self] {
        if (self) self->onSearch();
    });
    column->addWidget(add, 0, Qt::AlignHCenter);
    return empty;
}

QWidget* QuickPaymentPage::buildCustomer(bool tablet) {
    const std::optional<OrderCustomer>& customer = paymentBloc_->state().customer;
    const bool hasCustomer = customer && customer->id != 0;
    if (!tablet && !hasCustomer) {
        // Phones choose the customer from the title bar: a gap stands in for the empty bar.
        auto* gap = new QWidget;
        gap->setFixedHeight(10);
        return gap;
    }
    QPointer<OrderPaymentBloc> payment = paymentBloc_;
    SCCustomerBar::Settings settings;
    if (hasCustomer) settings.customer = quickPaymentCustomerView(customer);
    settings.canRemove = true;
    settings.canOpenDetail = true;
    settings.paymentMethods = paymentBloc_->state().oldMethods;
    settings.pages = env_.bar.customerPages;
    // The screen's own bar changes only the checkout; the order machine gets it back with the
    // checkout's next order.
    settings.onChanged = [payment](std::optional<CartCustomerView> chosen) {
        if (!payment) return;
        std::optional<OrderCustomer> next;
        if (chosen && chosen->isCustomer()) next = quickPaymentCustomer(*chosen);
        payment->add(OnChangeCustomerPayment{next, {}});
    };
    auto* bar = new SCCustomerBar(std::move(settings));
    bar->setObjectName(QStringLiteral("quickPaymentCustomer"));
    return quickPaymentCard(bar);
}

QWidget* QuickPaymentPage::buildLines(bool tablet) {
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!tablet) {
        QPointer<QuickPaymentPage> self(this);
        auto* header = new QHBoxLayout;
        header->setContentsMargins(16, 10, 16, 10);
        linesTitle_ = new QLabel;
        linesTitle_->setObjectName(QStringLiteral("quickPaymentLinesTitle"));
        header->addWidget(linesTitle_, 1);
        auto* add = new QPushButton(QStringLiteral("+ ") + S::current().addDish());
        add->setObjectName(QStringLiteral("quickPaymentAddDish"));
        connect(add, &QPushButton::clicked, this, [self] {
            if (self) self->onSearch();
        });
        header->addWidget(add);
        column->addLayout(header);
    }
    auto* lines = new QWidget;
    linesBox_ = new QVBoxLayout(lines);
    linesBox_->setContentsMargins(0, 0, 0, 0);
    linesBox_->setSpacing(0);
    column->addWidget(lines);
    if (tablet) column->addStretch(1);
    rebuildLines();
    return tablet ? static_cast<QWidget*>(quickPaymentScroll(quickPaymentCard(card)))
                  : quickPaymentCard(card);
}

void QuickPaymentPage::rebuildLines() {
    if (!linesBox_ || !machines_.order) return;
    const OrderingOrderState& state = machines_.order->state();
    const Order& order = state.order();
    if (linesTitle_) {
        linesTitle_->setText(S::current().selectedProductsWithValue(NumberFormatUtils::format(
            OrderInfoExt::totalQuanity(order), NumberFormatOptions{false, false, false})));
    }
    while (QLayoutItem* item = linesBox_->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const std::vector<OrderItem> lines =
        tablet_ ? order.orderItems.items() : quickPaymentTopLines(order);
    const bool showTax = quickPaymentShowsLineTax(state);
    QuickPaymentLineMachines machines{machines_.order, machines_.products, machines_.stock};
    int position = 0;
    for (const OrderItem& line : lines) {
        if (position > 0) linesBox_->addWidget(new CDivider());
        ++position;
        linesBox_->addWidget(
            new QuickPaymentOrderItem(line, position, showTax, tablet_, machines, env_.lines));
    }
    lineCount_ = position;
}

QWidget* QuickPaymentPage::buildActions(bool tablet) {
    QPointer<QuickPaymentPage> self(this);
    OrderingOrderActions::Settings settings;
    settings.isCounterOrder = true;
    settings.isPaymentMode = true;
    settings.showTakeAway = true;
    settings.showSaveIcon = false;
    settings.showMoreButton = false;
    settings.leftAction = LeftButtonAction::cancel;
    settings.rightAction = RightButtonAction::pay;
    settings.onCancel = [self] {
        if (self) self->resetPage();
    };
    settings.onPay = [self] {
        if (self) self->onPay();
    };
    actions_ = new OrderingOrderActions(machines_.order, std::move(settings));
    // Connected after the bar's own redraw, so the checkout's amount is what stays shown.
    connect(machines_.order, &BlocBase::stateChanged, actions_, [self] {
        if (self) self->refreshAmount();
    });
    Q_UNUSED(tablet);
    refreshAmount();
    return actions_;
}

QWidget* QuickPaymentPage::buildMobile() {
    const Order& order = machines_.order->state().order();
    const bool empty = quickPaymentTopLines(order).empty();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (empty) {
        column->addWidget(buildCustomer(false));
        column->addStretch(1);
        column->addWidget(buildEmpty());
        column->addStretch(3);
        return body;
    }
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 10);
    stack->setSpacing(10);
    stack->addWidget(buildCustomer(false));
    stack->addWidget(buildLines(false));
    stack->addWidget(buildSummary());
    stack->addWidget(quickPaymentCard(new PaymentMethods({paymentBloc_, amount_, false, true})));
    stack->addStretch(1);
    column->addWidget(quickPaymentScroll(content), 1);
    if (QWidget* note = buildNote()) column->addWidget(note);
    column->addWidget(buildActions(false));
    return body;
}

QWidget* QuickPaymentPage::buildTablet() {
    const bool hasItems = machines_.order->state().getTotalQuantity() > 0;
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(hasItems ? buildLines(true) : buildEmpty(), 2);
    auto* right = new QWidget;
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(0);
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(10, 10, 10, 10);
    stack->setSpacing(10);
    stack->addWidget(buildCustomer(true));
    if (hasItems) {
        stack->addWidget(buildSummary());
        stack->addWidget(quickPaymentCard(new PaymentMethods({paymentBloc_, amount_, true, true})));
    }
    stack->addStretch(1);
    rightColumn->addWidget(quickPaymentScroll(content), 1);
    if (QWidget* note = buildNote()) rightColumn->addWidget(note);
    if (hasItems) rightColumn->addWidget(buildActions(true));
    row->addWidget(quickPaymentCard(right, QColor(0xf2, 0xf2, 0xf2)), 1);
    return body;
}

QWidget* QuickPaymentPage::buildSummary() {
    QPointer<OrderPaymentBloc> payment = paymentBloc_;
    OrderingOrderSummary::Settings settings;
    settings.showProvisional = true;
    settings.onDeleteOrderDiscount = [payment](const DischargeDto&) {
        if (payment) payment->add(OnChangeOrderDiscountPayment{std::nullopt, std::nullopt, {}});
    };
    settings.onDeleteOrderSurcharge = [payment](const DischargeDto&) {
        if (payment) payment->add(OnChangeOrderSurchargePayment{std::nullopt, std::nullopt, {}});
    };
    settings.onDeletePromotion = [payment](const DischargeDto& entry) {
        if (payment) payment->add(OnDeleteOrderPromotion{entry});
    };
    auto* summary = new OrderingOrderSummary(std::move(settings));
    summary->setObjectName(QStringLiteral("quickPaymentSummary"));
    auto show = [summary, payment] {
        if (!payment) return;
        OrderingOrderSummary::Facts facts;
        facts.taxMode2 = payment->state().typeTaxCalculation == 2;
        summary->setOrder(payment->state().order(), facts);
    };
    show();
    paymentBloc_->listen(summary, [show](const OrderPaymentState&) { show(); });
    return quickPaymentCard(summary);
}

QWidget* QuickPaymentPage::buildNote() {
    const std::optional<QString> note = paymentBloc_->state().order().note;
    if (note.value_or(QString()).isEmpty()) return nullptr;
    QPointer<OrderPaymentBloc> payment = paymentBloc_;
    SCOrderNote::Settings settings;
    settings.note = note;
    settings.onDelete = [payment] {
        if (payment) payment->add(OnChangeOrderNotePayment{QString()});
    };
    return new SCOrderNote(std::move(settings));
}

void QuickPaymentPage::buildLayout(bool tablet) {
    if (!machines_.order || !paymentBloc_) return;
    builtTablet_ = tablet;
    tablet_ = tablet;
    if (scanner_) {
        layout()->removeWidget(scanner_);
        scanner_->deleteLater();
    }
    actions_ = nullptr;
    linesBox_ = nullptr;
    linesTitle_ = nullptr;
    lineCount_ = 0;
    QPointer<QuickPaymentPage> self(this);
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto onLeave = env_.showDisplayScreenSaver;
    appBar_ = new QuickPaymentAppBar(
        paymentBloc_, machines_.order, tablet,
        [self] {
            if (self) self->onSearch();
        },
        env_.bar, onLeave);
    column->addWidget(appBar_);
    column->addWidget(tablet ? buildTablet() : buildMobile(), 1);
    body_->setAutoFillBackground(true);
    QPalette palette = body_->palette();
    palette.setColor(QPalette::Window, tablet ? Qt::white : QColor(0xf2, 0xf2, 0xf2));
    body_->setPalette(palette);
    scanner_ = new CBarcodeListener(body_, [self](const QString& code) {
        if (self) runGuarded(self->onScan(code), "quick payment scan");
    });
    layout()->addWidget(scanner_);

    const OrderingOrderState& state = machines_.order->state();
    builtQuantity_ = tablet ? state.getTotalQuantity()
                            : double(quickPaymentTopLines(state.order()).size());
    const std::optional<OrderCustomer>& customer = paymentBloc_->state().customer;
    builtCustomer_ = customer && customer->id != 0;
    builtNote_ = paymentBloc_->state().order().note;
}
