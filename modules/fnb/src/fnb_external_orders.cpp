#include "fnb/fnb_external_orders.h"

#include "network/error_handler.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "common/bloc/stream_utils.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/device_utils.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_status.h"
#include "data/entities/shop/shop_options.h"
#include "domain/order_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/system_use_case.h"
#include "external_order/external_order_alert_layer.h"
#include "external_order/external_order_auto_confirm_coordinator.h"
#include "external_order/external_order_noti_manager.h"
#include "external_order/external_order_notification_bloc.h"
#include "fnb/fnb_home_start.h"
#include "fnb_online_orders.h"
#include "network/api_request.h"
#include "network/api_response.h"
#include "network/request_type.h"
#include "network/rest_api_client.h"

namespace fnb_external_orders_detail {

template <class T>
std::shared_ptr<T> service() {
    return ServiceLocator::instance().getOrNull<T>();
}

QList<ExternalOrderNotification> newestFirst(QList<ExternalOrderNotification> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const ExternalOrderNotification& a, const ExternalOrderNotification& b) {
                         return a.timestamp > b.timestamp;
                     });
    return list;
}

std::int64_t refreshMinutes() {
    const auto settings = service<SettingUseCase>();
    return settings ? settings->getShopOptionsLocal().timeRefreshExternalOrder : ShopOptions().timeRefreshExternalOrder;
}

// A handheld leaves the countdowns to its till: only a device without a master counts down.
bool runsOnThisDevice() {
    return !CommonFunc::getMasterDevice().has_value();
}

bool isAutoConfirmable(const ExternalOrderNotification& notification) {
    const auto orders = service<OrderUseCase>();
    const std::optional<Order> order = orders ? orders->loadOrder(notification.orderId) : std::nullopt;
    if (!order) return false;
    const std::shared_ptr<const FnbOnlineOrders> online = fnbOnlineOrders();
    return OnlineOrderConfirmationService::isAutoConfirmableOrder(online->online, *order);
}

// Confirming would act on the order itself (its status), not only print it.
bool actsOnSomething(const ExternalOrderNotification& notification) {
    const auto orders = service<OrderUseCase>();
    const std::optional<Order> order = orders ? orders->loadOrder(notification.orderId) : std::nullopt;
    if (!order) return true;
    const std::optional<OrderStatus> status = orders->loadCompletedOrderStatus();
    const std::optional<std::int64_t> completed = status ? status->statusId : std::nullopt;
    return OnlineOrderConfirmationService::confirmationTargetForOrder(*order, completed) !=
           ExternalOrderConfirmationTarget::none;
}

QCoro::Task<bool> confirm(QString orderId, bool automatic) {
    // The holder keeps the sign-in's saver and print queue alive while the confirmation runs.
    const std::shared_ptr<const FnbOnlineOrders> online = fnbOnlineOrders();
    const OnlineOrderConfirmationSource source = automatic ? OnlineOrderConfirmationSource::autoOverlay
                                                           : OnlineOrderConfirmationSource::manual;
    const bool confirmed =
        co_await OnlineOrderConfirmationService::confirmOrder(online->online, orderId, !automatic, source);
    co_return confirmed;
}

QCoro::Task<std::optional<Order>> cancel(QString orderId, QString reason, std::optional<std::int64_t> shopId) {
    const auto orders = service<OrderUseCase>();
    if (!orders) co_return std::nullopt;
    std::optional<Order> cancelled = co_await orders->cancelOrder(std::move(orderId), std::move(reason), shopId);
    co_return cancelled;
}

QCoro::Task<void> accept(QPointer<ExternalOrderNotificationBloc> bloc, ExternalOrderNotification n) {
    if (!bloc) co_return;
    co_await bloc->onAcceptOrder(std::move(n), false);
}

QCoro::Task<void> reject(QPointer<ExternalOrderNotificationBloc> bloc, ExternalOrderNotification n) {
    if (!bloc) co_return;
    co_await bloc->onCancelOrder(std::move(n), QString(), false);
}

QMetaObject::Connection watch(QObject* context, std::function<void()> onChange) {
    const auto system = service<SystemUseCase>();
    if (!system) return {};
    return system->watchExternalOrderNotifications(
        context, [onChange = std::move(onChange)](const QList<ExternalOrderNotification>&) { onChange(); });
}

std::unique_ptr<ExternalOrderNotificationBloc> makePopup(const QPointer<QWidget>& window) {
    ExternalOrderNotificationBloc::Environment env;
    env.isAutoConfirmable = &isAutoConfirmable;
    env.confirmOrder = &confirm;
    env.cancelOrder = &cancel;
    env.removeNotification = [](const QString& orderId) {
        if (const auto system = service<SystemUseCase>()) system->removeExternalOrderNotificationById(orderId);
    };
    env.publishUpdatedOrder = [](const Order& order) { StreamUtils::addData(StreamType::updateExternalOrder, order); };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    auto bloc = std::make_unique<ExternalOrderNotificationBloc>(std::move(env));
    if (!window) return bloc;

    QPointer<ExternalOrderNotificationBloc> weak(bloc.get());
    ExternalOrderAlertLayer::Actions actions;
    actions.accept = [weak](const ExternalOrderNotification& n) { runGuarded(accept(weak, n), "external order accept"); };
    actions.reject = [weak](const ExternalOrderNotification& n) { runGuarded(reject(weak, n), "external order reject"); };
    // Closing the panel keeps the alerts of orders still waiting as shown; the rest go.
    actions.ignore = [](const ExternalOrderNotification&) {
        if (const auto system = service<SystemUseCase>()) system->removeAllExternalOrderNotification(refreshMinutes());
    };
    actions.isCandidate = [](const ExternalOrderNotification& n) { return runsOnThisDevice() && isAutoConfirmable(n); };
    actions.actsOnSomething = &actsOnSomething;
    ExternalOrderAlertLayer::of(window)->showPopup(bloc.get(), std::move(actions));
    return bloc;
}

ExternalOrderAutoConfirmCoordinator::Environment coordinatorEnvironment() {
    ExternalOrderAutoConfirmCoordinator::Environment env;
    env.watch = &watch;
    env.loadWatched = [] {
        const auto system = service<SystemUseCase>();
        QList<ExternalOrderNotification> rows = system ? system->loadAllExternalOrderNotifications()
                                                       : QList<ExternalOrderNotification>();
        rows.removeIf([](const ExternalOrderNotification& n) {
            return !ExternalOrderAutoConfirmCoordinator::shouldWatchNotification(n);
        });
        return newestFirst(std::move(rows));
    };
    env.loadById = [](const QString& orderId) -> std::optional<ExternalOrderNotification> {
        const auto system = service<SystemUseCase>();
        return system ? system->loadExternalOrderNotificationById(orderId) : std::nullopt;
    };
    env.storeNotification = [](const ExternalOrderNotification& n) {
        if (const auto system = service<SystemUseCase>()) system->insertExternalOrderNotification(n);
    };
    env.isAutoConfirmable = &isAutoConfirmable;
    env.isProcessing = &OnlineOrderConfirmationService::isProcessing;
    env.confirmOrder = [](QString orderId) { return confirm(std::move(orderId), true); };
    env.runsOnThisDevice = &runsOnThisDevice;
    return env;
}

ExternalOrderNotiManager::Environment managerEnvironment(QWidget* window) {
    const QPointer<QWidget> target(window);
    ExternalOrderNotiManager::Environment env;
    env.watch = &watch;
    env.loadUnshown = [] {
        const auto system = service<SystemUseCase>();
        return newestFirst(system ? system->loadUnshownExternalOrderNotifications()
                                  : QList<ExternalOrderNotification>());
    };
    env.loadShownInRange = [](const QDateTime& from, const QDateTime& to) {
        const auto system = service<SystemUseCase>();
        return newestFirst(system ? system->loadShownExternalOrderNotificationsInRange(from, to)
                                  : QList<ExternalOrderNotification>());
    };
    env.removeExpiredPickups = [] {
        if (const auto system = service<SystemUseCase>()) system->removeExpiredPickupNotifications();
    };
    env.refreshMinutes = &refreshMinutes;
    env.createPopup = [target] { return makePopup(target); };
    env.removePopupView = [target] {
        if (target) ExternalOrderAlertLayer::of(target)->removePopup();
    };
    env.coordinatorEnvironment = &coordinatorEnvironment;
    return env;
}

std::unique_ptr<ExternalOrderNotiManager>& current() {
    static std::unique_ptr<ExternalOrderNotiManager> manager;
    return manager;
}

}  // namespace fnb_external_orders_detail

namespace FnbExternalOrders {

void start(QWidget* context) {
    namespace d = fnb_external_orders_detail;
    dispose();
    if (const auto system = d::service<SystemUseCase>()) system->setAutoConfirmableCheck(&d::isAutoConfirmable);
    QWidget* window = context ? context->window() : nullptr;
    d::current() = std::make_unique<ExternalOrderNotiManager>(d::managerEnvironment(window));
    d::current()->initialize();
}

void dispose() {
    std::unique_ptr<ExternalOrderNotiManager> manager = std::move(fnb_external_orders_detail::current());
    if (!manager) return;
    manager->dispose();
    // A button's confirmation may still be running inside the popup: it goes once control returns.
    manager.release()->deleteLater();
}

void bindHomeStart(FnbHomeStart::Hooks& hooks) {
    hooks.initExternalOrders = &start;
    // The standard sign-out actions hold an empty place under this name; this one takes it.
    hooks.addLogoutActions = [standard = std::move(hooks.addLogoutActions)] {
        if (standard) standard();
        CommonFunc::addLogoutAction([] { dispose(); }, QStringLiteral("disposeExternalOrderNotiManager"));
    };
}

ExternalOrderNotiManager* manager() {
    return fnb_external_orders_detail::current().get();
}

QCoro::Task<bool> claimConfirmation(QString orderId) {
    QString device;
    if (const std::optional<LoginDeviceInfo> login = CommonFunc::getLoginDevice()) device = login->deviceCode;
    if (device.isEmpty()) device = co_await DeviceUtils::instance().getDeviceId();
    Json body = Json::object();
    body["order_id"] = orderId.toStdString();
    body["device_code"] = device.toStdString();
    InvokeArgs args;
    args.requestBody = RequestBody(std::move(body));
    ApiResponse answer;
    bool serverKeepsNoClaims = false;
    try {
        answer = co_await RestApiClient::instance().invoke(
            QStringLiteral("/api/external-orders/claim-confirmation"), RequestType::post, std::move(args));
    } catch (const ErrorHandler& error) {
        // A server that keeps no claims (it does not know the path) leaves each till to confirm
        // on its own, as before claims existed; any other failure refuses this confirmation.
        if (error.failure.errorCode != 404) throw;
        serverKeepsNoClaims = true;
    }
    if (serverKeepsNoClaims) {
        qWarning("online orders: the server keeps no confirmation claims; this till confirms on its own");
        co_return true;
    }
    const bool claimed = answer.data.is_object() && answer.data.value("claimed", false);
    co_return claimed;
}

}  // namespace FnbExternalOrders
