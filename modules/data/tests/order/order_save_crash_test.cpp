#include "../test_child_run.h"

#include <QTemporaryDir>

#include <map>

#include "data/app_database.h"
#include "data/entities/catalogue/product_option_item.h"
#include "data/entities/order/order.h"
#include "data/order/order_local.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "order_fixture.h"

namespace {

// A child saves 200-line orders through the order store and is killed at a random moment, a
// hundred times over the same database. Every order whose save returned must be there whole,
// and no order or line may be left half-written.
TEST(OrderSaveCrashSafety, EverySavedOrderSurvivesAKillWithAllItsLinesAndOptions) {
    constexpr int kOrderKills = 100;
    constexpr int kLines = 200;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/app_database";
    QRandomGenerator random(20261217);
    std::vector<QString> acknowledged;
    for (int run = 0; run < kOrderKills; ++run) {
        const QString prefix = QStringLiteral("r%1-").arg(run);
        for (int n : runChildAndKill({QStringLiteral("order-saver"), folder, prefix}, random, 60)) {
            acknowledged.push_back(prefix + QString::number(n));
        }
    }
    ASSERT_GE(acknowledged.size(), static_cast<std::size_t>(kOrderKills));

    auto database = std::make_shared<AppDatabase>(
        store::Store::open(folder, store::getStoreModel()), [] { return true; });
    EXPECT_EQ(database->store().integrityCheck(), QStringLiteral("ok"));
    OrderLocalImpl local(database, [] { return nullptr; });
    for (const QString& localId : acknowledged) {
        ASSERT_TRUE(local.loadOrder(localId)) << localId.toStdString();
    }
    const std::vector<Order> stored = database->box<Order>().getAll();
    for (const Order& order : stored) {
        SCOPED_TRACE(order.localId.toStdString());
        ASSERT_EQ(order.orderItems.size(), static_cast<std::size_t>(kLines));
        for (int i = 0; i < kLines; ++i) {
            ASSERT_EQ(order.orderItems[i].orderProductLocalId,
                      order_fixture::lineId(order.localId, i));
            ASSERT_EQ(order.orderItems[i].options.size(), 1u);
        }
    }
    // Nothing stored outside a whole order: no stray lines or options of a cut save.
    EXPECT_EQ(database->box<OrderItem>().count(),
              static_cast<std::int64_t>(stored.size()) * kLines);
    EXPECT_EQ(database->box<ProductOptionItem>().count(),
              static_cast<std::int64_t>(stored.size()) * kLines);
}

}  // namespace
