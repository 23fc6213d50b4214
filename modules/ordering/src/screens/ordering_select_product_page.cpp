#include "ordering/screens/ordering_select_product_page.h"

#include <QCoro/QCoroTask>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "sales_core/utils/customer_display_link.h"
#include "common/bloc/stream_utils.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/enums/screen_enums.h"
#include "common/services/log_utils.h"
#include "ordering/app_bar/ordering_product_tools.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/picking/ordering_picking_actions.h"
#include "ordering/product/ordering_product_area.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/screens/ordering_routes.h"
#include "ordering/side_pages/scan_qr_table_page.h"
#include "ordering/utils/ordering_scan_input.h"
#include "ordering/utils/shared_bloc_listeners.h"
#include "ordering/widgets/ordering_customer_row.h"
#include "ordering/widgets/ordering_order_actions.h"
#include "ordering/widgets/ordering_pickup_date_row.h"
#include "ordering/widgets/ordering_summary_view.h"
#include "resources/s.h"
#include "services/auth/auto_authentication_service.h"

namespace {

constexpr std::int64_t kSelectPageTakeAwayChannel = 24;
constexpr std::int64_t kSelectPageAtShopChannel = 10;
constexpr std::int64_t kSelectPageLaundryArea = 8;
// Products chosen on the customer display arrive from another process: a list longer than this
// is no pick a customer made, and is not read.
constexpr int kSelectPageMaxDisplayText = 64 * 1024;

}  // namespace

OrderingSelectProductArgs OrderingSelectProductArgs::fromTablet(
    const OrderingPageTabletArgs& tablet) {
    OrderingSelectProductArgs args;
    args.atCounter = tablet.atCounter;
    args.order = tablet.order;
    args.tableId = tablet.tableId;
    args.tableName = tablet.tableName;
    args.isTakeAway = tablet.isTakeAway;
    args.personNum = tablet.personNum;
    args.productsText = tablet.productsText;
    args.appBarNavMode = tablet.navMode;
    args.showOmniChannelButton = tablet.showOmniButton;
    args.isReorder = tablet.isReorder;
    args.onlineFlg = tablet.onlineFlg;
    if (tablet.onCompleted) {
        auto completed = tablet.onCompleted;
        args.onSaved = [completed](bool) { completed(); };
    }
    return args;
}

OrderingSelectProductPage::OrderingSelectProductPage(OrderingSelectProductArgs args,
                                                     SharedBlocFuncs::MachineSources sources,
                                                     OrderingAppBarEnvironment appBar,
                                                     CartCustomerPages customerPages,
                                                     QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      appBarEnv_(std::move(appBar)),
      customerPages_(std::move(customerPages)) {
    QPointer<OrderingSelectProductPage> self(this);
    // A page opened with an order page's machines borrows them: it wires only its saved
    // callback, and never closes them.
    ownsMachines_ = !args_.productBloc;
    if (ownsMachines_) {
        machines_ = SharedBlocFuncs::createMachines(args_.tableId, args_.onlineFlg,
                                                    std::move(sources));
        SharedBlocFuncs::setScreenCallbacks(
            machines_,
            [self] {
                if (self) self->onSaved(false);
            },
            [self] {
                if (self) self->onPay();
            });
    } else {
        machines_.order = static_cast<OrderingOrderBloc*>(args_.orderBloc.data());
        machines_.products = static_cast<OrderingProductBloc*>(args_.productBloc.data());
        machines_.stock = static_cast<OrderingStockCubit*>(args_.stockCubit.data());
        machines_.productCounter = args_.productCounter;
        SharedBlocFuncs::wrapCallbacks(machines_.order, [self](bool fromPayment) {
            if (self) self->onSaved(fromPayment);
        });
        SharedBlocFuncs::setAddedCallback(machines_.order, [self] {
            if (self) self->onPay();
        });
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    OrderingProductAppBar::Options bar;
    bar.atCounter = args_.atCounter;
    bar.appBarNavMode = args_.appBarNavMode;
    bar.showOmniChannelButton = args_.showOmniChannelButton;
    bar.onBack = [self]() -> QCoro::Task<bool> {
        // The bar closes the page itself when the answer is yes.
        if (!self) co_return false;
        const bool go = co_await self->handleLeaveRequest();
        if (go && self && self->args_.onBack) self->args_.onBack();
        co_return go;
    };
    appBar_ = new OrderingProductAppBar(machines_.order, bar, appBarEnv_, this);
    column->addWidget(appBar_);
    customerRow_ = new OrderingCustomerRow(machines_.order, appBarEnv_, customerPages_, this);
    column->addWidget(customerRow_);
    if (laundry()) {
        pickupRow_ = new OrderingPickupDateRow(machines_.order, this);
        column->addWidget(pickupRow_);
    }
    QPointer<OrderingStockCubit> stock = machines_.stock;
    column->addWidget(new OrderingProductTools(
        machines_.order, machines_.products,
        [stock](const std::vector<std::int64_t>& ids) {
            return stock ? stock->getMaxSelectableQuantities(ids)
                         : std::map<std::int64_t, std::optional<double>>{};
        },
        /*phone=*/true, OrderingToolsEnvironment::standard(), this));
    productArea_ = new OrderingProductArea(
        machines_.products, machines_.stock,
        OrderingPickingActions::screenGridHooks(this, &machines_, configPush_), false, this);
    column->addWidget(productArea_, 1);
    column->addWidget(new OrderingSummaryView(machines_.order, false, this));

    const bool counterLike = args_.atCounter || args_.isTakeAway.value_or(false);
    OrderingOrderActions::Settings actions;
    actions.isCounterOrder = counterLike;
    actions.showTakeAway = counterLike;
    actions.showSaveIcon = counterLike;
    actions.leftAction = LeftButtonAction::cartView;
    actions.rightAction = counterLike ? RightButtonAction::pay : RightButtonAction::save;
    actions.onSave = [self](std::optional<TypePrint> kind) {
        if (self) self->onSave(kind);
    };
    actions.onPay = [self] {
        if (self) self->onPay();
    };
    actions.onApprove = [self] {
        if (self) self->onSave(std::nullopt, true);
    };
    actions.onReject = [self](QString reason, bool print, bool pendingOnly) {
        if (self) self->onReject(reason, print, pendingOnly);
    };
    actions.onToggleTakeAway = [self](bool takeAway) {
        if (self) self->onToggleTakeAway(takeAway);
    };
    actions.onViewCart = [self] {
        if (!self) return;
        if (self->args_.orderState) {
            self->onTapConfirm();
        } else {
            self->onTapCart();
        }
    };
    actions_ = new OrderingOrderActions(machines_.order, std::move(actions), this);
    column->addWidget(actions_);

    // An order page that lent its machines has its own reactions installed already.
    if (args_.orderState) {
        SharedBlocListeners::install(this, nullptr, machines_.products, nullptr);
    } else {
        SharedBlocListeners::install(this, machines_.order, machines_.products, machines_.stock,
                                     {.onOrderChange = [](const Order& order) {
                                  CustomerDisplayLink::current().orderChanged(order);
                              }});
    }

    scanInput_ = new OrderingScanInput(this, &machines_);
    setFocusPolicy(Qt::StrongFocus);

    initBloc();
    if (args_.onRegisterLeaveCheck) {
        args_.onRegisterLeaveCheck([self]() -> QCoro::Task<bool> {
            if (!self) co_return true;
            co_return co_await self->handleLeaveRequest();
        });
    }
    // Read before the events of the start are handled: empty for a grid made here, the order
    // page's badges for a borrowed one.
    if (machines_.products) quantityBackup_ = machines_.products->state().mapQuantity;
}

OrderingSelectProductPage::~OrderingSelectProductPage() {
    if (backHandler_) {
        if (Navigator* navigator = Navigator::maybeOf(this)) navigator->removeBackHandler(backHandler_);
    }
    if (stocksPaused_ && machines_.stock) machines_.stock->resumeRefreshStocks();
    if (ownsMachines_) machines_.close();
}

bool OrderingSelectProductPage::laundry() const {
    return appBarEnv_.businessAreas && appBarEnv_.businessAreas() == kSelectPageLaundryArea;
}

void OrderingSelectProductPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Navigator* navigator = Navigator::maybeOf(this);
    Route* route = Route::of(this);
    if (!navigator || !route) return;
    if (!subscribed_) {
        subscribed_ = true;
        navigator->subscribe(this, route);
    }
    if (backHandler_) return;
    // The back key never closes the page on its own: it runs the leave check.
    QPointer<OrderingSelectProductPage> self(this);
    backHandler_ = navigator->addBackHandler(route, [self] {
        if (self) runGuarded(self->back(), "OrderingSelectProductPage back");
        return true;
    });
}

void OrderingSelectProductPage::didPushNext() {
    // Another page covers this one: its stock watch rests until the page is on top again.
    if (machines_.stock && !stocksPaused_) stocksPaused_ = machines_.stock->pauseRefreshStocks();
}

void OrderingSelectProductPage::didPopNext() {
    if (!stocksPaused_) return;
    stocksPaused_ = false;
    if (machines_.stock) machines_.stock->resumeRefreshStocks();
}

void OrderingSelectProductPage::initBloc() {
    OrderingOrderBloc* order = machines_.order;
    OrderingProductBloc* products = machines_.products;
    if (!order || !products) return;
    QPointer<OrderingSelectProductPage> self(this);
    const bool takeAway = args_.isTakeAway.value_or(false);
    if (ownsMachines_) {
        OnInitOrderingProduct grid;
        if (args_.orderState) {
            const Order& held = args_.orderState->order();
            grid.channelId = held.channelId;
            grid.channelName = held.channelName;
            grid.policyId = held.commissionPriceId;
        } else {
            grid.channelId = takeAway ? kSelectPageTakeAwayChannel : kSelectPageAtShopChannel;
        }
        grid.isTakeAway = takeAway;
        grid.canChangePolicy = false;
        products->add(grid);
    } else {
        products->add(OnLoadProductsByTab{});
    }

    if (args_.orderState) {
        // The lender's baseline stays: what it changed before lending is still unsaved.
        order->add(OnSetState{*args_.orderState, order->baselineOrder()});
        order->addAfter(OnToggleOrderReflexing{true},
                        [](const OrderingOrderState& state) { return state.isInited; });
        return;
    }

    const bool newOrder = !args_.order || reorderConsumed_;
    OnInitOrderingOrder start;
    start.initialIsSplitItem = order->state().isSplitItem;
    start.tableId = args_.tableId;
    start.tableName = args_.tableName;
    start.isTakeAway = takeAway;
    start.personNum = args_.personNum.value_or(1);
    start.onInited = [self, newOrder](bool requireCustomer, bool requireScanQr) {
        if (self) self->onInited(requireCustomer, requireScanQr, newOrder);
    };
    if (newOrder) {
        start.bookingTime = args_.bookingTime;
        start.defaultStaffId = args_.defaultStaffId;
        order->add(std::move(start));
        if (!ownsMachines_) return;
        // The shop's automatic items go on every new order, and the payment opens after them,
        // once they are drawn.
        SharedBlocFuncs::setDefaultProducts(order, products, std::nullopt, [self] {
            QTimer::singleShot(0, self, [self] {
                if (self) self->onPay();
            });
        });
        if (!listensToCustomerDisplay_) {
            // One subscription for the page's life: a restart must not add a second one, and it
            // ends with the page (the application's stream stays for the next page).
            listensToCustomerDisplay_ = true;
            StreamUtils::listen<QVariantMap>(StreamType::receiveProductFromSub, this,
                                             [self](const QVariantMap& event) {
                                                 if (self)
                                                     self->addFromCustomerDisplay(
                                                         event.value(QStringLiteral("DATA")).toString());
                                             });
        }
        if (!reorderConsumed_ && args_.productsText && !args_.productsText->isEmpty())
            SharedBlocFuncs::setDefaultProducts(order, products, args_.productsText);
        return;
    }

    if (ownsMachines_) {
        OnInitOrderingProduct grid;
        grid.channelId = args_.order->channelId;
        grid.channelName = args_.order->channelName;
        grid.policyId = args_.order->commissionPriceId;
        grid.canChangePolicy = false;
        products->add(grid);
    }
    start.order = args_.order;
    order->add(std::move(start));
    order->addAfter(OnToggleOrderReflexing{true},
                    [](const OrderingOrderState& state) { return state.isInited; });
}

void OrderingSelectProductPage::addFromCustomerDisplay(const QString& data) {
    if (data.isEmpty() || data.size() > kSelectPageMaxDisplayText) return;
    // Resolved from the local catalogue only; an unknown product adds nothing.
    SharedBlocFuncs::setDefaultProducts(machines_.order, machines_.products, data);
}

void OrderingSelectProductPage::onInited(bool requireCustomer, bool requireScanQr,
                                         bool newOrder) {
    runGuarded(followUp(requireCustomer, requireScanQr, newOrder),
               "OrderingSelectProductPage start");
}

QCoro::Task<void> OrderingSelectProductPage::followUp(bool requireCustomer, bool requireScanQr,
                                                      bool newOrder) {
    QPointer<OrderingSelectProductPage> self(this);
    if (requireCustomer && customerPages_.selectCustomer) {
        const std::optional<CartCustomerView> chosen = co_await customerPages_.selectCustomer(this);
        if (!self) co_return;
        if (chosen && chosen->isCustomer()) {
            if (machines_.order)
                machines_.order->add(OnChangeCustomer{OrderingCustomerRow::customerOf(*chosen)});
        } else {
            close();
            co_return;
        }
    }
    if (requireScanQr) {
        Navigator* navigator = Navigator::maybeOf(this);
        if (!navigator) co_return;
        const QVariant answer = co_await navigator->pushNamed(
            QString::fromLatin1(OrderingRoutes::kScanQrTable), QVariant::fromValue(ScanQrTableArgs{}));
        if (!self) co_return;
        if (answer.canConvert<ScanQrTableResult>()) {
            if (machines_.order)
                machines_.order->add(OnChangeTableInfo{answer.value<ScanQrTableResult>().table});
        } else {
            close();
            co_return;
        }
    }
    // A re-opened re-order gets its old products once.
    if (!newOrder && !reorderConsumed_ && args_.isReorder && args_.productsText &&
        !args_.productsText->isEmpty())
        SharedBlocFuncs::setDefaultProducts(machines_.order, machines_.products, args_.productsText);
}

void OrderingSelectProductPage::handleScan(const QString& text) {
    if (scanInput_) scanInput_->handle(text);
}

void OrderingSelectProductPage::onToggleTakeAway(bool takeAway) {
    SharedBlocFuncs::selectTakeAwayChannel(machines_.products, takeAway);
}

void OrderingSelectProductPage::onSave(std::optional<TypePrint> kind, bool isApprove) {
    SharedBlocFuncs::saveAndLeave(machines_.order, kind, isApprove);
}

void OrderingSelectProductPage::onReject(const QString& reason, bool printCancelBill,
                                         bool pendingOnly) {
    SharedBlocFuncs::rejectOrder(machines_.order, reason, printCancelBill, pendingOnly);
}

void OrderingSelectProductPage::onPay() {
    QPointer<OrderingSelectProductPage> self(this);
    SharedBlocFuncs::openPayment(this, machines_, args_.onlineFlg, payPush_, [self] {
        if (self) self->onSaved(true);
    });
}

void OrderingSelectProductPage::onSaved(bool fromPayment) {
    if (args_.atCounter && !args_.onConfirm && !laundry()) {
        if (fromPayment && args_.isReorder) reorderConsumed_ = true;
        initBloc();
        AutoAuthenticationService::instance().triggerAutoAuthenticationAfterSaveOrPay();
        return;
    }
    if (!closed_ && close() && args_.onSaved) {
        // The page has gone already: what the opener does next is its own affair.
        try {
            args_.onSaved(fromPayment);
        } catch (...) {
            LogOptions options;
            options.show = false;
            LogUtils::error(std::current_exception(), {}, options);
        }
    }
    if (!args_.onConfirm) AutoAuthenticationService::instance().triggerAutoAuthenticationAfterSaveOrPay();
}

void OrderingSelectProductPage::onTapCart() {
    OrderingOrderBloc* order = machines_.order;
    Navigator* navigator = Navigator::maybeOf(this);
    Route* route = Route::of(this);
    if (!order || !navigator || !route || closed_) return;
    const OrderingOrderState& state = order->state();
    OrderingOrderDetailArgs cart;
    cart.order = state.order();
    cart.isTakeAway = args_.isTakeAway.value_or(false);
    cart.initialIsSplitItem = state.isSplitItem;
    cart.offAutoIds = state.offAutoIds;
    cart.onlineFlg = args_.onlineFlg;
    // This page's machines go first: their closing clears the crash draft, which the cart
    // page's machine then writes afresh for the same order.
    if (ownsMachines_) {
        ownsMachines_ = false;
        machines_.close();
    }
    closed_ = true;
    navigator->replaceNamed(route, QString::fromLatin1(OrderingRoutes::kOrderDetail),
                            QVariant::fromValue(cart));
}

void OrderingSelectProductPage::onTapConfirm() {
    if (args_.onConfirm && machines_.order) args_.onConfirm(machines_.order->state());
    close();
}

bool OrderingSelectProductPage::close() {
    if (closed_) return false;
    Navigator* navigator = Navigator::maybeOf(this);
    Route* route = Route::of(this);
    if (!navigator || !route) return false;
    closed_ = navigator->removeRoute(route);
    return closed_;
}

QCoro::Task<bool> OrderingSelectProductPage::handleLeaveRequest() {
    QPointer<OrderingSelectProductPage> self(this);
    const bool hadChanges = machines_.order && machines_.order->checkOrderHasChanges();
    const SharedBlocFuncs::OrderingLeaveAnswer answer =
        co_await SharedBlocFuncs::askToLeave(this, machines_.order, ownsMachines_);
    if (!self || answer == SharedBlocFuncs::OrderingLeaveAnswer::stay) co_return false;
    if (answer == SharedBlocFuncs::OrderingLeaveAnswer::keep) {
        if (args_.orderState) {
            onTapConfirm();
        } else {
            onTapCart();
        }
        co_return false;
    }
    // Discarded: the badges go back to what the page found (none for a grid made here).
    if (hadChanges && !args_.orderState && machines_.products)
        machines_.products->add(OnReplaceAllProductQuantity{quantityBackup_});
    co_return true;
}

QCoro::Task<void> OrderingSelectProductPage::back() {
    if (leaving_) co_return;  // a second back while the question is open asks nothing more
    leaving_ = true;
    QPointer<OrderingSelectProductPage> self(this);
    const bool go = co_await handleLeaveRequest();
    if (!self) co_return;
    leaving_ = false;
    if (!go) co_return;
    if (args_.onBack) args_.onBack();
    if (self) close();
}
