#include "fund/fund_sources.h"

#include "common/di/service_locator.h"
#include "data/app_database.h"
#include "data/fund/asset_repository.h"

void registerFundSources(ServiceLocator& locator) {
    locator.registerLazySingleton<AssetRemote>(
        []() -> std::shared_ptr<AssetRemote> { return std::make_shared<AssetRemoteImpl>(); });
    locator.registerLazySingleton<AssetLocal>([]() -> std::shared_ptr<AssetLocal> {
        return std::make_shared<AssetLocalImpl>(ServiceLocator::instance().get<AppDatabase>());
    });
    locator.registerLazySingleton<AssetRepository>([]() -> std::shared_ptr<AssetRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<AssetRepositoryImpl>(services.get<AssetRemote>(),
                                                     services.get<AssetLocal>());
    });
}

void unregisterFundSources(ServiceLocator& locator) {
    locator.unregister<AssetRepository>();
    locator.unregister<AssetLocal>();
    locator.unregister<AssetRemote>();
}
