#include "staff/staff_sources.h"

#include "common/di/service_locator.h"
#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/staff/staff_collaborator_partner_repository.h"
#include "data/staff/staff_repository.h"

void registerStaffSources(ServiceLocator& locator) {
    locator.registerLazySingleton<StaffRemote>(
        []() -> std::shared_ptr<StaffRemote> { return std::make_shared<StaffRemoteImpl>(); });
    locator.registerLazySingleton<StaffLocal>([]() -> std::shared_ptr<StaffLocal> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<StaffLocalImpl>(services.get<AppDatabase>(),
                                                services.get<SecretStore>());
    });
    locator.registerLazySingleton<StaffRepository>([]() -> std::shared_ptr<StaffRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<StaffRepositoryImpl>(services.get<StaffRemote>(),
                                                     services.get<StaffLocal>());
    });
    locator.registerLazySingleton<StaffCollaboratorPartnerRemote>(
        []() -> std::shared_ptr<StaffCollaboratorPartnerRemote> {
            return std::make_shared<StaffCollaboratorPartnerRemoteImpl>();
        });
    locator.registerLazySingleton<StaffCollaboratorPartnerLocal>(
        []() -> std::shared_ptr<StaffCollaboratorPartnerLocal> {
            return std::make_shared<StaffCollaboratorPartnerLocalImpl>(
                ServiceLocator::instance().get<AppDatabase>());
        });
    locator.registerLazySingleton<StaffCollaboratorPartnerRepository>(
        []() -> std::shared_ptr<StaffCollaboratorPartnerRepository> {
            ServiceLocator& services = ServiceLocator::instance();
            return std::make_shared<StaffCollaboratorPartnerRepositoryImpl>(
                services.get<StaffCollaboratorPartnerRemote>(),
                services.get<StaffCollaboratorPartnerLocal>());
        });
}

void unregisterStaffSources(ServiceLocator& locator) {
    locator.unregister<StaffCollaboratorPartnerRepository>();
    locator.unregister<StaffCollaboratorPartnerLocal>();
    locator.unregister<StaffCollaboratorPartnerRemote>();
    locator.unregister<StaffRepository>();
    locator.unregister<StaffLocal>();
    locator.unregister<StaffRemote>();
}
