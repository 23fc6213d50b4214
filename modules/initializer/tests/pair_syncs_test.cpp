#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "initializer/pair_syncs.h"

namespace {

TEST(PairSyncsTest, ListFollowsThePlacesNotTheRegistrationOrder) {
    PairSyncRegistry::reset();
    EXPECT_TRUE(initPairSyncs()->empty());

    QStringList ran;
    auto bind = [&ran](QString name) {
        return [&ran, name]() -> SyncOperation {
            return [&ran, name]() -> QCoro::Task<void> {
                ran << name;
                co_return;
            };
        };
    };
    EXPECT_TRUE(
        PairSyncRegistry::registerOperation(PairSyncSlot::syncCurrencyUnits, bind("currency")));
    EXPECT_TRUE(
        PairSyncRegistry::registerOperation(PairSyncSlot::syncPendingOrders, bind("orders")));
    EXPECT_TRUE(PairSyncRegistry::registerOperation(PairSyncSlot::syncProducts, bind("products")));
    EXPECT_FALSE(PairSyncRegistry::registerOperation(PairSyncSlot::syncProducts, bind("again")));
    EXPECT_TRUE(PairSyncRegistry::registerOperation(PairSyncSlot::syncUnits, []() -> SyncOperation {
        throw std::runtime_error("UnitUseCase is not registered");
    }));

    const PairSyncs syncs = initPairSyncs();
    ASSERT_EQ(syncs->size(), 4u);
    std::vector<bool> failed;
    for (const SyncOperation& operation : *syncs) {
        failed.push_back(QCoro::waitFor([](SyncOperation op) -> QCoro::Task<bool> {
            try {
                co_await op();
            } catch (const std::runtime_error&) {
                co_return true;
            }
            co_return false;
        }(operation)));
    }
    // The unbound place fails when run instead of silently dropping its data.
    EXPECT_EQ(failed, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(ran, (QStringList{"orders", "products", "currency"}));
    PairSyncRegistry::reset();
}

TEST(PairSyncsTest, NamesTheThirtyFourPlaces) {
    EXPECT_EQ(PairSyncRegistry::operationName(PairSyncSlot::syncPendingOrders),
              "OrderSyncService.syncPendingOrders");
    EXPECT_EQ(PairSyncRegistry::operationName(PairSyncSlot::syncProductStock),
              "ProductStockService.syncData");
    EXPECT_EQ(PairSyncRegistry::operationName(PairSyncSlot::syncCurrencyUnits),
              "SettingUseCase.syncCurrencyUnits");
    EXPECT_EQ(int(PairSyncSlot::syncCurrencyUnits) + 1, kPairSyncSlotCount);
}

}  // namespace
