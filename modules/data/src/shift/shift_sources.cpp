#include "shift/shift_sources.h"

#include "common/di/service_locator.h"
#include "data/app_database.h"
#include "data/shift/shift_repository.h"

void registerShiftSources(ServiceLocator& locator) {
    locator.registerLazySingleton<ShiftRemote>(
        []() -> std::shared_ptr<ShiftRemote> { return std::make_shared<ShiftRemoteImpl>(); });
    locator.registerLazySingleton<ShiftLocal>([]() -> std::shared_ptr<ShiftLocal> {
        return std::make_shared<ShiftLocalImpl>(ServiceLocator::instance().get<AppDatabase>());
    });
    locator.registerLazySingleton<ShiftRepository>([]() -> std::shared_ptr<ShiftRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<ShiftRepositoryImpl>(services.get<ShiftRemote>(),
                                                     services.get<ShiftLocal>());
    });
}

void unregisterShiftSources(ServiceLocator& locator) {
    locator.unregister<ShiftRepository>();
    locator.unregister<ShiftLocal>();
    locator.unregister<ShiftRemote>();
}
