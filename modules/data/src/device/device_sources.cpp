#include "device/device_sources.h"

#include "common/di/service_locator.h"
#include "data/app_database.h"
#include "data/device/shop_device_repository.h"

void registerDeviceSources(ServiceLocator& locator) {
    locator.registerLazySingleton<ShopDeviceRemote>(
        []() -> std::shared_ptr<ShopDeviceRemote> { return std::make_shared<ShopDeviceRemoteImpl>(); });
    locator.registerLazySingleton<ShopDeviceLocal>([]() -> std::shared_ptr<ShopDeviceLocal> {
        return std::make_shared<ShopDeviceLocalImpl>(ServiceLocator::instance().get<AppDatabase>());
    });
    locator.registerLazySingleton<ShopDeviceRepository>(
        []() -> std::shared_ptr<ShopDeviceRepository> {
            ServiceLocator& services = ServiceLocator::instance();
            return std::make_shared<ShopDeviceRepositoryImpl>(services.get<ShopDeviceRemote>(),
                                                              services.get<ShopDeviceLocal>());
        });
}

void unregisterDeviceSources(ServiceLocator& locator) {
    locator.unregister<ShopDeviceRepository>();
    locator.unregister<ShopDeviceLocal>();
    locator.unregister<ShopDeviceRemote>();
}
