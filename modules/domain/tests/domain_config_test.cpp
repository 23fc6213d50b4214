#include "domain/domain_config.h"
#include "common/di/service_locator.h"

#include <gmock/gmock.h>

namespace {

struct SampleRepository {
    int made = 0;
};
struct SampleUseCase {
    std::shared_ptr<SampleRepository> repository;
};

TEST(DomainConfig, RunsTheUseCaseRegistrationsInOrderAsLazySingletons) {
    DomainConfig::reset();
    ServiceLocator& locator = ServiceLocator::instance();
    locator.unregister<SampleRepository>();
    locator.unregister<SampleUseCase>();
    int repositoriesMade = 0;
    std::vector<int> order;
    DomainConfig::addRegistration([&](ServiceLocator& l) {
        order.push_back(1);
        l.registerLazySingleton<SampleRepository>([&] {
            ++repositoriesMade;
            return std::make_shared<SampleRepository>();
        });
    });
    DomainConfig::addRegistration([&](ServiceLocator& l) {
        order.push_back(2);
        l.registerLazySingleton<SampleUseCase>([&l] {
            return std::make_shared<SampleUseCase>(SampleUseCase{l.get<SampleRepository>()});
        });
    });
    DomainConfig::init();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Nothing is made until asked for; then once.
    EXPECT_EQ(repositoriesMade, 0);
    EXPECT_EQ(locator.get<SampleUseCase>(), locator.get<SampleUseCase>());
    EXPECT_EQ(repositoriesMade, 1);
    locator.unregister<SampleRepository>();
    locator.unregister<SampleUseCase>();
    DomainConfig::reset();
}

}  // namespace
