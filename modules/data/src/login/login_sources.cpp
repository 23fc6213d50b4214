#include "login/login_sources.h"

#include "common/di/service_locator.h"
#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/login/login_local.h"
#include "data/login/login_remote.h"
#include "data/login/login_repository.h"

void registerLoginSources(ServiceLocator& locator) {
    locator.registerLazySingleton<LoginLocal>([]() -> std::shared_ptr<LoginLocal> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<LoginLocalImpl>(services.get<AppDatabase>(),
                                                services.get<SecretStore>());
    });
    locator.registerLazySingleton<LoginRemote>(
        []() -> std::shared_ptr<LoginRemote> { return std::make_shared<LoginRemoteImpl>(); });
    locator.registerLazySingleton<LoginRepository>([]() -> std::shared_ptr<LoginRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<LoginRepositoryImpl>(services.get<LoginRemote>(),
                                                     services.get<LoginLocal>());
    });
}

void unregisterLoginSources(ServiceLocator& locator) {
    locator.unregister<LoginRepository>();
    locator.unregister<LoginRemote>();
    locator.unregister<LoginLocal>();
}
