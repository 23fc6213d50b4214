#include <gtest/gtest.h>

#include "common/di/service_locator.h"

namespace {
struct Greeter {
    virtual ~Greeter() = default;
    virtual QString hello() const { return QStringLiteral("hello"); }
};
struct LoudGreeter : Greeter {
    QString hello() const override { return QStringLiteral("HELLO"); }
};
struct SelfNeeding {};
}  // namespace

TEST(ServiceLocator, LazySingletonIsMadeOnceAtFirstLookup) {
    ServiceLocator locator;
    int made = 0;
    locator.registerLazySingleton<Greeter>([&] {
        ++made;
        return std::make_shared<LoudGreeter>();
    });
    EXPECT_EQ(made, 0);
    auto a = locator.get<Greeter>();
    auto b = locator.get<Greeter>();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->hello(), "HELLO");
}

TEST(ServiceLocator, RefusesDoubleRegistrationAndKeepsTheFirst) {
    ServiceLocator locator;
    locator.registerSingleton<Greeter>(std::make_shared<LoudGreeter>());
    EXPECT_THROW(locator.registerSingleton<Greeter>(std::make_shared<Greeter>()), ServiceLocatorError);
    EXPECT_THROW(locator.registerLazySingleton<Greeter>([] { return std::make_shared<Greeter>(); }),
                 ServiceLocatorError);
    EXPECT_EQ(locator.get<Greeter>()->hello(), "HELLO");
    // Another instance name is another registration.
    locator.registerSingleton<Greeter>(std::make_shared<Greeter>(), QStringLiteral("quiet"));
    EXPECT_EQ(locator.get<Greeter>(QStringLiteral("quiet"))->hello(), "hello");
}

TEST(ServiceLocator, TolerantLookupsAndRegisterIfNot) {
    ServiceLocator locator;
    EXPECT_EQ(locator.getOrNull<Greeter>(), nullptr);
    EXPECT_FALSE(locator.isRegistered<Greeter>());
    EXPECT_THROW(locator.get<Greeter>(), ServiceLocatorError);

    bool secondRan = false;
    EXPECT_TRUE(locator.registerLazySingletonIfNot<Greeter>([] { return std::make_shared<LoudGreeter>(); }));
    EXPECT_FALSE(locator.registerLazySingletonIfNot<Greeter>([&] {
        secondRan = true;
        return std::make_shared<Greeter>();
    }));
    EXPECT_EQ(locator.getOrNull<Greeter>()->hello(), "HELLO");
    EXPECT_FALSE(secondRan);

    EXPECT_TRUE(locator.unregister<Greeter>());
    EXPECT_FALSE(locator.unregister<Greeter>());
    EXPECT_EQ(locator.getOrNull<Greeter>(), nullptr);
}

TEST(ServiceLocator, FactoriesMakeAnObjectPerLookup) {
    ServiceLocator locator;
    locator.registerFactory<Greeter>([] { return std::make_shared<Greeter>(); });
    EXPECT_NE(locator.get<Greeter>().get(), locator.get<Greeter>().get());
}

TEST(ServiceLocator, FailingOrCircularFactoriesAreRefusedNotCached) {
    ServiceLocator locator;
    int attempts = 0;
    locator.registerLazySingleton<Greeter>([&]() -> std::shared_ptr<Greeter> {
        if (++attempts == 1) throw std::runtime_error("not yet");
        return std::make_shared<Greeter>();
    });
    EXPECT_THROW(locator.get<Greeter>(), std::runtime_error);
    EXPECT_NE(locator.get<Greeter>(), nullptr);  // the next lookup tries again
    EXPECT_EQ(attempts, 2);

    locator.registerLazySingleton<SelfNeeding>([&] {
        locator.get<SelfNeeding>();
        return std::make_shared<SelfNeeding>();
    });
    EXPECT_THROW(locator.get<SelfNeeding>(), ServiceLocatorError);
}
