#include "sales_core/order_reflex/order_reflex_service.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/root_navigator_actions.h"
#include "common/services/log_utils.h"
#include "data/app_database.h"
#include "data/entities/order/order.h"
#include "data/order/load_orders_param.h"
#include "data/store/box_notifier.h"
#include "data/store/store.h"
#include "domain/order_use_case.h"
#include "resources/s.h"

using namespace std::chrono_literals;

OrderReflexService::OrderReflexService(OrderReflexCallbacks callbacks, OrderReflexConfig config,
                                       OrderReflexEnvironment environment, QObject* parent)
    : QObject(parent),
      callbacks_(std::move(callbacks)),
      config_(std::move(config)),
      env_(std::move(environment)) {}

OrderReflexService::~OrderReflexService() {
    *alive_ = false;
    stopWatching();
}

bool OrderReflexService::ownerClosed() const {
    return callbacks_.isClosed && callbacks_.isClosed();
}

void OrderReflexService::startWatching(const QString& orderLocalId) {
    if (isWatching_) {
        if (watchedId_ == orderLocalId) return;
        stopWatching();
    }
    isWatching_ = true;
    watchedId_ = orderLocalId;
    observerTimer_ = Clock::instance().createTimer();
    observerTimer_->setSingleShot(true);
    connect(observerTimer_.get(), &ClockTimer::timeout, this, [this] {
        if (!isWatching_ || !env_.queryOrders) return;
        try {
            onObserverResult(env_.queryOrders(watchedId_));
        } catch (...) {
            reportUncaught(std::current_exception(), "order watch query");
        }
    });
    if (env_.subscribeOrderChanges)
        subscription_ = env_.subscribeOrderChanges(this, [this] { onStoreChanged(); });
}

void OrderReflexService::stopWatching() {
    QObject::disconnect(subscription_);
    subscription_ = {};
    observerTimer_.reset();
    isWatching_ = false;
    reflexTimer_.reset();
    pendingOrder_.reset();
    isShowingDialog_ = false;
    isShowingTerminalDialog_ = false;
}

void OrderReflexService::onStoreChanged() {
    if (isWatching_ && observerTimer_) observerTimer_->start(std::chrono::milliseconds(kObserverDelayMs));
}

void OrderReflexService::onObserverResult(const std::vector<Order>& orders) {
    if (ownerClosed() || orders.empty()) return;
    const Order& order = orders.front();
    if (order.orderItems.items().empty()) return;
    pendingOrder_ = std::make_shared<Order>(order);
    if (!reflexTimer_) {
        reflexTimer_ = Clock::instance().createTimer();
        reflexTimer_->setSingleShot(true);
        connect(reflexTimer_.get(), &ClockTimer::timeout, this, [this] {
            std::shared_ptr<Order> order = std::move(pendingOrder_);
            if (order) runGuarded(reflexLocalOrderToUI(*order), "order watch");
        });
    }
    reflexTimer_->start(std::chrono::milliseconds(kReflexDelayMs));
}

QCoro::Task<void> OrderReflexService::reflexLocalOrderToUI(Order order) {
    const std::shared_ptr<bool> alive = alive_;
    if (ownerClosed()) co_return;
    if (isShowingDialog_) {
        if (isShowingTerminalDialog_) co_return;
        co_await dismissCurrentDialog();
        if (!*alive) co_return;
    }
    if (ownerClosed()) co_return;
    if (const auto state = OrderTerminalStateHandler::checkTerminalState(order)) {
        co_await handleTerminalState(order, *state);
        co_return;
    }
    if (ownerClosed() || !callbacks_.getCurrentOrder) co_return;
    if (order.versionCode == callbacks_.getCurrentOrder().versionCode) co_return;
    if (config_.showUpdateConfirmation) {
        co_await showUpdateConfirmation();
        if (!*alive) co_return;
    } else if (env_.showToastSuccess) {
        env_.showToastSuccess(S::current().orderHasNewUpdate1());
    }
    if (ownerClosed() || !env_.loadOrder) co_return;
    std::optional<Order> fresh = env_.loadOrder(order.localId);
    if (!fresh || !callbacks_.onOrderReloaded) co_return;
    runGuarded(callbacks_.onOrderReloaded(std::move(*fresh)), "order watch reload");
}

QCoro::Task<void> OrderReflexService::showUpdateConfirmation() {
    const std::shared_ptr<bool> alive = alive_;
    isShowingDialog_ = true;
    std::exception_ptr failure;
    try {
        if (env_.showUpdateDialog) co_await env_.showUpdateDialog();
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) isShowingDialog_ = false;
    if (failure) std::rethrow_exception(failure);
}

QCoro::Task<void> OrderReflexService::dismissCurrentDialog() {
    if (!isShowingDialog_ || !env_.dismissDialog) co_return;
    const std::shared_ptr<bool> alive = alive_;
    const bool closed = co_await env_.dismissDialog();
    if (!*alive || !closed) co_return;
    isShowingDialog_ = false;
    isShowingTerminalDialog_ = false;
    co_await Clock::instance().sleep(50ms);
}

QCoro::Task<void> OrderReflexService::handleTerminalState(Order order, TerminalStateType state) {
    if (ownerClosed()) co_return;
    const std::shared_ptr<bool> alive = alive_;
    isShowingDialog_ = true;
    isShowingTerminalDialog_ = true;
    std::exception_ptr failure;
    try {
        if (env_.showTerminalDialog)
            co_await env_.showTerminalDialog(std::move(order), state, config_.terminalDialogConfig);
    } catch (...) {
        failure = std::current_exception();
    }
    if (*alive) {
        isShowingDialog_ = false;
        isShowingTerminalDialog_ = false;
    }
    if (failure) std::rethrow_exception(failure);
}

OrderReflexEnvironment OrderReflexEnvironment::standard(AppDatabase& database,
                                                        OrderUseCase& orders) {
    OrderReflexEnvironment env;
    env.subscribeOrderChanges = [&database](QObject* context, std::function<void()> onChange) {
        store::BoxNotifier* notifier =
            database.store().notifier(Order::storeEntity().entityId);
        return QObject::connect(notifier, &store::BoxNotifier::changed, context,
                                std::move(onChange));
    };
    env.queryOrders = [&orders](const QString& localId) {
        LoadOrdersParam param;
        param.orderIds = QStringList{localId};
        return orders.loadOrders(param);
    };
    env.loadOrder = [&orders](const QString& localId) { return orders.loadOrder(localId); };
    env.showToastSuccess = [](const QString& message) { ViewUtils::showToastSuccess(message); };
    env.showUpdateDialog = []() -> QCoro::Task<void> {
        QWidget* context = CommonFunc::rootNavigatorWidget();
        if (!context) co_return;
        ViewUtils::ConfirmDialogArgs args;
        args.title = S::current().notification();
        args.message = S::current().orderHasNewUpdate1();
        args.yesText = S::current().understood();
        args.noText = S::current().no();
        args.showNoButton = false;
        args.canDismiss = false;
        co_await ViewUtils::showConfirmDialog(context, args);
    };
    env.dismissDialog = []() { return CommonFunc::safeDismissDialog(); };
    env.showTerminalDialog = [](Order order, TerminalStateType state,
                                TerminalStateDialogConfig config) {
        return OrderTerminalStateHandler::showTerminalStateDialog(std::move(order), state,
                                                                  std::move(config));
    };
    return env;
}
