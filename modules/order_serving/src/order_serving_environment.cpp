#include <QApplication>
#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/di/service_locator.h"
#include "common/session/common_func.h"
#include "data/order/order_repository.h"
#include "data/store/box_notifier.h"
#include "domain/order_use_case.h"
#include "order_serving/order_serving_bloc.h"
#include "resources/s.h"
#include "socket_manager/message_handler.h"

namespace {

QCoro::Task<void> servingNoConnectionDialog() {
    QPointer<QWidget> window = QApplication::activeWindow();
    if (!window) co_return;
    const S s = S::current();
    ViewUtils::ConfirmDialogArgs args;
    args.title = s.notification();
    args.message = s.noConnectionToCashier();
    args.yesText = s.check();
    args.showNoButton = false;
    const std::optional<bool> check = co_await ViewUtils::showConfirmDialog(window, args);
    if (check.value_or(false) && window) {
        if (Navigator* navigator = Navigator::maybeOf(window)) {
            co_await navigator->pushNamed(QStringLiteral("/socket_client"));
        }
    }
}

// The saver travels as a parameter: a lambda's captures are not part of the coroutine frame.
QCoro::Task<SaveOrderResult> servingSave(std::shared_ptr<SaveOrderHelper> saver, Order order) {
    co_return co_await saver->saveOrder(std::move(order), OrderProcessingPriority::ui,
                                        OrderSource::ui);
}

}  // namespace

OrderServingEnvironment OrderServingEnvironment::standard() {
    ServiceLocator& locator = ServiceLocator::instance();
    OrderServingEnvironment env;
    // Taken once: the page's state machine keeps the use case for its whole life.
    std::shared_ptr<OrderUseCase> orders = locator.getOrNull<OrderUseCase>();
    if (orders) {
        env.loadAllOrderStatuses = [orders] { return orders->loadAllOrderStatuses(); };
        env.loadOrders = [orders](const LoadOrdersParam& p) { return orders->loadOrders(p); };
        env.loadOrder = [orders](const QString& id) { return orders->loadOrder(id); };
        env.saveOrderLocally = [orders](const Order& order) { orders->saveOrder(order); };
    }
    if (auto repository = locator.getOrNull<OrderRepository>()) {
        env.watchOrders = [repository](QObject* context, std::function<void()> onChange) {
            if (store::BoxNotifier* notifier = repository->orderChanges()) {
                QObject::connect(notifier, &store::BoxNotifier::changed, context,
                                 std::move(onChange));
            }
        };
    }
    env.isCashier = [] { return CommonFunc::isCashier(); };
    if (auto saver = locator.getOrNull<SaveOrderHelper>()) {
        env.saveOrder = [saver](Order order) { return servingSave(saver, std::move(order)); };
    }
    // The device link joins the container when the handheld's link is bound; until then a
    // handheld's change is answered as "not connected".
    env.sendToCashier = [](DataFromPDA request) -> QCoro::Task<MessageResponse> {
        if (auto link = ServiceLocator::instance().getOrNull<MessageHandler>()) {
            co_return co_await link->sendMessageToCashier(std::move(request));
        }
        MessageResponse none;
        none.status = SocketStatus::notConnected;
        co_return none;
    };
    env.showNoConnectionToCashier = &servingNoConnectionDialog;
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    return env;
}
