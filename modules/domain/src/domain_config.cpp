#include "domain/domain_config.h"

#include "common/di/service_locator.h"
#include "data/setting/setting_repository.h"
#include "domain/setting_use_case.h"
#include "data/shop_branch/shop_branch_repository.h"
#include "domain/shop_branch_use_case.h"
// Sign-in data
#include "common/session/common_func.h"
#include "data/login/login_repository.h"
#include "domain/login_use_case.h"
// Areas and tables.
#include "data/table/area_repository.h"
#include "data/table/table_repository.h"
#include "domain/area_use_case.h"
#include "domain/table_use_case.h"
// Orders, order statuses and order codes.
#include "data/order/order_repository.h"
#include "domain/order_engine/order_code_pool.h"
#include "domain/order_use_case.h"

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
    locator.registerLazySingletonIfNot<ShopBranchUseCase>([]() -> std::shared_ptr<ShopBranchUseCase> {
        return std::make_shared<ShopBranchUseCase>(
            ServiceLocator::instance().get<ShopBranchRepository>());
    });
    // Sign-in data: the use case, and at every sign-out the stored user's token is dropped.
    locator.registerLazySingletonIfNot<LoginUseCase>([]() -> std::shared_ptr<LoginUseCase> {
        LoginUseCase::Hooks hooks;
        hooks.orderCodePool = ServiceLocator::instance().getOrNull<OrderCodePool>();
        return std::make_shared<LoginUseCase>(ServiceLocator::instance().get<LoginRepository>(),
                                              std::move(hooks));
    });
    CommonFunc::addLogoutAction(
        [] {
            if (auto login = ServiceLocator::instance().getOrNull<LoginUseCase>()) {
                login->forgetStoredToken();
            }
        },
        QStringLiteral("forgetStoredUserToken"));
    // Areas and tables.
    locator.registerLazySingletonIfNot<AreaUseCase>([]() -> std::shared_ptr<AreaUseCase> {
        return std::make_shared<AreaUseCase>(ServiceLocator::instance().get<AreaRepository>());
    });
    locator.registerLazySingletonIfNot<TableUseCase>([]() -> std::shared_ptr<TableUseCase> {
        return std::make_shared<TableUseCase>(ServiceLocator::instance().get<TableRepository>());
    });
    // Orders, order statuses and order codes: one pool behind the save, the sign-in, the
    // sign-out and the migration.
    locator.registerLazySingletonIfNot<OrderUseCase>([]() -> std::shared_ptr<OrderUseCase> {
        return std::make_shared<OrderUseCase>(ServiceLocator::instance().get<OrderRepository>());
    });
    locator.registerLazySingletonIfNot<OrderCodePool>(
        []() -> std::shared_ptr<OrderCodePool> { return std::make_shared<OrderCodePool>(); });
    locator.registerLazySingletonIfNot<OrderCodeSource>([]() -> std::shared_ptr<OrderCodeSource> {
        return ServiceLocator::instance().get<OrderCodePool>();
    });
    locator.registerLazySingletonIfNot<OrderCodeSync>([]() -> std::shared_ptr<OrderCodeSync> {
        return ServiceLocator::instance().get<OrderCodePool>();
    });
    for (const Registration& registration : domainRegistrations()) registration(locator);
}

void DomainConfig::reset() {
    domainRegistrations().clear();
}
