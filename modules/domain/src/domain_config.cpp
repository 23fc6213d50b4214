#include "domain/domain_config.h"

#include "common/di/service_locator.h"
#include "data/setting/setting_repository.h"
#include "domain/setting_use_case.h"
// Areas and tables.
#include "data/table/area_repository.h"
#include "data/table/table_repository.h"
#include "domain/area_use_case.h"
#include "domain/table_use_case.h"

#include <vector>

namespace {
std::vector<DomainConfig::Registration>& domainRegistrations() {
    static std::vector<DomainConfig::Registration> registrations;
    return registrations;
}
}  // namespace

void DomainConfig::addRegistration(Registration registration) {
    domainRegistrations().push_back(std::move(registration));
}

void DomainConfig::init() {
    ServiceLocator& locator = ServiceLocator::instance();
    // The use cases of the data areas this module holds; a second start-up keeps the first.
    locator.registerLazySingletonIfNot<SettingUseCase>([]() -> std::shared_ptr<SettingUseCase> {
        return std::make_shared<SettingUseCase>(ServiceLocator::instance().get<SettingRepository>());
    });
    // Areas and tables.
    locator.registerLazySingletonIfNot<AreaUseCase>([]() -> std::shared_ptr<AreaUseCase> {
        return std::make_shared<AreaUseCase>(ServiceLocator::instance().get<AreaRepository>());
    });
    locator.registerLazySingletonIfNot<TableUseCase>([]() -> std::shared_ptr<TableUseCase> {
        return std::make_shared<TableUseCase>(ServiceLocator::instance().get<TableRepository>());
    });
    for (const Registration& registration : domainRegistrations()) registration(locator);
}

void DomainConfig::reset() {
    domainRegistrations().clear();
}
