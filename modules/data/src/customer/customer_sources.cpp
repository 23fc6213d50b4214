#include "customer/customer_sources.h"

#include "common/di/service_locator.h"
#include "data/app_database.h"
#include "data/customer/customer_mapper.h"
#include "data/customer/customer_repository.h"

void registerCustomerSources(ServiceLocator& locator) {
    locator.registerLazySingleton<CustomerRemote>(
        []() -> std::shared_ptr<CustomerRemote> { return std::make_shared<CustomerRemoteImpl>(); });
    locator.registerLazySingleton<CustomerLocal>([]() -> std::shared_ptr<CustomerLocal> {
        return std::make_shared<CustomerLocalImpl>(ServiceLocator::instance().get<AppDatabase>());
    });
    locator.registerLazySingleton<CustomerRepository>([]() -> std::shared_ptr<CustomerRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<CustomerRepositoryImpl>(services.get<CustomerRemote>(),
                                                        services.get<CustomerLocal>());
    });
    locator.registerLazySingleton<CustomerAgencyRemote>([]() -> std::shared_ptr<CustomerAgencyRemote> {
        return std::make_shared<CustomerAgencyRemoteImpl>();
    });
    locator.registerLazySingleton<CustomerAgencyRepository>(
        []() -> std::shared_ptr<CustomerAgencyRepository> {
            return std::make_shared<CustomerAgencyRepositoryImpl>(
                ServiceLocator::instance().get<CustomerAgencyRemote>());
        });
    locator.registerLazySingleton<CustomerMapper>(
        []() -> std::shared_ptr<CustomerMapper> { return std::make_shared<CustomerMapper>(); });
    locator.registerLazySingleton<CustomerGroupMapper>(
        []() -> std::shared_ptr<CustomerGroupMapper> { return std::make_shared<CustomerGroupMapper>(); });
    locator.registerLazySingleton<TreatmentCardMapper>(
        []() -> std::shared_ptr<TreatmentCardMapper> { return std::make_shared<TreatmentCardMapper>(); });
}

void unregisterCustomerSources(ServiceLocator& locator) {
    locator.unregister<TreatmentCardMapper>();
    locator.unregister<CustomerGroupMapper>();
    locator.unregister<CustomerMapper>();
    locator.unregister<CustomerAgencyRepository>();
    locator.unregister<CustomerAgencyRemote>();
    locator.unregister<CustomerRepository>();
    locator.unregister<CustomerLocal>();
    locator.unregister<CustomerRemote>();
}
