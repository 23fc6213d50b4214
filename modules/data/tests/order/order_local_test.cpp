#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

#include "data/app_database.h"
#include "data/entities/catalogue/product_option_item.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_code.h"
#include "data/order/order_code_source.h"
#include "data/order/order_local.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "order_fixture.h"

namespace {

// Hands out T1, T2, … and writes the counter record, as the real pool does, so that a test sees
// whether that write commits or rolls back with the order.
class CountingCodeSource : public OrderCodeSource {
public:
    explicit CountingCodeSource(AppDatabase& database) : database_(database) {}
    QString acquireCode() override {
        insideTransaction = database_.store().inTransaction();
        if (failNext) throw std::runtime_error("no code");
        OrderCode record;
        record.lastCode = ++given;
        database_.box<OrderCode>().put(record);
        return QStringLiteral("T%1").arg(given);
    }
    int given = 0;
    bool insideTransaction = false;
    bool failNext = false;

private:
    AppDatabase& database_;
};

class OrderLocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        database_ = std::make_shared<AppDatabase>(
            store::Store::open(dir_.path(), store::getStoreModel()), [] { return true; });
        codes_ = std::make_shared<CountingCodeSource>(*database_);
        local_ = std::make_unique<OrderLocalImpl>(database_, [this] { return codes_; });
    }

    std::int64_t storedLines(const QString& orderId) {
        return database_->box<OrderItem>().query(OrderItemQuery::orderId.equals(orderId)).count();
    }

    QTemporaryDir dir_;
    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<CountingCodeSource> codes_;
    std::unique_ptr<OrderLocalImpl> local_;
};

TEST_F(OrderLocalTest, ACodeIsGivenInsideTheSaveOnlyWhenNoneIsSetAndTheOrderIsNoReturn) {
    struct Case {
        const char* name;
        std::optional<QString> code;
        std::int64_t returnFlag;
        std::optional<QString> stored;
    };
    const Case cases[] = {
        {"no code", std::nullopt, 0, QStringLiteral("T1")},
        {"empty code", QString(), 0, QStringLiteral("T2")},
        {"own code kept", QStringLiteral("CH00042"), 0, QStringLiteral("CH00042")},
        {"return without code", std::nullopt, 1, std::nullopt},
        {"return with empty code", QString(), 1, QString()},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order order = order_fixture::makeOrder(QStringLiteral("O%1").arg(n++), 2);
        order.code = c.code;
        order.returnFlag = c.returnFlag;
        codes_->insideTransaction = false;
        const Order saved = local_->saveOrder(order);
        EXPECT_EQ(saved.code, c.stored);
        EXPECT_EQ(local_->loadOrder(order.localId)->code, c.stored);
        if (c.stored && c.stored->startsWith(QLatin1Char('T'))) {
            EXPECT_TRUE(codes_->insideTransaction);
        }
    }
    EXPECT_EQ(codes_->given, 2);
}

TEST_F(OrderLocalTest, AFailedSaveKeepsNeitherTheOrderNorTheCodeItTook) {
    local_->saveOrder(order_fixture::makeOrder(QStringLiteral("first"), 1));
    ASSERT_EQ(database_->box<OrderCode>().get(1)->lastCode, 1);
    codes_->failNext = true;
    EXPECT_THROW(local_->saveOrder(order_fixture::makeOrder(QStringLiteral("second"), 3)),
                 std::runtime_error);
    EXPECT_FALSE(local_->loadOrder(QStringLiteral("second")));
    EXPECT_EQ(storedLines(QStringLiteral("second")), 0);
    EXPECT_EQ(database_->box<OrderCode>().get(1)->lastCode, 1);
}

TEST_F(OrderLocalTest, BulkSavesAndSafeUpdatesNeverGiveACode) {
    local_->saveOrders({order_fixture::makeOrder(QStringLiteral("a"), 1),
                        order_fixture::makeOrder(QStringLiteral("b"), 2)});
    const Order updated = local_->safeUpdateOrder(order_fixture::makeOrder(QStringLiteral("c"), 1),
                                                  [](Order o) { return o; });
    EXPECT_EQ(codes_->given, 0);
    EXPECT_FALSE(updated.code);
    EXPECT_EQ(local_->loadOrder(QStringLiteral("b"))->orderItems.size(), 2u);
    EXPECT_FALSE(local_->loadOrder(QStringLiteral("a"))->code);
}

TEST_F(OrderLocalTest, ASafeUpdateChangesTheStoredVersionNotTheCallersStaleCopy) {
    Order order = order_fixture::makeOrder(QStringLiteral("o"), 2);
    order.code = QStringLiteral("CH1");
    Order stale = local_->saveOrder(order).clone();
    // Another part of the application stores a newer version in between.
    Order newer = stale.clone();
    newer.versionCode = 7;
    newer.note = QStringLiteral("newer");
    local_->saveOrder(newer);

    const Order result = local_->safeUpdateOrder(stale, [](Order o) {
        o.versionCode += 1;
        o.localCountFail += 1;
        return o;
    });
    EXPECT_EQ(result.versionCode, 8);
    EXPECT_EQ(result.note, QStringLiteral("newer"));
    const Order stored = *local_->loadOrder(QStringLiteral("o"));
    EXPECT_EQ(stored.versionCode, 8);
    EXPECT_EQ(stored.localCountFail, 1);
    EXPECT_EQ(stored.orderItems.size(), 2u);
    EXPECT_EQ(database_->box<Order>().count(), 1);

    // Not stored: the update applies to the given order, which is then stored.
    const Order fresh = local_->safeUpdateOrder(order_fixture::makeOrder(QStringLiteral("new"), 1),
                                                [](Order o) {
                                                    o.versionCode = 3;
                                                    return o;
                                                });
    EXPECT_EQ(fresh.versionCode, 3);
    EXPECT_EQ(local_->loadOrder(QStringLiteral("new"))->versionCode, 3);
}

TEST_F(OrderLocalTest, LinesDroppedFromTheListLeaveTheOrderAndGoWithItsDeletion) {
    Order order = local_->saveOrder(order_fixture::makeOrder(QStringLiteral("o"), 3));
    order.orderItems.edit().erase(order.orderItems.edit().begin());  // drop the first line
    local_->saveOrder(order);
    local_->saveOrder(order_fixture::makeOrder(QStringLiteral("other"), 2));

    const Order loaded = *local_->loadOrder(QStringLiteral("o"));
    ASSERT_EQ(loaded.orderItems.size(), 2u);
    EXPECT_EQ(loaded.orderItems[0].orderProductLocalId, order_fixture::lineId("o", 1));
    EXPECT_EQ(loaded.orderItems[0].options.size(), 2u);
    EXPECT_EQ(storedLines(QStringLiteral("o")), 3);  // the dropped line is still stored

    EXPECT_TRUE(local_->deleteOrder(QStringLiteral("o")));
    EXPECT_EQ(storedLines(QStringLiteral("o")), 0);
    EXPECT_FALSE(local_->loadOrder(QStringLiteral("o")));
    EXPECT_FALSE(local_->deleteOrder(QStringLiteral("o")));
    // The other order, its lines and their options are untouched; the deleted lines' options
    // went with them.
    EXPECT_EQ(local_->loadOrder(QStringLiteral("other"))->orderItems.size(), 2u);
    EXPECT_EQ(database_->box<ProductOptionItem>().count(), 4);
}

TEST_F(OrderLocalTest, DeletingEverythingCountsWhatWasRemoved) {
    local_->saveOrders({order_fixture::makeOrder(QStringLiteral("a"), 1),
                        order_fixture::makeOrder(QStringLiteral("b"), 2)});
    EXPECT_EQ(local_->deleteAllOrderItem(), 3);
    EXPECT_EQ(local_->loadOrder(QStringLiteral("a"))->orderItems.size(), 0u);
    EXPECT_EQ(local_->deleteAllOrder(), 2);
    EXPECT_EQ(database_->box<Order>().count(), 0);
}

TEST_F(OrderLocalTest, HousekeepingRemovesOnlyOldUploadedPaidOrdersOfTheStatus) {
    const QString cutOff = QStringLiteral("2024-05-10 12:00:00");
    struct Case {
        const char* id;
        std::optional<std::int64_t> synFlag;
        std::int64_t paymentStatus;
        std::optional<std::int64_t> status;
        const char* lastUpdate;
        bool removed;
    };
    const Case cases[] = {
        {"old-paid", 2, 2, 9, "2024-05-10 11:59:59", true},
        {"old-confirmed", 2, 3, 9, "2024-05-01 00:00:00", true},
        {"at-cut-off", 2, 2, 9, "2024-05-10 12:00:00", false},
        {"unpaid", 2, 1, 9, "2024-01-01 00:00:00", false},
        {"waiting-upload", 1, 2, 9, "2024-01-01 00:00:00", false},
        {"failed-upload", 3, 2, 9, "2024-01-01 00:00:00", false},
        {"never-flagged", std::nullopt, 2, 9, "2024-01-01 00:00:00", false},
        {"other-status", 2, 2, 4, "2024-01-01 00:00:00", false},
        {"no-status", 2, 2, std::nullopt, "2024-01-01 00:00:00", false},
    };
    std::vector<Order> orders;
    for (const Case& c : cases) {
        Order order = order_fixture::makeOrder(QString::fromLatin1(c.id), 2);
        order.synFlag = c.synFlag;
        order.paymentStatus = c.paymentStatus;
        order.status = c.status;
        order.lastUpdateLocal = QString::fromLatin1(c.lastUpdate);
        orders.push_back(std::move(order));
    }
    local_->saveOrders(std::move(orders));
    local_->deleteOldSyncedOrders(9, cutOff);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        EXPECT_EQ(local_->loadOrder(id).has_value(), !c.removed);
        EXPECT_EQ(storedLines(id), c.removed ? 0 : 2);
    }
}

TEST_F(OrderLocalTest, UnsyncedCountsTakeNeverFlaggedOrdersAsNotUploaded) {
    struct Row {
        const char* id;
        std::optional<std::int64_t> synFlag;
        const char* lastUpdate;
    };
    const Row rows[] = {{"up", 2, "2024-01-01 00:00:00"},
                        {"wait-old", 1, "2024-01-01 00:00:00"},
                        {"fail-young", 3, "2024-05-10 12:00:00"},
                        {"none-old", std::nullopt, "2024-01-01 00:00:00"}};
    std::vector<Order> orders;
    for (const Row& r : rows) {
        Order order = order_fixture::makeOrder(QString::fromLatin1(r.id), 0);
        order.synFlag = r.synFlag;
        order.lastUpdateLocal = QString::fromLatin1(r.lastUpdate);
        orders.push_back(std::move(order));
    }
    local_->saveOrders(std::move(orders));
    EXPECT_EQ(local_->countAllNotSyncedOrders(), 3);
    EXPECT_EQ(local_->countNotSyncedOrdersBefore(QStringLiteral("2024-05-10 12:00:00")), 2);
}

}  // namespace
