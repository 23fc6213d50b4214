#include "printing/printing_sources.h"

#include "common/di/service_locator.h"
#include "data/app_database.h"
#include "data/printing/print_template_config_repository.h"

void registerPrintingSources(ServiceLocator& locator) {
    locator.registerLazySingleton<PrintTemplateConfigRemote>(
        []() -> std::shared_ptr<PrintTemplateConfigRemote> {
            return std::make_shared<PrintTemplateConfigRemoteImpl>();
        });
    locator.registerLazySingleton<PrintTemplateConfigLocal>(
        []() -> std::shared_ptr<PrintTemplateConfigLocal> {
            return std::make_shared<PrintTemplateConfigLocalImpl>(
                ServiceLocator::instance().get<AppDatabase>());
        });
    locator.registerLazySingleton<PrintTemplateConfigRepository>(
        []() -> std::shared_ptr<PrintTemplateConfigRepository> {
            ServiceLocator& services = ServiceLocator::instance();
            return std::make_shared<PrintTemplateConfigRepositoryImpl>(
                services.get<PrintTemplateConfigRemote>(), services.get<PrintTemplateConfigLocal>());
        });
}

void unregisterPrintingSources(ServiceLocator& locator) {
    locator.unregister<PrintTemplateConfigRepository>();
    locator.unregister<PrintTemplateConfigLocal>();
    locator.unregister<PrintTemplateConfigRemote>();
}
