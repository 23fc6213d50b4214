#include "table/table_sources.h"

#include "common/di/service_locator.h"
#include "data/app_database.h"
#include "data/table/area_repository.h"
#include "data/table/table_repository.h"

void registerTableSources(ServiceLocator& locator) {
    locator.registerLazySingleton<AreaRemote>(
        []() -> std::shared_ptr<AreaRemote> { return std::make_shared<AreaRemoteImpl>(); });
    locator.registerLazySingleton<AreaLocal>([]() -> std::shared_ptr<AreaLocal> {
        return std::make_shared<AreaLocalImpl>(ServiceLocator::instance().get<AppDatabase>());
    });
    locator.registerLazySingleton<AreaRepository>([]() -> std::shared_ptr<AreaRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<AreaRepositoryImpl>(services.get<AreaRemote>(),
                                                    services.get<AreaLocal>());
    });
    locator.registerLazySingleton<TableRemote>(
        []() -> std::shared_ptr<TableRemote> { return std::make_shared<TableRemoteImpl>(); });
    locator.registerLazySingleton<TableLocal>([]() -> std::shared_ptr<TableLocal> {
        return std::make_shared<TableLocalImpl>(ServiceLocator::instance().get<AppDatabase>());
    });
    locator.registerLazySingleton<TableRepository>([]() -> std::shared_ptr<TableRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<TableRepositoryImpl>(services.get<TableRemote>(),
                                                     services.get<TableLocal>());
    });
}

void unregisterTableSources(ServiceLocator& locator) {
    locator.unregister<TableRepository>();
    locator.unregister<TableLocal>();
    locator.unregister<TableRemote>();
    locator.unregister<AreaRepository>();
    locator.unregister<AreaLocal>();
    locator.unregister<AreaRemote>();
}
