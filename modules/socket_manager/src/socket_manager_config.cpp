#include "socket_manager/socket_manager_config.h"

#include <algorithm>

#include "common/di/service_locator.h"
#include "socket_manager/device_link_environments.h"
#include "socket_manager/health_check_service.h"

namespace {

template <class E>
E socketConfigEnvironment(const std::function<E()>& make) {
    return make ? make() : E{};
}

template <class T>
void socketConfigLazy(ServiceLocator& locator, ServiceLocator::Factory<T> factory) {
    locator.registerLazySingletonIfNot<T>(std::move(factory));
}

template <class T>
void socketConfigFactory(ServiceLocator& locator, ServiceLocator::Factory<T> factory) {
    if (!locator.isRegistered<T>()) locator.registerFactory<T>(std::move(factory));
}

void socketConfigRegister(const DeviceLinkEnvironments& e) {
    ServiceLocator& locator = ServiceLocator::instance();
    socketConfigFactory<HealthCheckService>(locator, [] { return std::make_shared<HealthCheckService>(); });
    socketConfigFactory<PusherClientManager>(locator, [make = e.pusherManager] {
        return std::make_shared<PusherClientManager>(make ? make() : PusherClientManager::Environment::standard());
    });
    socketConfigFactory<ReconnectionCoordinator>(locator, [] { return std::make_shared<ReconnectionCoordinator>(); });
    socketConfigLazy<PdaRequestHandler>(locator, [make = e.pdaRequests] {
        return std::make_shared<PdaRequestHandler>(socketConfigEnvironment(make));
    });
    socketConfigLazy<MessageHandler>(locator, [make = e.messages] {
        return std::make_shared<MessageHandler>(socketConfigEnvironment(make));
    });
    socketConfigLazy<CheckinRequestHandler>(locator, [make = e.checkinRequests] {
        return std::make_shared<CheckinRequestHandler>(socketConfigEnvironment(make));
    });
    socketConfigLazy<PdaSocket>(locator, [make = e.pdaSocket] {
        PdaSocket::Environment env = socketConfigEnvironment(make);
        env.messageHandler = ServiceLocator::instance().get<MessageHandler>().get();
        return std::make_shared<PdaSocket>(std::move(env));
    });
    socketConfigLazy<ShopEventPusher>(locator, [make = e.shopEvents] {
        return std::make_shared<ShopEventPusher>(ServiceLocator::instance().get<PusherClientManager>(),
                                                 socketConfigEnvironment(make));
    });
    socketConfigLazy<CashierPusher>(locator, [make = e.cashierPusher] {
        CashierPusher::Environment env = socketConfigEnvironment(make);
        env.messageHandler = ServiceLocator::instance().get<MessageHandler>().get();
        return std::make_shared<CashierPusher>(ServiceLocator::instance().get<PusherClientManager>(), std::move(env));
    });
    socketConfigLazy<PdaPusher>(locator, [make = e.pdaPusher] {
        PdaPusher::Environment env = socketConfigEnvironment(make);
        env.messageHandler = ServiceLocator::instance().get<MessageHandler>().get();
        return std::make_shared<PdaPusher>(ServiceLocator::instance().get<PusherClientManager>(), std::move(env));
    });
    socketConfigLazy<CashierSocket>(locator, [make = e.cashierSocket] {
        CashierSocket::Environment env = socketConfigEnvironment(make);
        env.messageHandler = ServiceLocator::instance().get<MessageHandler>().get();
        return std::make_shared<CashierSocket>(std::move(env));
    });
    socketConfigLazy<AssistantPusher>(locator, [make = e.assistant] {
        return std::make_shared<AssistantPusher>(ServiceLocator::instance().get<PusherClientManager>(),
                                                 socketConfigEnvironment(make));
    });
    socketConfigLazy<ConnectionInitializationService>(locator, [make = e.connection] {
        return std::make_shared<ConnectionInitializationService>(ServiceLocator::instance().get<PdaPusher>(),
                                                                 ServiceLocator::instance().get<PdaSocket>(),
                                                                 socketConfigEnvironment(make));
    });
}

}  // namespace

SocketManagerConfig& SocketManagerConfig::instance() {
    static SocketManagerConfig config;
    return config;
}

void SocketManagerConfig::init(std::vector<POSDeviceType> allowed, const DeviceLinkEnvironments* environments) {
    allowed_ = std::move(allowed);
    if (environments) socketConfigRegister(*environments);
}

bool SocketManagerConfig::isDeviceTypeAllowed(POSDeviceType type) const {
    if (!allowed_ || allowed_->empty()) return true;
    return std::find(allowed_->begin(), allowed_->end(), type) != allowed_->end();
}
