#include "fnb/device_link_binding.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QHostAddress>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/enums/enum_table.h"
#include "common/network_info/network_info.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/sign_out_participants.h"
#include "common/shift/shift_manager.h"
#include "data/entities/device/shop_device.h"
#include "domain/order_engine/order_code_pool.h"
#include "domain/order_use_case.h"
#include "domain/shop_device_use_case.h"
#include "domain/staff_use_case.h"
#include "order_payment/bloc/order_payment_ports.h"
#include "ordering/order/ordering_order_roads.h"
#include "printer_setup/network_analytics_page.h"
#include "services/order_processing_queue.h"
#include "services/push/prepaid_card_issuance_push_broker.h"
#include "services/stock/product_stock_service.h"
#include "socket_manager/device_link_environments.h"
#include "socket_manager/socket_manager_config.h"
#include "socket_manager/widgets/socket_manager_routes.h"

#include "fnb_online_orders.h"

namespace {

// An order the server made or changed, from the shop channel: stored as an online order.
QCoro::Task<void> linkStoreServerOrder(Json order) {
    const std::shared_ptr<const FnbOnlineOrders> online = fnbOnlineOrders();
    co_await OrderUtils::handlePusherOrderProcessed(online->intake, Order::fromMap(order));
}


template <class T>
std::shared_ptr<T> linkService() {
    return ServiceLocator::instance().getOrNull<T>();
}

std::optional<Device> linkLoginDevice() {
    auto devices = linkService<ShopDeviceUseCase>();
    return devices ? devices->getLoginDevice() : std::nullopt;
}

std::optional<Device> linkMasterDevice() {
    auto devices = linkService<ShopDeviceUseCase>();
    return devices ? devices->getMasterDevice() : std::nullopt;
}

std::optional<ShopDevice> linkShopDevice(const QString& code) {
    auto devices = linkService<ShopDeviceUseCase>();
    return devices ? devices->loadShopDevicesByCode(code) : std::nullopt;
}

bool linkHasNetwork() {
    try {
        for (const auto& entry : NetworkInfo::current()->interfaces()) {
            for (const QHostAddress& address : entry.addresses) {
                if (!address.isLoopback()) return true;
            }
        }
    } catch (const std::exception&) {
    }
    return false;
}

std::optional<PdaSocket::Identity> linkIdentity() {
    const std::optional<Device> device = linkLoginDevice();
    if (!device) return std::nullopt;
    return PdaSocket::Identity{device->deviceCode, device->name, enumFromId<POSDeviceType>(device->deviceType).value_or(POSDeviceType::unknown),
                               device->shopId, QCoreApplication::applicationVersion()};
}

// The application's foreground changes as the handheld link reads them.
QMetaObject::Connection linkObserveLifecycle(std::function<void(PdaPusher::Lifecycle)> onChange) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return {};
    return QObject::connect(app, &QGuiApplication::applicationStateChanged, app, [onChange](Qt::ApplicationState s) {
        switch (s) {
        case Qt::ApplicationActive: onChange(PdaPusher::Lifecycle::resumed); break;
        case Qt::ApplicationInactive: onChange(PdaPusher::Lifecycle::inactive); break;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended: onChange(PdaPusher::Lifecycle::paused); break;
        }
    });
}

QCoro::Task<bool> linkSendToServer(Message message) {
    if (CommonFunc::isClientDeviceUsePusher()) {
        co_return co_await ServiceLocator::instance().get<PdaPusher>()->sendMessageToServer(std::move(message));
    }
    co_return co_await ServiceLocator::instance().get<PdaSocket>()->sendMessageToServer(std::move(message));
}

MessageHandler::Environment linkMessages() {
    MessageHandler::Environment env;
    env.hasLoginDevice = [] { return CommonFunc::getLoginDevice().has_value(); };
    env.sendToServer = &linkSendToServer;
    env.shopId = [] { return CommonFunc::getShopId().value_or(0); };
    env.cashierName = [] {
        const std::optional<Device> device = linkLoginDevice();
        return device ? device->name : QString();
    };
    env.cashierCode = [] {
        const std::optional<Device> device = linkLoginDevice();
        return device ? device->deviceCode : QString();
    };
    env.queuePdaRequest = [](QString id, DataFromPDA data, std::shared_ptr<LinkConnection> connection) {
        ServiceLocator::instance().get<PdaRequestHandler>()->add(std::move(id), std::move(data), std::move(connection));
    };
    env.queueCheckinRequest = [](QString id, DataFromCheckin data, std::shared_ptr<LinkConnection> connection) {
        ServiceLocator::instance().get<CheckinRequestHandler>()->add(std::move(id), std::move(data),
                                                                    std::move(connection));
    };
    env.kdsClients = [] {
        std::vector<ClientDevice> out;
        for (const ClientDevice& d : ServiceLocator::instance().get<CashierSocket>()->connectedClients()) {
            if (d.deviceType == POSDeviceType::kds) out.push_back(d);
        }
        for (const ClientDevice& d : ServiceLocator::instance().get<CashierPusher>()->connectedPdas()) {
            if (d.deviceType == POSDeviceType::kds) out.push_back(d);
        }
        return out;
    };
    return env;
}

QCoro::Task<ProcessResult> linkSave(Order order, OrderProcessingPriority priority, OrderSource source, int delay) {
    auto queue = linkService<OrderProcessingService>();
    if (!queue) throw std::runtime_error("The order processing queue is not running on this device");
    co_return co_await queue->addOrder(std::move(order), priority, source, false, delay);
}

PdaRequestHandler::Environment linkPdaRequests() {
    PdaRequestHandler::Environment env;
    env.messageHandler = ServiceLocator::instance().get<MessageHandler>().get();
    env.canOrder = [] { return ShiftManager::instance().canOrder(); };
    env.loadOrder = [](const QString& localId) -> std::optional<Order> {
        auto orders = linkService<OrderUseCase>();
        return orders ? orders->loadOrder(localId) : std::nullopt;
    };
    env.saveOrder = &linkSave;
    env.acquireCode = [] {
        auto pool = linkService<OrderCodePool>();
        return pool ? pool->acquireCode() : QString();
    };
    env.returnCode = [](const QString& code) {
        auto pool = linkService<OrderCodePool>();
        return pool && pool->returnCode(code);
    };
    return env;
}

CheckinRequestHandler::Environment linkCheckinRequests() {
    CheckinRequestHandler::Environment env;
    env.canOrder = [] { return ShiftManager::instance().canOrder(); };
    env.saveOrder = [](Order order, OrderProcessingPriority priority, OrderSource source) {
        return linkSave(std::move(order), priority, source, 0);
    };
    env.markStaffBusy = [](std::vector<std::int64_t> ids) {
        auto staff = linkService<StaffUseCase>();
        if (!staff) return;
        runGuarded([](std::shared_ptr<StaffUseCase> staff, QList<std::int64_t> ids) -> QCoro::Task<void> {
            co_await staff->updateStaffBusyFlg(ids);
        }(staff, QList<std::int64_t>(ids.begin(), ids.end())),
                   "check-in: staff busy");
    };
    return env;
}

CashierSocket::Environment linkCashierSocket() {
    CashierSocket::Environment env;
    env.shopId = [] { return CommonFunc::getShopId().value_or(0); };
    env.findShopDevice = &linkShopDevice;
    env.lanAddress = []() -> std::optional<QHostAddress> {
        const std::optional<QString> ip = CommonFunc::getIpAddress();
        if (!ip) return std::nullopt;
        return QHostAddress(*ip);
    };
    env.toast = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.publishAddress = [](const QString& ip, std::uint16_t port) {
        auto devices = linkService<ShopDeviceUseCase>();
        if (!devices) return;
        runGuarded([](std::shared_ptr<ShopDeviceUseCase> devices, QString ip, std::uint16_t port) -> QCoro::Task<void> {
            co_await devices->updateIpCurrentDevice(ip, port);
        }(devices, ip, port),
                   "device link: publish address");
    };
    return env;
}

DeviceLinkEnvironments linkEnvironments() {
    DeviceLinkEnvironments e;
    e.messages = &linkMessages;
    e.pdaRequests = &linkPdaRequests;
    e.checkinRequests = &linkCheckinRequests;
    e.cashierSocket = &linkCashierSocket;
    e.pdaSocket = [] {
        PdaSocket::Environment env;
        env.identity = &linkIdentity;
        env.hasNetwork = &linkHasNetwork;
        return env;
    };
    e.pdaPusher = [] {
        PdaPusher::Environment env;
        env.identity = &linkIdentity;
        env.masterDeviceCode = []() -> std::optional<QString> {
            const std::optional<LoginDeviceInfo> master = CommonFunc::getMasterDevice();
            return master ? std::optional(master->deviceCode) : std::nullopt;
        };
        env.hasNetwork = &linkHasNetwork;
        env.observeLifecycle = &linkObserveLifecycle;
        return env;
    };
    e.cashierPusher = [] {
        CashierPusher::Environment env;
        env.ownDeviceCode = []() -> std::optional<QString> {
            const std::optional<LoginDeviceInfo> device = CommonFunc::getLoginDevice();
            return device ? std::optional(device->deviceCode) : std::nullopt;
        };
        env.shopId = [] { return CommonFunc::getShopId(); };
        env.hasNetwork = &linkHasNetwork;
        env.findShopDevice = &linkShopDevice;
        env.toast = [](const QString& text) { ViewUtils::showToastSuccess(text); };
        return env;
    };
    e.shopEvents = [] {
        ShopEventPusher::Environment env;
        env.shopId = [] { return CommonFunc::getShopId(); };
        env.loginDeviceCode = []() -> std::optional<QString> {
            const std::optional<LoginDeviceInfo> device = CommonFunc::getLoginDevice();
            return device ? std::optional(device->deviceCode) : std::nullopt;
        };
        env.isForeground = [] {
            auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
            return app && app->applicationState() == Qt::ApplicationActive;
        };
        env.stockReset = [](std::int64_t productId, double quantity) {
            if (auto stock = ServiceLocator::instance().getOrNull<ProductStockService>())
                stock->singleReset(productId, quantity);
        };
        env.handleOrderProcessed = [](Json order) { return linkStoreServerOrder(std::move(order)); };
        env.publishIssuance = [](const PrepaidCardIssuanceDto& issuance) {
            PrepaidCardIssuancePushBroker::instance().publish(issuance);
        };
        return env;
    };
    e.assistant = [] {
        AssistantPusher::Environment env;
        env.hasNetwork = &linkHasNetwork;
        env.shopId = [] { return CommonFunc::getShopId(); };
        env.accountId = [] { return CommonFunc::getAccountId(); };
        return env;
    };
    e.connection = [] {
        ConnectionInitializationService::Environment env;
        env.loginDevice = [] { return CommonFunc::getLoginDevice(); };
        env.masterDevice = &linkMasterDevice;
        env.usePusher = [] { return CommonFunc::isClientDeviceUsePusher(); };
        return env;
    };
    return e;
}

// Sign-out stops every link through the container's objects.
class ContainerDeviceLinks : public DeviceLinkControl {
public:
    QCoro::Task<void> disconnectShopEvents() override {
        co_await ServiceLocator::instance().get<ShopEventPusher>()->disconnect();
    }
    QCoro::Task<void> disconnectCashierPusher() override {
        co_await ServiceLocator::instance().get<CashierPusher>()->disconnect();
    }
    QCoro::Task<void> stopCashierServer() override {
        ServiceLocator::instance().get<CashierSocket>()->stopServer();
        co_return;
    }
    QCoro::Task<void> disconnectPdaPusher(bool userInitiated) override {
        co_await ServiceLocator::instance().get<PdaPusher>()->disconnect(userInitiated);
    }
    void disconnectPdaSocket() override { ServiceLocator::instance().get<PdaSocket>()->disconnect(); }
};

// The checkout's way to the counter computer on a handheld.
class MessageHandlerCashierLink : public CashierLink {
public:
    QCoro::Task<CashierReply> sendMessageToCashier(Json message) override {
        CashierReply reply;
        auto handler = linkService<MessageHandler>();
        if (!handler) {
            reply.status = CashierReply::Status::notConnected;
            co_return reply;
        }
        const MessageResponse response = co_await handler->sendMessageToCashier(DataFromPDA::fromJson(message));
        switch (response.status) {
        case SocketStatus::success: reply.status = CashierReply::Status::success; break;
        case SocketStatus::notConnected: reply.status = CashierReply::Status::notConnected; break;
        case SocketStatus::timeout: reply.status = CashierReply::Status::timeout; break;
        default: reply.status = CashierReply::Status::fail; break;
        }
        reply.order = response.order;
        reply.message = response.message;
        co_return reply;
    }
};

std::vector<int> linkPrintKinds(const std::vector<TypePrint>& kinds) {
    std::vector<int> ids;
    for (TypePrint kind : kinds) ids.push_back(int(enumId(kind)));
    return ids;
}

// The order screens' request in the device link's terms, and the answer back.
QCoro::Task<OrderingCashierAnswer> linkOrderingSend(OrderingCashierRequest request) {
    OrderingCashierAnswer answer;
    auto handler = linkService<MessageHandler>();
    if (!handler) {
        answer.status = OrderingCashierStatus::notConnected;
        co_return answer;
    }
    DataFromPDA data;
    switch (request.action) {
    case OrderingCashierAction::updateOrder:
        data = DataFromPDA::updateOrder(request.order.value_or(Order{}), linkPrintKinds(request.typePrints),
                                        request.printKitchenItemIds, request.printOption);
        break;
    case OrderingCashierAction::rePrint:
        data = DataFromPDA::rePrint(request.orderId, request.order, linkPrintKinds(request.typePrints));
        data.printKitchenItemIds = request.printKitchenItemIds;
        break;
    case OrderingCashierAction::cancelOrder:
        data = DataFromPDA::cancelOrder(request.order.value_or(Order{}), request.printCancelBill);
        break;
    case OrderingCashierAction::updateTimesPrint:
        data.orderId = request.orderId;
        data.order = request.order;
        data.action = OrderActionType::updateTimesPrint;
        data.orderDeviceId = DataFromPDA::buildOrderDeviceId();
        data.printedKitchenItemIds = request.printedKitchenItemIds;
        data.shouldUpdatePrintBill = request.shouldUpdatePrintBill;
        break;
    }
    if (request.selectedTemplateIds) {
        std::map<std::int64_t, std::int64_t> templates;
        for (const auto& [kind, id] : *request.selectedTemplateIds) templates[kind] = id;
        data.selectedTemplateIds = templates;
    }
    const MessageResponse response = co_await handler->sendMessageToCashier(std::move(data));
    switch (response.status) {
    case SocketStatus::success: answer.status = OrderingCashierStatus::success; break;
    case SocketStatus::notConnected: answer.status = OrderingCashierStatus::notConnected; break;
    case SocketStatus::timeout: answer.status = OrderingCashierStatus::timeout; break;
    default: answer.status = OrderingCashierStatus::error; break;
    }
    answer.order = response.order;
    answer.message = response.message.value_or(QString());
    co_return answer;
}

}  // namespace

void DeviceLinkBinding::install() {
    const DeviceLinkEnvironments environments = linkEnvironments();
    SocketManagerConfig::instance().init(
        {POSDeviceType::pdaPos, POSDeviceType::pda, POSDeviceType::posOrder, POSDeviceType::kds}, &environments);
    ServiceLocator& locator = ServiceLocator::instance();
    locator.registerLazySingletonIfNot<DeviceLinkControl>([] { return std::make_shared<ContainerDeviceLinks>(); });
    locator.registerLazySingletonIfNot<CashierLink>([] { return std::make_shared<MessageHandlerCashierLink>(); });
    locator.registerLazySingletonIfNot<OrderingCashierPort>(
        [] { return std::make_shared<OrderingCashierPort>(OrderingCashierPort{&linkOrderingSend}); });
    SocketManagerRoutes::setDiagnosticsOpener([](QWidget* context, std::optional<QString> address) {
        runGuarded(NetworkAnalyticsPage::navigate(context, std::move(address)), "device link: diagnostics");
    });
    // Order lines made on a handheld carry this device's code.
    setOrderDeviceIdSource([] {
        const std::optional<LoginDeviceInfo> device = CommonFunc::getLoginDevice();
        return device ? device->deviceCode : QString();
    });
}

void DeviceLinkBinding::bindHomeLinks(FnbHomeStart::Links& links) {
    if (!ServiceLocator::instance().isRegistered<ConnectionInitializationService>()) return;
    links.connectShopEvents = [] {
        runGuarded(ServiceLocator::instance().get<ShopEventPusher>()->initialize(), "device link: shop events");
    };
    links.startCashierServer = [] {
        const std::optional<Device> device = linkLoginDevice();
        std::optional<std::uint16_t> port;
        if (device && device->port && *device->port > 0 && *device->port <= 65535) port = std::uint16_t(*device->port);
        ServiceLocator::instance().get<CashierSocket>()->startServer(port);
    };
    links.isCashierPusherConnected = [] { return ServiceLocator::instance().get<CashierPusher>()->isConnected(); };
    links.initCashierPusher = [] {
        runGuarded(ServiceLocator::instance().get<CashierPusher>()->initialize(), "device link: cashier channel");
    };
    links.isClientConnected = [] {
        return ServiceLocator::instance().get<ConnectionInitializationService>()->isConnected();
    };
    links.connectClient = []() -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<ConnectionInitializationService>()->initializeConnection(
            std::chrono::seconds(5));
    };
}
