#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/clock.h"
#include "data/app_database.h"
#include "data/entities/order/external_order_notification.h"
#include "data/entities/order/order.h"
#include "data/kitchen_print/kitchen_print_error_local.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "domain/kitchen_print_error_use_case.h"

namespace {

class KitchenPrintErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path(), store::getStoreModel());
        database_ = std::make_shared<AppDatabase>(store_);
        queue_ = std::make_unique<KitchenPrintErrorUseCase>(
            std::make_shared<KitchenPrintErrorLocalImpl>(database_));
        log_ = std::make_unique<KitchenPrintErrorLogUseCase>(
            std::make_shared<KitchenPrintErrorLogLocalImpl>(database_));
    }
    QStringList waiting(const QString& orderId) {
        const auto record = queue_->getKitchenPrintError(orderId);
        return record ? record->itemIds : QStringList{QStringLiteral("<none>")};
    }

    ManualClock clock_{QDateTime(QDate(2026, 12, 17), QTime(9, 0))};
    ScopedClockOverride useClock_{clock_};
    QTemporaryDir dir_;
    std::shared_ptr<store::Store> store_;
    std::shared_ptr<AppDatabase> database_;
    std::unique_ptr<KitchenPrintErrorUseCase> queue_;
    std::unique_ptr<KitchenPrintErrorLogUseCase> log_;
};

TEST_F(KitchenPrintErrorTest, TheQueueKeepsEachWaitingLineOnceUntilItPrints) {
    const QString order = QStringLiteral("O1");
    queue_->handlePrintSuccess(order, {QStringLiteral("a")});
    EXPECT_EQ(waiting(order), QStringList{QStringLiteral("<none>")});

    queue_->handlePrintFailure(order, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")});
    EXPECT_EQ(waiting(order), (QStringList{"a", "b", "a"}));
    queue_->handlePrintFailure(order, {QStringLiteral("c"), QStringLiteral("b")});
    EXPECT_EQ(waiting(order), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(database_->box<KitchenPrintError>().count(), 1);

    queue_->handlePrintSuccess(order, {QStringLiteral("x")});
    EXPECT_EQ(waiting(order), (QStringList{"a", "b", "c"}));
    queue_->handlePrintSuccess(order, {QStringLiteral("b")});
    EXPECT_EQ(waiting(order), (QStringList{"a", "c"}));
    queue_->handlePrintSuccess(order, {QStringLiteral("a"), QStringLiteral("c")});
    EXPECT_EQ(waiting(order), QStringList{QStringLiteral("<none>")});

    queue_->updateItemIds(order, {});
    EXPECT_EQ(database_->box<KitchenPrintError>().count(), 0);
}

TEST_F(KitchenPrintErrorTest, TheLogShowsTwoDaysAndCountsUnreadFromTheStart) {
    std::vector<std::vector<KitchenPrintErrorLog>> lists;
    std::vector<std::int64_t> counts;

    clock_.setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    log_->createKitchenPrintError(QStringLiteral("Lan"), 1, QStringLiteral("HD1"), QStringLiteral("O0"));
    clock_.setNow(QDateTime(QDate(2026, 12, 15), QTime(9, 0, 1)));
    const std::int64_t old = log_->createKitchenPrintError(QStringLiteral("Lan"), 2,
                                                           QStringLiteral("HD2"), QStringLiteral("O1"));
    clock_.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));

    auto unread = log_->countUnreadErrorLogs([&](std::int64_t n) { counts.push_back(n); });
    auto recent = log_->watchRecentErrorLogs(
        [&](const std::vector<KitchenPrintErrorLog>& list) { lists.push_back(list); });
    ASSERT_EQ(counts, (std::vector<std::int64_t>{2}));
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[0][0].errorMessage, QStringLiteral("2 món in bếp không thành công."));
    EXPECT_EQ(lists[0][0].orderCode, QStringLiteral("HD2"));

    const std::int64_t fresh = log_->createKitchenPrintError(QStringLiteral("Hùng"), 3,
                                                             QStringLiteral("HD3"), QStringLiteral("O2"));
    EXPECT_EQ(counts.back(), 3);
    ASSERT_EQ(lists.back().size(), 2u);
    EXPECT_EQ(lists.back()[0].id, fresh);

    clock_.setNow(QDateTime(QDate(2026, 12, 18), QTime(12, 0)));
    log_->markAsRead(old);
    EXPECT_EQ(lists.back().size(), 2u);  // the cut-off stays where the watch started
    EXPECT_EQ(counts.back(), 2);
    const auto stored = database_->box<KitchenPrintErrorLog>().get(old);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->isRead);
    EXPECT_EQ(stored->staff, QStringLiteral("Lan"));

    log_->markAllAsRead();
    EXPECT_EQ(counts.back(), 0);
    EXPECT_EQ(database_->box<KitchenPrintErrorLog>().count(), 3);

    recent.reset();
    const std::size_t seen = lists.size();
    log_->createKitchenPrintError(QStringLiteral("Lan"), 1, QString(), QStringLiteral("O3"));
    EXPECT_EQ(lists.size(), seen);
}

TEST_F(KitchenPrintErrorTest, ExternalOrderNoticesFromOrdersAndPushMessages) {
    Order order(QStringLiteral("LOCAL-1"), 77);
    order.areaName = QStringLiteral("Tầng 1");
    order.tableName = QStringLiteral("Bàn 5");
    order.type = 2;
    order.externalAppIdentifyId = 49;
    order.versionCode = 4;
    ExternalOrderNotification notice = ExternalOrderNotification::fromOrder(order, 3, 1234);
    EXPECT_EQ(notice.areaName, QStringLiteral("[Tầng 1 - Bàn 5]"));
    EXPECT_EQ(notice.title, QString());
    EXPECT_EQ(notice.orderCode, QString());
    EXPECT_EQ(notice.timestamp, 1234);
    EXPECT_EQ(notice.orderStatus, 3);
    EXPECT_TRUE(notice.isPickup);
    EXPECT_FALSE(notice.isShow);
    order.tableName = QString();
    EXPECT_EQ(ExternalOrderNotification::fromOrder(order, {}, 0).areaName, QString());

    const Json message = {{"order_id", "S-9"}, {"msg", "Đơn mới"}, {"title", "bỏ qua"},
                          {"status", 3},       {"order_type", 2},  {"external_app_identify_id", 5},
                          {"shop_id", "77"}};
    const ExternalOrderNotification pushed = ExternalOrderNotification::fromPushNoti(
        message, 5678, QStringLiteral("2026-12-17 12:00:00"), QStringLiteral("A"), {}, {});
    EXPECT_EQ(pushed.title, QStringLiteral("Đơn mới"));
    EXPECT_EQ(pushed.error, 3);
    EXPECT_EQ(pushed.status, 0);
    EXPECT_FALSE(pushed.isPickup);
    EXPECT_EQ(pushed.shopId, 77);

    auto& box = database_->box<ExternalOrderNotification>();
    box.put(notice);
    ExternalOrderNotification again = ExternalOrderNotification::fromOrder(order, 4, 9999);
    box.put(again);
    const auto all = box.getAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].timestamp, 9999);

    ExternalOrderNotification bare;
    bare.orderId = QStringLiteral("B");
    box.put(bare);
    const auto read = box.query(ExternalOrderNotificationQuery::orderId.equals(QStringLiteral("B")))
                          .findFirst();
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->areaName.has_value());
    EXPECT_FALSE(read->shopId.has_value());
    EXPECT_FALSE(read->isShow);
}

}  // namespace
