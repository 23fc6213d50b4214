#include "system/system_sources.h"

#include "common/di/service_locator.h"
#include "data/app_database.h"
#include "data/system/system_repository.h"

void registerSystemSources(ServiceLocator& locator) {
    locator.registerLazySingleton<SystemRemoteImpl>(
        []() -> std::shared_ptr<SystemRemoteImpl> { return std::make_shared<SystemRemoteImpl>(); });
    locator.registerLazySingleton<SystemLocalImpl>([]() -> std::shared_ptr<SystemLocalImpl> {
        return std::make_shared<SystemLocalImpl>(ServiceLocator::instance().get<AppDatabase>());
    });
    locator.registerLazySingleton<SystemRepositoryImpl>(
        []() -> std::shared_ptr<SystemRepositoryImpl> {
            ServiceLocator& services = ServiceLocator::instance();
            return std::make_shared<SystemRepositoryImpl>(services.get<SystemRemoteImpl>(),
                                                          services.get<SystemLocalImpl>());
        });
}

void unregisterSystemSources(ServiceLocator& locator) {
    locator.unregister<SystemRepositoryImpl>();
    locator.unregister<SystemLocalImpl>();
    locator.unregister<SystemRemoteImpl>();
}
