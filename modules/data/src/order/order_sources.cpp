#include "order/order_sources.h"

#include "common/di/service_locator.h"
#include "data/app_database.h"
#include "data/order/order_local.h"
#include "data/order/order_repository.h"

void registerOrderSources(ServiceLocator& locator) {
    locator.registerLazySingleton<OrderRemote>(
        []() -> std::shared_ptr<OrderRemote> { return std::make_shared<OrderRemoteImpl>(); });
    locator.registerLazySingleton<OrderLocal>([]() -> std::shared_ptr<OrderLocal> {
        return std::make_shared<OrderLocalImpl>(ServiceLocator::instance().get<AppDatabase>());
    });
    locator.registerLazySingleton<OrderRepository>([]() -> std::shared_ptr<OrderRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<OrderRepositoryImpl>(services.get<OrderRemote>(),
                                                     services.get<OrderLocal>());
    });
}

void unregisterOrderSources(ServiceLocator& locator) {
    locator.unregister<OrderRepository>();
    locator.unregister<OrderLocal>();
    locator.unregister<OrderRemote>();
}
