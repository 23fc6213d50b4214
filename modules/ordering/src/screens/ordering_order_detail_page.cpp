#include "ordering/screens/ordering_order_detail_page.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "sales_core/utils/customer_display_link.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "common/shift/shift_manager.h"
#include "common/utils/number_format_utils.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/utils/shared_bloc_listeners.h"
#include "common/enums/permission.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/shop/shop_options.h"
#include "ordering/screens/ordering_routes.h"
#include "ordering/widgets/ordering_customer_row.h"
#include "ordering/widgets/ordering_order_actions.h"
#include "ordering/widgets/ordering_order_items.h"
#include "ordering/widgets/ordering_pickup_date_row.h"
#include "ordering/widgets/ordering_summary_view.h"
#include "ordering/widgets/select_promotion_button.h"
#include "ordering/app_bar/ordering_app_bar_rules.h"
#include "ordering/product/product_counter.h"
#include "sales_core/cart/order/customer_number.h"
#include "resources/s.h"
#include "services/auth/auto_authentication_service.h"

OrderingOrderDetailPage::OrderingOrderDetailPage(OrderingOrderDetailArgs args,
                                                 SharedBlocFuncs::MachineSources sources,
                                                 OrderingAppBarEnvironment appBar,
                                                 CartCustomerPages customerPages,
                                                 QWidget* parent)
    : QWidget(parent), args_(std::move(args)), rowsEnv_(appBar) {
    counterOrder_ = !args_.order || args_.order->tableName.value_or(QString()).isEmpty();
    const std::optional<std::int64_t> tableId = args_.order ? args_.order->tableId : std::nullopt;
    machines_ = SharedBlocFuncs::createMachines(tableId, args_.onlineFlg, std::move(sources));
    QPointer<OrderingOrderDetailPage> self(this);
    SharedBlocFuncs::setScreenCallbacks(
        machines_,
        [self] {
            if (self) self->onSaved(false);
        },
        [self] {
            if (self) self->onPay();
        });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    appBar_ = new OrderingOrderAppBar(
        machines_.order, counterOrder_, std::move(appBar),
        [self]() -> QCoro::Task<bool> {
            // The bar closes the page itself when the answer is yes.
            if (!self) co_return false;
            co_return co_await self->mayLeave();
        },
        this);
    column->addWidget(appBar_);

    CustomerNumber::Settings guests;
    guests.phoneLayout = true;
    guests.onChanged = [self](std::int64_t count) {
        if (self && self->machines_.order) self->machines_.order->add(OnChangeNumberCustomers{count});
    };
    guests_ = new CustomerNumber(std::move(guests), this);
    column->addWidget(guests_);
    customerRow_ = new OrderingCustomerRow(machines_.order, rowsEnv_, std::move(customerPages), this);
    column->addWidget(customerRow_);
    if (rowsEnv_.businessAreas && rowsEnv_.businessAreas() == 8) {  // a laundry shop
        pickupRow_ = new OrderingPickupDateRow(machines_.order, this);
        column->addWidget(pickupRow_);
    }
    auto* actionRow = new QHBoxLayout();
    actionRow->setContentsMargins(20, 10, 20, 10);
    actionRow->setSpacing(12);
    promotionButton_ = new SelectPromotionButton(machines_.order, machines_.products,
                                                 machines_.stock, pickingPush_, {}, this);
    actionRow->addWidget(promotionButton_);
    addDish_ = new QPushButton(QStringLiteral("+  ") + S::current().addDish(), this);
    addDish_->setObjectName(QStringLiteral("addDishButton"));
    addDish_->setMinimumHeight(50);
    addDish_->setStyleSheet(QStringLiteral(
        "QPushButton{border:1px solid #FC732B;border-radius:8px;color:#FC732B;background:white;}"
        "QPushButton:disabled{border-color:#BDBDBD;color:#BDBDBD;}"));
    connect(addDish_, &QPushButton::clicked, this, [self] {
        if (self) self->openSelectProduct();
    });
    actionRow->addWidget(addDish_, 1);
    column->addLayout(actionRow);

    items_ = new OrderingOrderItems(machines_.order, machines_.products, {}, this);
    column->addWidget(items_, 1);
    column->addWidget(new OrderingSummaryView(machines_.order, true, this));
    total_ = new QLabel(this);
    total_->setContentsMargins(16, 8, 16, 8);
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(total_);

    OrderingOrderActions::Settings bar;
    bar.isCounterOrder = counterOrder_;
    bar.showTakeAway = false;
    bar.showMoreButton = !counterOrder_;
    bar.showSaveIcon = false;
    bar.leftAction = LeftButtonAction::save;
    bar.rightAction = RightButtonAction::pay;
    bar.onSave = [self](std::optional<TypePrint> kind) {
        if (self) self->onSave(kind);
    };
    bar.onPay = [self] {
        if (self) self->onPay();
    };
    bar.onApprove = [self] {
        if (self) self->onSave(std::nullopt, true);
    };
    bar.onReject = [self](QString reason, bool print, bool pendingOnly) {
        if (self) self->onReject(reason, print, pendingOnly);
    };
    bar.isPaymentMode = false;
    actions_ = new OrderingOrderActions(machines_.order, std::move(bar), this);
    column->addWidget(actions_);

    SharedBlocListeners::install(this, machines_.order, machines_.products, machines_.stock,
                                 {.onOrderChange = [](const Order& order) {
                                  CustomerDisplayLink::current().orderChanged(order);
                              }});
    if (machines_.order) {
        connect(machines_.order, &BlocBase::stateChanged, this, [self] {
            if (self) self->redraw();
        });
    }
    initBloc();
    redraw();
}

OrderingOrderDetailPage::~OrderingOrderDetailPage() {
    if (backHandler_) {
        if (Navigator* navigator = Navigator::maybeOf(this)) navigator->removeBackHandler(backHandler_);
    }
    machines_.close();
}

OrderingOrderBloc* OrderingOrderDetailPage::orderBloc() const { return machines_.order; }
OrderingProductBloc* OrderingOrderDetailPage::productBloc() const { return machines_.products; }
OrderingStockCubit* OrderingOrderDetailPage::stockCubit() const { return machines_.stock; }

void OrderingOrderDetailPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (backHandler_) return;
    Navigator* navigator = Navigator::maybeOf(this);
    Route* route = Route::of(this);
    if (!navigator || !route) return;
    // The back key never closes the page on its own: it runs the leave check.
    QPointer<OrderingOrderDetailPage> self(this);
    backHandler_ = navigator->addBackHandler(route, [self] {
        if (self) runGuarded(self->leave(), "OrderingOrderDetailPage back");
        return true;
    });
}

void OrderingOrderDetailPage::initBloc() {
    OrderingOrderBloc* order = machines_.order;
    OrderingProductBloc* products = machines_.products;
    if (!order || !products) return;
    if (args_.draftFlg) {
        OnInitOrderingOrder start;
        start.draftFlg = true;
        order->add(std::move(start));
        OnInitOrderingProduct grid;
        grid.draftFlg = true;
        products->add(grid);
        return;
    }
    OnInitOrderingOrder start;
    start.order = args_.order;
    start.offAutoIds = args_.offAutoIds;
    start.initialIsSplitItem = args_.initialIsSplitItem;
    start.isTakeAway = args_.isTakeAway;
    order->add(std::move(start));
    // The watch of outside changes starts once the order is loaded, never for a reopened draft.
    order->addAfter(OnToggleOrderReflexing{true},
                    [](const OrderingOrderState& state) { return state.isInited; });

    OnInitOrderingProduct grid;
    if (args_.order) {
        if (args_.order->channelId) grid.channelId = *args_.order->channelId;
        grid.channelName = args_.order->channelName;
        grid.policyId = args_.order->commissionPriceId;
        grid.canChangePolicy = args_.order->status.value_or(-1) == -1;
    } else {
        grid.canChangePolicy = false;
    }
    grid.isTakeAway = args_.isTakeAway;
    products->add(grid);
}

void OrderingOrderDetailPage::redraw() {
    if (!machines_.order) return;
    const OrderingOrderState& state = machines_.order->state();
    if (state.rebuildCustomersNum || !rowDrawnForInited_)
        guests_->showFor(state.shopOptions, state.order().personNum);
    // The promotion and add-dish row follows the order as loaded, not every later change.
    if (rowDrawnForInited_ != state.isInited) redrawActionRow();
    const QString text = S::current().totalAmount() + QStringLiteral(": ") +
                         NumberFormatUtils::format(machines_.order->state().getTotalAmount());
    if (total_->text() != text) total_->setText(text);
}

bool OrderingOrderDetailPage::mayAddDishes() const {
    if (!machines_.order) return false;
    const bool granted = !rowsEnv_.isGranted || rowsEnv_.isGranted(Permission::addEditOrder);
    return granted && !OrderInfoExt::isPending(machines_.order->state().order());
}

void OrderingOrderDetailPage::redrawActionRow() {
    const OrderingOrderState& state = machines_.order->state();
    rowDrawnForInited_ = state.isInited;
    const Permission edit = OrderingAppBarRules::editPermission(state.order());
    promotionButton_->setActive(!rowsEnv_.isGranted || rowsEnv_.isGranted(edit));
    addDish_->setEnabled(mayAddDishes());
}

void OrderingOrderDetailPage::openSelectProduct() {
    OrderingOrderBloc* order = machines_.order;
    OrderingProductBloc* products = machines_.products;
    if (!order || !products || !addDish_->isEnabled() || pickingPush_.busy()) return;
    // What a cancel of the picking page puts back: the order as it is now (a fresh holder), the
    // grid's channel, price list and badges, and the order machine's callbacks.
    const OrderingOrderState now = order->state();
    OrderingOrderState::Changes copy;
    copy.orderState = order->createOrderState(now.order().clone());
    const OrderingOrderState snapshot = now.copyWith(std::move(copy));
    const std::optional<Order> baseline = order->baselineOrder();
    const std::optional<SaleChannel> channel = products->state().saleChannel;
    const std::optional<CommissionDetail> policy = products->state().policy;
    const std::map<std::int64_t, double> badges = products->state().mapQuantity;
    const SharedBlocFuncs::CallbackBackup callbacks = SharedBlocFuncs::backupCallbacks(order);

    OrderingSelectProductArgs picking;
    picking.atCounter = counterOrder_;
    picking.orderState = now;
    picking.orderBloc = order;
    picking.productBloc = products;
    picking.stockCubit = machines_.stock;
    picking.productCounter = machines_.productCounter;
    picking.onlineFlg = args_.onlineFlg;
    picking.bookingTime = now.bookingTime;
    picking.defaultStaffId = now.defaultStaffId;
    QPointer<OrderingOrderDetailPage> self(this);
    QPointer<OrderingOrderBloc> o(order);
    QPointer<OrderingProductBloc> p(products);
    picking.onConfirm = [o, callbacks](const OrderingOrderState&) {
        if (!o) return;
        SharedBlocFuncs::restoreCallbacks(o, callbacks);
        o->add(OnToggleOrderReflexing{true});
    };
    picking.onSaved = [self](bool fromPayment) {
        if (self) self->onSaved(fromPayment);
    };
    picking.onBack = [o, p, callbacks, snapshot, baseline, channel, policy, badges] {
        if (p) {
            p->add(OnRestoreSaleChannelAndPolicy{channel, policy});
            p->add(OnReplaceAllProductQuantity{badges});
        }
        if (!o) return;
        o->add(OnSetState{snapshot, baseline});
        SharedBlocFuncs::restoreCallbacks(o, callbacks);
        o->add(OnToggleOrderReflexing{true});
    };
    order->add(OnToggleOrderReflexing{false});
    if (!pickingPush_.push(Navigator::maybeOf(this), QString::fromLatin1(OrderingRoutes::kSelectProduct),
                           QVariant::fromValue(picking)))
        order->add(OnToggleOrderReflexing{true});
}

void OrderingOrderDetailPage::onSave(std::optional<TypePrint> kind, bool isApprove) {
    SharedBlocFuncs::saveAndLeave(machines_.order, kind, isApprove);
}

void OrderingOrderDetailPage::onPay() {
    QPointer<OrderingOrderDetailPage> self(this);
    SharedBlocFuncs::openPayment(this, machines_, args_.onlineFlg, payPush_, [self] {
        if (self) self->onSaved(true);
    });
}

void OrderingOrderDetailPage::onSaved(bool fromPayment) {
    Q_UNUSED(fromPayment);  // either way the order is stored and the page has done its job
    if (closed_) return;
    close();
    if (args_.onCompleted) args_.onCompleted();
    AutoAuthenticationService::instance().triggerAutoAuthenticationAfterSaveOrPay();
}

void OrderingOrderDetailPage::onReject(const QString& reason, bool printCancelBill,
                                       bool pendingOnly) {
    SharedBlocFuncs::rejectOrder(machines_.order, reason, printCancelBill, pendingOnly);
}

void OrderingOrderDetailPage::close() {
    if (closed_) return;
    Navigator* navigator = Navigator::maybeOf(this);
    Route* route = Route::of(this);
    if (!navigator || !route) return;
    closed_ = navigator->removeRoute(route);
}

QCoro::Task<bool> OrderingOrderDetailPage::mayLeave() {
    QPointer<OrderingOrderDetailPage> self(this);
    const bool hadChanges = machines_.order && machines_.order->checkOrderHasChanges();
    const SharedBlocFuncs::OrderingLeaveAnswer answer =
        co_await SharedBlocFuncs::askToLeave(this, machines_.order);
    if (!self || answer == SharedBlocFuncs::OrderingLeaveAnswer::stay) co_return false;
    if (answer == SharedBlocFuncs::OrderingLeaveAnswer::keep) {
        onSave(std::nullopt);
        co_return false;
    }
    // Discarded: the crash draft must not bring the changes back at the next start.
    if (hadChanges && machines_.order) machines_.order->drafts().clearDraft();
    co_return true;
}

QCoro::Task<void> OrderingOrderDetailPage::leave() {
    if (leaving_) co_return;  // a second back while the question is open asks nothing more
    leaving_ = true;
    QPointer<OrderingOrderDetailPage> self(this);
    const bool go = co_await mayLeave();
    if (!self) co_return;
    leaving_ = false;
    if (go) close();
}
