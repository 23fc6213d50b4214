#include "catalogue/catalogue_sources.h"

#include "common/di/service_locator.h"
#include "data/app_database.h"
#include "data/catalogue/catalogue_list_repository.h"
#include "data/catalogue/product_local.h"
#include "data/catalogue/product_remote.h"
#include "data/catalogue/product_repository.h"

void registerCatalogueSources(ServiceLocator& locator) {
    locator.registerLazySingleton<ProductRemote>(
        []() -> std::shared_ptr<ProductRemote> { return std::make_shared<ProductRemoteImpl>(); });
    locator.registerLazySingleton<ProductLocal>([]() -> std::shared_ptr<ProductLocal> {
        return std::make_shared<ProductLocalImpl>(ServiceLocator::instance().get<AppDatabase>());
    });
    locator.registerLazySingleton<ProductRepository>([]() -> std::shared_ptr<ProductRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<ProductRepositoryImpl>(services.get<ProductRemote>(),
                                                       services.get<ProductLocal>());
    });
    locator.registerLazySingleton<CatalogueListRemote>([]() -> std::shared_ptr<CatalogueListRemote> {
        return std::make_shared<CatalogueListRemoteImpl>();
    });
    locator.registerLazySingleton<CatalogueListLocal>([]() -> std::shared_ptr<CatalogueListLocal> {
        return std::make_shared<CatalogueListLocalImpl>(ServiceLocator::instance().get<AppDatabase>());
    });
    locator.registerLazySingleton<CatalogueListRepository>(
        []() -> std::shared_ptr<CatalogueListRepository> {
            ServiceLocator& services = ServiceLocator::instance();
            return std::make_shared<CatalogueListRepositoryImpl>(services.get<CatalogueListRemote>(),
                                                                 services.get<CatalogueListLocal>());
        });
}

void unregisterCatalogueSources(ServiceLocator& locator) {
    locator.unregister<CatalogueListRepository>();
    locator.unregister<CatalogueListLocal>();
    locator.unregister<CatalogueListRemote>();
    locator.unregister<ProductRepository>();
    locator.unregister<ProductLocal>();
    locator.unregister<ProductRemote>();
}
