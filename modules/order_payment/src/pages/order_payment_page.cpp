#include "order_payment/pages/order_payment_page.h"


#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/bars/c_app_bar_note_action.h"
#include "common/enums/permission.h"
#include "data/entities/order/order_info_ext.h"
#include "sales_core/cart/customer/sc_customer_action.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/fields/barcode_listener.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/input/text_controller.h"
#include "common/services/log_utils.h"
#include "common/utils/number_format_utils.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "order_payment/widgets/payment_bar_slot.h"
#include "order_payment/widgets/payment_methods.h"
#include "order_payment/widgets/payment_number_keyboard.h"
#include "order_payment/widgets/payment_summary_panels.h"
#include "order_payment/widgets/payment_total_amount.h"
#include "resources/s.h"
#include "sales_core/utils/sales_utils.h"

namespace {

constexpr std::int64_t kPrepaidCardWalletType = 6;

QSet<QString>& orderPaymentOpenIds() {
    static QSet<QString> ids;
    return ids;
}

QWidget* orderPaymentCard(QWidget* content) {
    auto* card = new QWidget;
    card->setAutoFillBackground(true);
    QPalette palette = card->palette();
    palette.setColor(QPalette::Window, Qt::white);
    card->setPalette(palette);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return card;
}

QScrollArea* orderPaymentScroll(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

// The app bar's back: the leave guard, then the caller's back callback. A free coroutine, so
// that nothing it holds lives in the bar, which leaving destroys.
QCoro::Task<bool> orderPaymentBack(QPointer<OrderPaymentPage> page) {
    if (!page) co_return true;
    auto onBack = page->args().onBack;
    const bool leave = co_await page->handlePop();
    if (leave && onBack) onBack();
    co_return leave;
}

}  // namespace

const QSet<QString>& OrderPaymentPage::openCheckouts() { return orderPaymentOpenIds(); }

OrderPaymentPage::OrderPaymentPage(OrderPaymentPageArgs args, OrderPaymentPageEnvironment env,
                                   QWidget* parent)
    : QWidget(parent), args_(std::move(args)), env_(std::move(env)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QString localId = args_.order ? args_.order->localId : QString();
    if (!localId.isEmpty() && orderPaymentOpenIds().contains(localId)) {
        // A second checkout of the same order would run a second state machine over the same
        // drafts and could charge twice: this page leaves at once instead.
        QMetaObject::invokeMethod(this, [this] { closePage(); }, Qt::QueuedConnection);
        return;
    }
    guardedId_ = localId;
    if (!guardedId_.isEmpty()) orderPaymentOpenIds().insert(guardedId_);

    OrderPaymentEnvironment checkout = env_.checkout ? env_.checkout() : OrderPaymentEnvironment{};
    QPointer<OrderPaymentPage> self(this);
    checkout.pageMounted = [self] { return !self.isNull(); };
    if (!checkout.showToastError) checkout.showToastError = env_.showToastError;
    if (!checkout.showToastSuccess) checkout.showToastSuccess = env_.showToastSuccess;
    if (!checkout.canOrder) checkout.canOrder = env_.canOrder;
    bloc_ = new OrderPaymentBloc(std::move(checkout), args_.order, args_.onlineFlg);
    amount_ = new TextController(QString(), this);
    connect(amount_, &TextController::textChanged, bloc_, &OrderPaymentBloc::setAmountText);
    connect(bloc_, &OrderPaymentBloc::amountTextChanged, amount_, &TextController::setText);
    bloc_->listen(this, [this](const OrderPaymentState&) { onState(); });
    connect(bloc_, &BlocBase::processingChanged, this, [this](bool) { refreshPay(); });
    bloc_->add(OnInitOrderPayment{args_});
    bloc_->onSaved = [self](bool paid) {
        if (self) self->onSaved(paid);
    };
    tablet_ = AppDimen::screenTypeFor(AppDimen::current().width) == ScreenType::tablet;
    buildLayout(tablet_);
}

OrderPaymentPage::~OrderPaymentPage() {
    if (!guardedId_.isEmpty()) orderPaymentOpenIds().remove(guardedId_);
    // Closed, never its drafts deleted here: a page torn down by quitting keeps a checkout that
    // the next start offers to continue. Leaving and paying delete them on purpose.
    if (bloc_) bloc_->closeAndDeleteLater();
}

bool OrderPaymentPage::hasChanges(const std::optional<Order>& snapshot, const Order& current) {
    if (!snapshot) return false;
    const Order& before = *snapshot;
    return before.customerId != current.customerId ||
           before.discountPrice != current.discountPrice ||
           before.discountPercent != current.discountPercent ||
           before.surchargePrice != current.surchargePrice ||
           before.surchargePercent != current.surchargePercent ||
           before.taxPrice != current.taxPrice || before.taxPercent != current.taxPercent ||
           before.note.value_or(QString()) != current.note.value_or(QString());
}

bool OrderPaymentPage::hasChanges() const {
    return bloc_ && hasChanges(snapshot_, bloc_->state().order());
}

bool OrderPaymentPage::canPayNow() const {
    return bloc_ && !leaving_ && bloc_->state().canPay() && !bloc_->isProcessing();
}

QString OrderPaymentPage::payLabel() const {
    if (!bloc_) return S::current().pay();
    const OrderPaymentState& s = bloc_->state();
    return S::current().pay() + QStringLiteral(" - ") +
           NumberFormatUtils::format(s.getTotalAmount() - s.oldAmount());
}

void OrderPaymentPage::onPay(bool printServiceTicket) {
    if (!bloc_ || !bloc_->state().isInited) return;
    // The buttons are disabled meanwhile; a tap already queued by the window still lands here.
    if (!canPayNow()) return;
    OnPayOrder pay;
    pay.printServiceTicket = printServiceTicket;
    bloc_->add(pay);
}

void OrderPaymentPage::onState() {
    const OrderPaymentState& s = bloc_->state();
    if (s.rebuildAppBar || (!wasInited_ && s.isInited)) rebuildAppBar();
    if (!wasInited_ && s.isInited) {
        wasInited_ = true;
        if (env_.showOnCustomerDisplay) env_.showOnCustomerDisplay(s.order());
        scanReady_ = true;
        lastVersion_ = s.orderState.version;
        QPointer<OrderPaymentPage> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->bloc_) self->snapshot_ = self->bloc_->state().order().clone();
        });
    } else if (wasInited_ && s.isInited && s.orderState.version != lastVersion_) {
        lastVersion_ = s.orderState.version;
        if (env_.showOnCustomerDisplay) env_.showOnCustomerDisplay(s.order());
    }
    refreshPay();
}

void OrderPaymentPage::refreshPay() {
    const bool enabled = canPayNow();
    if (payButton_) {
        payButton_->setLabel(payLabel());
        payButton_->setEnabled(enabled);
    }
}

namespace {

// After a save or a payment: a short pause, the bill preview when the shop shows it after a
// payment (then a little more, so the preview's closing settles), and the staff lock.
QCoro::Task<void> paymentPostActions(std::function<QCoro::Task<void>(QString)> showInvoice, QString localId,
                                     std::function<void()> afterSaveOrPay) {
    co_await Clock::instance().sleep(std::chrono::milliseconds(150));
    if (showInvoice) {
        co_await showInvoice(localId);
        co_await Clock::instance().sleep(std::chrono::milliseconds(350));
    }
    if (afterSaveOrPay) afterSaveOrPay();
}

}  // namespace

void OrderPaymentPage::onSaved(bool paid) {
    if (leaving_) return;
    leaving_ = true;
    refreshPay();
    if (paid && env_.showToastSuccess) env_.showToastSuccess(S::current().paymentOrderSuccess());
    const Order order = bloc_->state().order();
    if (order.tableId.value_or(0) != 0 && env_.lockTable) env_.lockTable(*order.tableId);
    bloc_->closeCheckout();
    // What follows outlives the page: it runs after the pop, on copies.
    auto onPaid = args_.onPaid;
    auto afterSaveOrPay = env_.afterSaveOrPay;
    std::function<QCoro::Task<void>(QString)> showInvoice;
    if (paid && bloc_->state().displayOrderInfoAfterPayment) showInvoice = env_.showInvoiceAfterPayment;
    const QString localId = order.localId;
    closePage();
    QTimer::singleShot(0, QCoreApplication::instance(), [onPaid, afterSaveOrPay, showInvoice, localId] {
        if (onPaid) onPaid();
        paymentPostActions(showInvoice, localId, afterSaveOrPay);
    });
}

void OrderPaymentPage::closePage() {
    Route* route = Route::of(this);
    Navigator* navigator = route ? route->navigator() : nullptr;
    if (navigator && route) navigator->removeRoute(route);
}

QCoro::Task<bool> OrderPaymentPage::handlePop() {
    QPointer<OrderPaymentPage> self(this);
    if (!bloc_) co_return true;
    if (hasChanges()) {
        std::optional<bool> keep;
        if (auto ask = env_.askKeepChanges) keep = co_await ask(this);
        if (!self) co_return false;
        if (!keep) co_return false;
        if (*keep) {
            if (env_.canOrder && !env_.canOrder()) co_return false;
            if (!env_.saveOrderChanges) co_return false;
            const Order changed = bloc_->state().order().clone();
            auto save = env_.saveOrderChanges;
            const bool saved = co_await save(changed);
            if (!self || !saved) co_return false;
            if (args_.onPaid) args_.onPaid();
            bloc_->closeCheckout();
            closePage();
            co_return false;
        }
    }
    bloc_->closeCheckout();
    co_return true;
}

QCoro::Task<void> OrderPaymentPage::onListener(QString code) {
    if (!scanReady_ || code.isEmpty() || !bloc_) co_return;
    const QList<OrderPaymentScanMode> modes = bloc_->state().scanModes;
    std::optional<OrderPaymentScanMode> mode;
    if (modes.size() == 1) {
        mode = modes.first();
    } else if (env_.pickScanMode) {
        QPointer<OrderPaymentPage> self(this);
        auto pick = env_.pickScanMode;
        mode = co_await pick(this, modes);
        if (!self) co_return;
    }
    if (!mode) co_return;
    handleScanByMode(code, *mode);
}

void OrderPaymentPage::handleScanByMode(const QString& code, OrderPaymentScanMode mode) {
    switch (mode) {
        case OrderPaymentScanMode::prepaid:
            handleScanPrepaidCard(code);
            break;
        case OrderPaymentScanMode::customer:
        case OrderPaymentScanMode::promotion:
            // The customer and promotion look-ups join with their checkout handlers.
            break;
    }
}

void OrderPaymentPage::handleScanPrepaidCard(const QString& code) {
    std::optional<Asset> wallet =
        env_.findAssetByType ? env_.findAssetByType(kPrepaidCardWalletType) : std::nullopt;
    if (!wallet) {
        if (env_.showToastError) env_.showToastError(S::current().prepaidCardNotExist());
        return;
    }
    OnSelectNewAsset select;
    select.asset = *wallet;
    select.scanCardId = code;
    bloc_->add(select);
}

void OrderPaymentPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool tablet = AppDimen::screenTypeFor(width()) == ScreenType::tablet;
    if (bloc_ && builtTablet_ != tablet) buildLayout(tablet);
}

bool OrderPaymentPage::laundry() const { return env_.isLaundry && env_.isLaundry(); }

bool OrderPaymentPage::canOpenCashDrawer() const {
    return env_.openCashDrawer && env_.canOpenCashDrawer && env_.canOpenCashDrawer();
}

QStringList OrderPaymentPage::appBarActionKeys(const OrderPaymentState& state, bool tablet,
                                               bool laundry, bool canOpenCashDrawer) {
    QStringList keys;
    if (!tablet && state.shouldCompleteOrderAfterPayment &&
        !OrderInfoExt::isExternalOrder(state.order()))
        keys << QStringLiteral("customer");
    if (laundry) keys << QStringLiteral("laundry");
    if (state.quickChangePrintStamp && !laundry) keys << QStringLiteral("stamp");
    if (state.quickChangePrintKitchen && !laundry) keys << QStringLiteral("kitchen");
    if (state.quickChangePrintPayment) keys << QStringLiteral("bill");
    keys << QStringLiteral("note");
    if (tablet) {
        keys << QStringLiteral("provisional");
        if (canOpenCashDrawer) keys << QStringLiteral("cash");
    }
    keys << QStringLiteral("more");
    return keys;
}

QStringList OrderPaymentPage::appBarActionKeys() const {
    if (!bloc_) return {};
    return appBarActionKeys(bloc_->state(), tablet_, laundry(), canOpenCashDrawer());
}

SCMoreAction::Options OrderPaymentPage::moreOptions() const {
    SCMoreAction::Options options;
    if (!bloc_) return options;
    const OrderPaymentState& state = bloc_->state();
    QPointer<OrderPaymentBloc> bloc(bloc_);
    const bool mayAdjust =
        env_.isGranted && env_.isGranted(enumKey(Permission::allowOrderDiscountSurcharge));
    const bool codeGate = env_.discountCodeEnabled && env_.discountCodeEnabled();
    // The editor works on the order with the reasons typed on the checkout, and knows its funds.
    auto getOrder = [bloc]() -> Order {
        if (!bloc) return Order();
        Order order = bloc->state().order().clone();
        if (!bloc->discountReasonText.isEmpty() && order.discountPrice > 0)
            order.discountReason = bloc->discountReasonText;
        if (!bloc->surchargeReasonText.isEmpty() && order.surchargePrice > 0)
            order.surchargeReason = bloc->surchargeReasonText;
        return order;
    };
    auto getAssetIds = [bloc]() -> QList<std::int64_t> {
        QList<std::int64_t> ids;
        if (!bloc) return ids;
        for (std::int64_t id : bloc->state().assetIds()) ids << id;
        return ids;
    };
    if (state.shouldCompleteOrderAfterPayment && (mayAdjust || codeGate)) {
        SCMoreAdjustmentOption discount;
        discount.getOrder = getOrder;
        discount.getAssetIds = getAssetIds;
        discount.env = env_.adjustment;
        discount.getDiscountLimit = [bloc]() -> double {
            return bloc ? bloc->state().getTotalAmount() - bloc->state().oldAmount() : 0;
        };
        auto verify = env_.verifyDiscountCode;
        auto toast = env_.showToastError;
        discount.verifyDiscount = [mayAdjust, verify, toast](QWidget* context) -> QCoro::Task<bool> {
            if (mayAdjust) co_return true;
            const bool approved = verify ? co_await verify(context) : false;
            if (!approved && toast) toast(S::current().doNotHavePermission());
            co_return approved;
        };
        discount.onApply = [bloc](std::optional<OrderAdjustmentConfig> config,
                                  std::optional<QList<DischargeDto>> entries) {
            if (bloc) bloc->add(OnChangeOrderDiscountPayment{config, entries, {}});
        };
        options.discountOption = discount;
    }
    if (state.shouldCompleteOrderAfterPayment && mayAdjust) {
        SCMoreAdjustmentOption surcharge;
        surcharge.getOrder = getOrder;
        surcharge.getAssetIds = getAssetIds;
        surcharge.env = env_.adjustment;
        surcharge.onApply = [bloc](std::optional<OrderAdjustmentConfig> config,
                                   std::optional<QList<DischargeDto>> entries) {
            if (bloc) bloc->add(OnChangeOrderSurchargePayment{config, entries, {}});
        };
        options.surchargeOption = surcharge;
    }
    if (state.typeTaxCalculation == 1 && !state.isHouseHoldTax) {
        SCMoreAdjustmentOption tax;
        tax.getOrder = getOrder;
        tax.env = env_.adjustment;
        tax.onApply = [bloc](std::optional<OrderAdjustmentConfig> config,
                             std::optional<QList<DischargeDto>>) {
            if (bloc && config) bloc->add(OnChangeOrderTaxPayment{config->value});
        };
        options.taxOption = tax;
    }
    if (!tablet_) {
        options.printProvisionalOption = SCMorePrintProvisionalOption{[bloc](QWidget*) {
            if (bloc) bloc->add(OnPrintProvisionalPayment{});
        }};
        if (canOpenCashDrawer()) options.openCashDrawerOption = SCMoreOpenCashDrawerOption{};
    }
    return options;
}

QWidget* OrderPaymentPage::buildAppBar() {
    QPointer<OrderPaymentPage> self(this);
    QPointer<OrderPaymentBloc> bloc(bloc_);
    const OrderPaymentState& state = bloc_->state();
    const S& s = S::current();
    CAppBarFields bar;
    bar.title = SalesUtils::getAppBarTitleFromOrder(state.order());
    bar.onBack = [self] { return orderPaymentBack(self); };
    // A print switch only changes what paying will print; the tap prints nothing.
    auto printSwitch = [&](const QString& key, char32_t on, char32_t off, bool value,
                           const QString& label, ChangePrintType type, bool next) {
        CAppBarActionIconArgs args;
        args.identifier = key;
        if (tablet_) args.title = label;
        args.tooltip = label;
        if (value) args.badge = QString();
        return CAppBarAction::icon(CIconSpec::glyph(value ? on : off), [bloc, type, next] {
            if (bloc) bloc->add(OnChangePrintFlagWithType{type, next});
        }, args);
    };
    for (const QString& key : appBarActionKeys()) {
        if (key == QLatin1String("customer")) {
            std::optional<CartCustomerView> view;
            if (state.customer && state.customer->id != 0) {
                CartCustomerView current;
                current.id = state.customer->id;
                current.name = state.customer->name;
                current.phone = state.customer->phoneNumber;
                view = current;
            }
            bar.actions.push_back(new PaymentBarSlot(new SCCustomerAction(view, [bloc](CartCustomerView chosen) {
                if (!bloc) return;
                OrderCustomer customer;
                customer.id = chosen.id.value_or(0);
                customer.name = chosen.name.value_or(QString());
                customer.phoneNumber = chosen.phone;
                bloc->add(OnChangeCustomerPayment{customer, {}});
            }, env_.customerPages)));
        } else if (key == QLatin1String("laundry")) {
            bar.actions.push_back(printSwitch(key, 0xe8ad, 0xe9cf, state.printLaundryTicket,
                                              s.printLaundryTicket(),
                                              ChangePrintType::printLaundryTicket,
                                              !state.printLaundryTicket));
        } else if (key == QLatin1String("stamp")) {
            bar.actions.push_back(printSwitch(key, 0xe892, 0xe9b6, state.printStamp, s.printStamp(),
                                              ChangePrintType::printStamp, !state.printStamp));
        } else if (key == QLatin1String("kitchen")) {
            bar.actions.push_back(printSwitch(key, 0xe56c, 0xf10c, state.printKitchen,
                                              s.printKitchen(), ChangePrintType::printKitchen,
                                              !state.printKitchen));
        } else if (key == QLatin1String("bill")) {
            const bool on = state.printOption.isPrintBillWhenPayment == 1;
            bar.actions.push_back(printSwitch(key, 0xe8ad, 0xe9cf, on, s.printBill(),
                                              ChangePrintType::printPayment, !on));
        } else if (key == QLatin1String("note")) {
            CAppBarNoteActionFields note;
            note.identifier = key;
            note.tooltip = s.billNote();
            note.hintText = s.billNote();
            if (tablet_) {
                note.title = s.note();
                note.iconSize = 20;
            }
            note.getNote = [bloc]() -> QString {
                return bloc ? bloc->state().order().note.value_or(QString()) : QString();
            };
            if (env_.suggestNote) note.onSuggest = env_.suggestNote;
            note.onSave = [bloc](const QString& text) {
                if (bloc) bloc->add(OnChangeOrderNotePayment{text});
            };
            bar.actions.push_back(new CAppBarNoteAction(note));
        } else if (key == QLatin1String("provisional")) {
            CAppBarActionIconArgs args;
            args.identifier = key;
            args.title = s.printProvisional();
            args.tooltip = s.printProvisional();
            bar.actions.push_back(CAppBarAction::icon(CIconSpec::glyph(0xe8ad), [bloc] {
                // A tap while a handler runs is ignored: the provisional bill reads the order.
                if (bloc && !bloc->isProcessing()) bloc->add(OnPrintProvisionalPayment{});
            }, args));
        } else if (key == QLatin1String("cash")) {
            auto open = env_.openCashDrawer;
            bar.actions.push_back(CAppBarAction::label(s.openCash(), [open] { open(); }));
        } else if (key == QLatin1String("more")) {
            SCMoreActionEnvironment more = env_.more;
            if (env_.openCashDrawer) {
                auto open = env_.openCashDrawer;
                // The cash drawer entry opens it and records the opening in one call.
                more.openCashDrawer = [open] { open(); };
                more.logOpenCashDrawer = [] {};
            }
            bar.actions.push_back(new PaymentBarSlot(new SCMoreAction(moreOptions(), more)));
        }
    }
    appBar_ = new CAppBar(bar);
    return appBar_;
}

void OrderPaymentPage::rebuildAppBar() {
    if (!appBarSlot_ || !bloc_) return;
    if (appBar_) {
        appBarSlot_->removeWidget(appBar_);
        appBar_->deleteLater();
    }
    appBarSlot_->addWidget(buildAppBar());
}

QWidget* OrderPaymentPage::buildSummary(bool tablet) {
    auto* summary = new QWidget;
    auto* column = new QVBoxLayout(summary);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(new PaymentProvisionalAmount(bloc_));
    column->addWidget(new PaymentShippingPrice(bloc_));
    if (env_.addAdjustmentPanels)
        env_.addAdjustmentPanels(column, bloc_, tablet,
                                 bloc_->state().shouldCompleteOrderAfterPayment);
    column->addWidget(new IssuePrepaidCard(bloc_));
    if (!tablet) column->addWidget(new PaymentTotalAmount(bloc_, false));
    column->addStretch(1);
    return summary;
}

void OrderPaymentPage::buildLayout(bool tablet) {
    builtTablet_ = tablet;
    tablet_ = tablet;
    // The scan capture owns the body: dropping it drops the old layout.
    if (scanner_) scanner_->deleteLater();
    payButton_ = nullptr;
    keyboard_ = nullptr;
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    appBarSlot_ = new QVBoxLayout;
    appBarSlot_->setContentsMargins(0, 0, 0, 0);
    appBar_ = nullptr;
    appBarSlot_->addWidget(buildAppBar());
    column->addLayout(appBarSlot_);
    QPointer<OrderPaymentPage> self(this);
    auto pay = [self](bool printServiceTicket) {
        if (self) self->onPay(printServiceTicket);
    };
    const QColor background(0xf2, 0xf2, 0xf2);
    if (tablet) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        auto* left = new QWidget;
        auto* leftColumn = new QVBoxLayout(left);
        leftColumn->setContentsMargins(0, 0, 0, 0);
        leftColumn->setSpacing(0);
        leftColumn->addWidget(orderPaymentScroll(buildSummary(true)), 1);
        leftColumn->addWidget(new PaymentTotalAmount(bloc_, true));
        auto* right = new QWidget;
        auto* rightColumn = new QVBoxLayout(right);
        rightColumn->setContentsMargins(12, 12, 12, 12);
        rightColumn->addWidget(orderPaymentScroll(new PaymentMethods({bloc_, amount_, true, false})), 1);
        keyboard_ = new PaymentNumberKeyboard(bloc_, amount_, pay);
        rightColumn->addWidget(keyboard_);
        row->addWidget(orderPaymentCard(left), 5);
        row->addWidget(orderPaymentCard(right), 4);
        column->addLayout(row, 1);
    } else {
        auto* content = new QWidget;
        auto* stack = new QVBoxLayout(content);
        stack->setContentsMargins(0, 10, 0, 10);
        stack->setSpacing(10);
        stack->addWidget(orderPaymentCard(buildSummary(false)));
        auto* offers = new QWidget;
        auto* offersColumn = new QVBoxLayout(offers);
        offersColumn->setContentsMargins(16, 16, 16, 16);
        offersColumn->addWidget(CText::title(S::current().offersAndPayments()));
        offersColumn->addWidget(new CDivider());
        offersColumn->addWidget(new PaymentMethods({bloc_, amount_, false, false}));
        stack->addWidget(orderPaymentCard(offers));
        stack->addStretch(1);
        column->addWidget(orderPaymentScroll(content), 1);
        auto* bottom = new QWidget;
        auto* bottomRow = new QHBoxLayout(bottom);
        bottomRow->setContentsMargins(16, 10, 16, 10);
        payButton_ = CButton::pay([pay] { pay(false); });
        bottomRow->addWidget(payButton_);
        column->addWidget(orderPaymentCard(bottom));
    }
    body_->setAutoFillBackground(true);
    QPalette palette = body_->palette();
    palette.setColor(QPalette::Window, background);
    body_->setPalette(palette);
    scanner_ = new CBarcodeListener(body_, [self](const QString& code) {
        if (self) runGuarded(self->onListener(code), "checkout scan");
    });
    layout()->addWidget(scanner_);
    refreshPay();
}
