#include <gtest/gtest.h>

#include <QLockFile>
#include <QTemporaryDir>

#include "common/di/service_locator.h"
#include "services/order_processing_queue.h"
#include "services/orders/order_fetch_service.h"
#include "services/push/push_channel_client.h"
#include "services/push/push_notification_service.h"
#include "services/stock/product_stock_service.h"
#include "services/save_order_helper.h"
#include "services/services_config.h"
#include "services/upload/order_sync_service.h"

namespace {

TEST(ServicesConfigTest, OnlyTheProcessHoldingTheDataFolderRegistersTheQueues) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ServiceLocator::instance().reset();
    {
        // Another program already runs the queues of this folder.
        QLockFile other(dir.path() + QStringLiteral("/order_services.lock"));
        ASSERT_TRUE(other.tryLock(0));
        EXPECT_FALSE(ServicesConfig::init(dir.path()));
        EXPECT_FALSE(ServiceLocator::instance().isRegistered<OrderProcessingService>());
        EXPECT_FALSE(ServiceLocator::instance().isRegistered<OrderSyncService>());
        EXPECT_FALSE(ServiceLocator::instance().isRegistered<SaveOrderHelper>());
        EXPECT_FALSE(ServiceLocator::instance().isRegistered<PushNotificationService>());
    }
    EXPECT_TRUE(ServicesConfig::init(dir.path()));
    EXPECT_TRUE(ServiceLocator::instance().isRegistered<OrderProcessingService>());
    EXPECT_TRUE(ServiceLocator::instance().isRegistered<OrderSyncService>());
    // Pages that save outside the order screens (the reprint of failed kitchen tickets) find
    // the saver in the container.
    EXPECT_TRUE(ServiceLocator::instance().isRegistered<SaveOrderHelper>());
    // The push handling, its channel, the live stock and the open-order fetch share the owner.
    EXPECT_TRUE(ServiceLocator::instance().isRegistered<PushNotificationService>());
    EXPECT_TRUE(ServiceLocator::instance().isRegistered<PushChannelClient>());
    EXPECT_TRUE(ServiceLocator::instance().isRegistered<ProductStockService>());
    EXPECT_TRUE(ServiceLocator::instance().isRegistered<OrderFetchService>());
    QLockFile late(dir.path() + QStringLiteral("/order_services.lock"));
    EXPECT_FALSE(late.tryLock(0));  // held for the rest of the run
    ServicesConfig::reset();
    ServiceLocator::instance().reset();
}

}  // namespace
