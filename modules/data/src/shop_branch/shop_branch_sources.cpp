#include "shop_branch/shop_branch_sources.h"

#include "common/di/service_locator.h"
#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/shop_branch/shop_branch_local.h"
#include "data/shop_branch/shop_branch_remote.h"
#include "data/shop_branch/shop_branch_repository.h"

void registerShopBranchSources(ServiceLocator& locator) {
    locator.registerLazySingleton<ShopBranchLocal>([]() -> std::shared_ptr<ShopBranchLocal> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<ShopBranchLocalImpl>(services.get<AppDatabase>(),
                                                     services.get<SecretStore>());
    });
    locator.registerLazySingleton<ShopBranchRemote>(
        []() -> std::shared_ptr<ShopBranchRemote> { return std::make_shared<ShopBranchRemoteImpl>(); });
    locator.registerLazySingleton<ShopBranchRepository>([]() -> std::shared_ptr<ShopBranchRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<ShopBranchRepositoryImpl>(services.get<ShopBranchRemote>(),
                                                          services.get<ShopBranchLocal>());
    });
}

void unregisterShopBranchSources(ServiceLocator& locator) {
    locator.unregister<ShopBranchRepository>();
    locator.unregister<ShopBranchRemote>();
    locator.unregister<ShopBranchLocal>();
}
