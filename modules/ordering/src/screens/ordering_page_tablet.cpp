#include "ordering/screens/ordering_page_tablet.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "common/barcode/barcode_capture.h"
#include "common/completer.h"
#include "common/di/service_locator.h"
#include "domain/product_use_case.h"
#include "common/bloc/stream_utils.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/enums/permission.h"
#include "common/enums/screen_enums.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "common/shift/shift_manager.h"
#include "data/entities/shop/shop_options.h"
#include "ordering/app_bar/ordering_product_tools.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/picking/ordering_picking_actions.h"
#include "ordering/product/ordering_product_area.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/product/product_counter.h"
#include "ordering/screens/ordering_payment_hand_over.h"
#include "ordering/utils/ordering_utils.h"
#include "sales_core/utils/customer_display_link.h"
#include "ordering/utils/ordering_scan_input.h"
#include "ordering/utils/shared_bloc_listeners.h"
#include "ordering/widgets/ordering_order_actions.h"
#include "ordering/widgets/ordering_order_items.h"
#include "ordering/widgets/ordering_tablet_app_bar.h"
#include "sales_core/order_scan/order_scan_cubit.h"
#include "resources/s.h"
#include "select_product/config_product_page.h"
#include "select_product/select_product_routes.h"

namespace {
constexpr std::int64_t kTabletTakeAwayChannel = 24;
constexpr std::int64_t kTabletAtShopChannel = 10;

}  // namespace

OrderingPageTablet::OrderingPageTablet(OrderingPageTabletArgs args,
                                       SharedBlocFuncs::MachineSources sources, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    machines_ = SharedBlocFuncs::createMachines(args_.tableId, args_.onlineFlg, std::move(sources));
    QPointer<OrderingPageTablet> self(this);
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
    appBar_ = new OrderingTabletAppBar(machines_.order, machines_.products, args_.atCounter,
                                       nullptr, args_.showOmniButton, this);
    column->addWidget(appBar_);
    auto* body = new QHBoxLayout();
    body->setContentsMargins(8, 8, 8, 8);
    body->setSpacing(8);

    auto* productColumn = new QVBoxLayout();
    productColumn->setSpacing(4);
    // The product tool row joins here (between the banners and the grid).
    toolRowSlot_ = new QVBoxLayout();
    toolRowSlot_->setContentsMargins(0, 0, 0, 0);
    productColumn->addLayout(toolRowSlot_);
    {
        QPointer<OrderingStockCubit> stock = machines_.stock;
        auto* tools = new OrderingProductTools(
            machines_.order, machines_.products,
            [stock](const std::vector<std::int64_t>& ids) {
                return stock ? stock->getMaxSelectableQuantities(ids)
                             : std::map<std::int64_t, std::optional<double>>{};
            },
            /*phone=*/false, OrderingToolsEnvironment::standard(), this);
        toolRowSlot_->addWidget(tools);
    }
    OrderingProductHooks hooks =
        OrderingPickingActions::screenGridHooks(this, &machines_, configPush_);
    productArea_ = new OrderingProductArea(machines_.products, machines_.stock, hooks, true, this);
    productColumn->addWidget(productArea_, 1);
    body->addLayout(productColumn, 10);

    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("orderCard"));
    card->setStyleSheet(QStringLiteral("#orderCard{background:white;border-radius:12px;}"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 8, 0, 0);
    cardColumn->setSpacing(0);
    items_ = new OrderingOrderItems(machines_.order, machines_.products, {}, card);
    cardColumn->addWidget(items_, 1);
    OrderingOrderActions::Settings bar;
    const bool counterLike = args_.atCounter || args_.isTakeAway.value_or(false);
    bar.isCounterOrder = counterLike;
    bar.showTakeAway = counterLike;
    bar.showSaveIcon = counterLike;
    bar.showMoreButton = args_.order && !args_.fromOrderDetail && !counterLike;
    if (!counterLike) bar.leftAction = LeftButtonAction::save;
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
    bar.onToggleTakeAway = [self](bool takeAway) {
        if (self) self->onToggleTakeAway(takeAway);
    };
    actions_ = new OrderingOrderActions(machines_.order, std::move(bar), card);
    cardColumn->addWidget(actions_);
    body->addWidget(card, 5);
    column->addLayout(body, 1);

    SharedBlocListeners::install(this, machines_.order, machines_.products, machines_.stock,
                                 {.onOrderChange = [](const Order& order) {
                                  CustomerDisplayLink::current().orderChanged(order);
                              }});

    scanInput_ = new OrderingScanInput(this, &machines_);
    setFocusPolicy(Qt::StrongFocus);

    StreamUtils::listen<QVariantMap>(StreamType::receiveProductFromSub, this, [self](const QVariantMap& event) {
        if (self) self->addFromCustomerDisplay(event.value(QStringLiteral("DATA")).toString());
    });
    StreamUtils::listen<bool>(StreamType::syncDataSuccess, this, [self](const bool&) {
        if (self) self->onSyncSuccess();
    });

    initBloc();
    if (args_.onRegisterCanLeave) {
        args_.onRegisterCanLeave([self] { return self != nullptr; });
    }
}

OrderingPageTablet::~OrderingPageTablet() { machines_.close(); }

OrderingOrderBloc* OrderingPageTablet::orderBloc() const { return machines_.order; }
OrderingProductBloc* OrderingPageTablet::productBloc() const { return machines_.products; }
OrderingStockCubit* OrderingPageTablet::stockCubit() const { return machines_.stock; }

void OrderingPageTablet::initBloc() {
    OrderingOrderBloc* order = machines_.order;
    OrderingProductBloc* products = machines_.products;
    if (!order || !products) return;
    QPointer<OrderingPageTablet> self(this);
    if (args_.draftFlg) {
        OnInitOrderingProduct grid;
        grid.draftFlg = true;
        products->add(grid);
        OnInitOrderingOrder start;
        start.draftFlg = true;
        start.onInited = [self](bool, bool) {
            if (self && self->machines_.order) OrderingUtils::onUpdateOrderToSecondary(self->machines_.order->state().order());
        };
        order->add(std::move(start));
        return;
    }
    const std::optional<Order> taken = reorderDone_ ? std::nullopt : args_.order;
    const bool takeAway = args_.isTakeAway.value_or(false);
    OnInitOrderingProduct grid;
    grid.channelId = taken && taken->channelId
                         ? *taken->channelId
                         : (takeAway ? kTabletTakeAwayChannel : kTabletAtShopChannel);
    if (taken) {
        grid.channelName = taken->channelName;
        grid.policyId = taken->commissionPriceId;
        grid.canChangePolicy = taken->status.value_or(-1) == -1;
    }
    grid.isTakeAway = takeAway;
    products->add(grid);

    OnInitOrderingOrder start;
    start.order = taken;
    start.tableId = args_.tableId;
    start.tableName = args_.tableName;
    start.isTakeAway = takeAway;
    start.personNum = args_.personNum.value_or(1);
    start.initialIsSplitItem = order->state().isSplitItem;
    // The customer sees the order being taken once it has loaded.
    start.onInited = [self](bool, bool) {
        if (self && self->machines_.order) OrderingUtils::onUpdateOrderToSecondary(self->machines_.order->state().order());
    };
    order->add(std::move(start));
    order->addAfter(OnToggleOrderReflexing{true},
                    [](const OrderingOrderState& state) { return state.isInited; });
    if (!args_.order) {
        // The shop's automatic items go on every new order, and the payment opens after them.
        SharedBlocFuncs::setDefaultProducts(order, products, std::nullopt, [self] {
            QTimer::singleShot(0, self, [self] {
                if (self) self->onPay();
            });
        });
        if (args_.productsText && !args_.productsText->isEmpty()) {
            SharedBlocFuncs::setDefaultProducts(order, products, args_.productsText);
        }
    }
}

void OrderingPageTablet::onSave(std::optional<TypePrint> kind, bool isApprove) {
    SharedBlocFuncs::saveAndLeave(machines_.order, kind, isApprove);
}

void OrderingPageTablet::onPay() {
    QPointer<OrderingPageTablet> self(this);
    SharedBlocFuncs::openPayment(this, machines_, args_.onlineFlg, payPush_, [self] {
        if (self) self->onSaved(true);
    });
}

void OrderingPageTablet::addFromCustomerDisplay(const QString& data) {
    constexpr int kTabletMaxDisplayText = 64 * 1024;
    if (data.isEmpty() || data.size() > kTabletMaxDisplayText) return;
    SharedBlocFuncs::setDefaultProducts(machines_.order, machines_.products, data);
}

void OrderingPageTablet::onSaved(bool fromPayment) {
    if (!args_.atCounter) {
        OrderingUtils::onChangeDualMode();
        if (args_.onCompleted) args_.onCompleted();
        if (Navigator* navigator = Navigator::maybeOf(this)) {
            if (Route* route = Route::of(this)) navigator->removeRoute(route);
        }
        return;
    }
    if (fromPayment && args_.isReorder) reorderDone_ = true;
    initBloc();
}

void OrderingPageTablet::onReject(const QString& reason, bool printCancelBill, bool pendingOnly) {
    SharedBlocFuncs::rejectOrder(machines_.order, reason, printCancelBill, pendingOnly);
}

void OrderingPageTablet::onToggleTakeAway(bool takeAway) {
    SharedBlocFuncs::selectTakeAwayChannel(machines_.products, takeAway);
}

void OrderingPageTablet::onSyncSuccess() {
    OrderingOrderBloc* order = machines_.order;
    if (!order) return;
    // A new order has no stored copy to compare with: it has something to lose once it holds
    // lines or a customer.
    const OrderingOrderState& state = order->state();
    const bool unsaved = order->baselineOrder()
                             ? order->checkOrderHasChanges()
                             : !state.order().orderItems.empty() || state.customer.has_value();
    if (unsaved) {
        // Lines the cashier has not saved stay; only the grid reads the new catalogue.
        if (machines_.products) machines_.products->add(OnRefreshProducts{});
        return;
    }
    initBloc();
}

void OrderingPageTablet::handleScan(const QString& text) {
    if (scanInput_) scanInput_->handle(text);
}

QCoro::Task<bool> OrderingPageTablet::canLeave(bool isBackAction) {
    QPointer<OrderingPageTablet> self(this);
    OrderingOrderBloc* order = machines_.order;
    if (!order) co_return true;
    Navigator* navigator = Navigator::maybeOf(this);
    const bool canPop = navigator && navigator->canPop();
    if (!order->checkOrderHasChanges()) co_return canPop || !isBackAction;
    ViewUtils::ConfirmDialogArgs dialog;
    dialog.title = S::current().exit();
    dialog.message = S::current().saveOrderConfirm();
    dialog.noText = S::current().no();
    dialog.yesText = S::current().save();
    const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(this, dialog);
    if (!self || !answer) co_return false;
    if (*answer) {
        if (!ShiftManager::instance().canOrder()) co_return false;
        onSave(std::nullopt);
        co_return false;
    }
    if (machines_.order) machines_.order->drafts().clearDraft();
    if (!args_.atCounter || canPop || !isBackAction) co_return true;
    initBloc();
    co_return false;
}
