#include "promotion/promotion_sources.h"

#include "common/di/service_locator.h"
#include "data/app_database.h"
#include "data/promotion/promotion_mapper.h"
#include "data/promotion/promotion_repository.h"

void registerPromotionSources(ServiceLocator& locator) {
    locator.registerLazySingleton<PromotionRemote>(
        []() -> std::shared_ptr<PromotionRemote> { return std::make_shared<PromotionRemoteImpl>(); });
    locator.registerLazySingleton<PromotionLocal>([]() -> std::shared_ptr<PromotionLocal> {
        return std::make_shared<PromotionLocalImpl>(ServiceLocator::instance().get<AppDatabase>());
    });
    locator.registerLazySingleton<PromotionRepository>([]() -> std::shared_ptr<PromotionRepository> {
        ServiceLocator& services = ServiceLocator::instance();
        return std::make_shared<PromotionRepositoryImpl>(services.get<PromotionRemote>(),
                                                         services.get<PromotionLocal>());
    });
    locator.registerLazySingleton<PromotionMapper>(
        []() -> std::shared_ptr<PromotionMapper> { return std::make_shared<PromotionMapper>(); });
    locator.registerLazySingleton<PromotionDetailMapper>([]() -> std::shared_ptr<PromotionDetailMapper> {
        return std::make_shared<PromotionDetailMapper>();
    });
}

void unregisterPromotionSources(ServiceLocator& locator) {
    locator.unregister<PromotionDetailMapper>();
    locator.unregister<PromotionMapper>();
    locator.unregister<PromotionRepository>();
    locator.unregister<PromotionLocal>();
    locator.unregister<PromotionRemote>();
}
