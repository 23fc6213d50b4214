#include "setting/setting_sources.h"

#include "common/di/service_locator.h"
#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/setting/setting_local.h"
#include "data/setting/setting_remote.h"
#include "data/setting/setting_repository.h"

void registerSettingSources(ServiceLocator& locator) {
    locator.registerLazySingleton<SettingLocal>([]() -> std::shared_ptr<SettingLocal> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<SettingLocalImpl>(services.get<AppDatabase>(),
                                                  services.get<SecretStore>());
    });
    locator.registerLazySingleton<SettingRemote>(
        []() -> std::shared_ptr<SettingRemote> { return std::make_shared<SettingRemoteImpl>(); });
    locator.registerLazySingleton<SettingRepository>([]() -> std::shared_ptr<SettingRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<SettingRepositoryImpl>(services.get<SettingRemote>(),
                                                       services.get<SettingLocal>());
    });
}

void unregisterSettingSources(ServiceLocator& locator) {
    locator.unregister<SettingRepository>();
    locator.unregister<SettingRemote>();
    locator.unregister<SettingLocal>();
}
