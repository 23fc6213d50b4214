#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "data/app_database.h"
#include "data/entities/order/order.h"
#include "data/order/load_orders_param.h"
#include "data/order/order_local.h"
#include "data/order/order_repository.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "order_fixture.h"

namespace {

struct QueryOrder {
    const char* id;
    std::optional<std::int64_t> status;
    std::int64_t paymentStatus;
    std::optional<std::int64_t> paidType;
    std::optional<QString> tableName;
    std::optional<std::int64_t> type;
    std::optional<std::int64_t> channelId;
    std::optional<std::int64_t> externalApp;
    std::optional<std::int64_t> areaId;
    const char* regdate;
    std::optional<std::int64_t> synFlag;
    std::optional<QString> shiftLocalId;
    std::optional<QString> externalOrderId;
};

// Between them the orders meet and miss every condition; C is on the customer's debt, D, F and
// E have no `paidType`, D no status. Oldest first: F B D A E C.
const QueryOrder kQueryOrders[] = {
    {"A", 1, 0, std::nullopt, QStringLiteral("B1"), 0, std::nullopt, std::nullopt, 5,
     "2024-05-01 10:00:03", 1, QStringLiteral("8"), std::nullopt},
    {"B", 2, 2, 1, QString(), 1, 24, std::nullopt, 5, "2024-05-01 10:00:01", 2,
     QStringLiteral("8"), QStringLiteral("EXT-1")},
    {"C", 3, 3, 2, QStringLiteral("B3"), 0, std::nullopt, std::nullopt, 6, "2024-05-01 10:00:05",
     3, QStringLiteral("8"), QStringLiteral("EXT-1")},
    {"D", std::nullopt, 0, std::nullopt, std::nullopt, 5, std::nullopt, std::nullopt, 6,
     "2024-05-01 10:00:02", 3, QStringLiteral("9"), std::nullopt},
    {"E", 1, 2, std::nullopt, std::nullopt, 4, std::nullopt, 7, std::nullopt,
     "2024-05-01 10:00:04", 1, QStringLiteral("8"), std::nullopt},
    {"F", 2, 0, std::nullopt, std::nullopt, 1, 10, 0, std::nullopt, "2024-05-01 10:00:00", 1,
     QStringLiteral("8"), std::nullopt},
};

class LoadOrdersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        auto database = std::make_shared<AppDatabase>(
            store::Store::open(dir_.path(), store::getStoreModel()), [] { return true; });
        local_ = std::make_shared<OrderLocalImpl>(database, [] { return nullptr; });
        repository_ = std::make_unique<OrderRepositoryImpl>(nullptr, local_);
        std::vector<Order> orders;
        for (const QueryOrder& q : kQueryOrders) {
            Order order = order_fixture::makeOrder(QString::fromLatin1(q.id), 1);
            order.status = q.status;
            order.paymentStatus = q.paymentStatus;
            order.paidType = q.paidType;
            order.tableName = q.tableName;
            order.type = q.type;
            order.channelId = q.channelId;
            order.externalAppIdentifyId = q.externalApp;
            order.areaId = q.areaId;
            order.regdateLocal = QString::fromLatin1(q.regdate);
            order.synFlag = q.synFlag;
            order.shiftLocalId = q.shiftLocalId;
            order.externalOrderId = q.externalOrderId;
            orders.push_back(std::move(order));
        }
        local_->saveOrders(std::move(orders));
    }

    static QString ids(const std::vector<Order>& orders) {
        QString text;
        for (const Order& order : orders) text += order.localId;
        return text;
    }

    QTemporaryDir dir_;
    std::shared_ptr<OrderLocalImpl> local_;
    std::unique_ptr<OrderRepositoryImpl> repository_;
};

TEST_F(LoadOrdersTest, EveryFieldOfTheParameterNarrowsTheListOldestFirst) {
    using V = std::vector<std::int64_t>;
    struct Case {
        const char* name;
        LoadOrdersParam param;
        const char* expected;
    };
    const auto with = [](auto change) {
        LoadOrdersParam param;
        change(param);
        return param;
    };
    const Case cases[] = {
        {"nothing set: all but the debt", {}, "FBDAE"},
        {"orderIds", with([](auto& p) { p.orderIds = QStringList{"A", "C", "X"}; }), "A"},
        {"empty statusIds", with([](auto& p) { p.statusIds = V{}; }), ""},
        {"statusIds", with([](auto& p) { p.statusIds = V{1}; }), "AE"},
        {"empty excludeStatusIds", with([](auto& p) { p.excludeStatusIds = V{}; }), "FBDAE"},
        {"excludeStatusIds keeps no status", with([](auto& p) { p.excludeStatusIds = V{1}; }),
         "FBD"},
        {"excludePaymentStatusIds", with([](auto& p) { p.excludePaymentStatusIds = V{2, 3}; }),
         "FDA"},
        {"excludePaidCompletedStatusId",
         with([](auto& p) { p.excludePaidCompletedStatusId = 2; }), "FDAE"},
        {"areaId", with([](auto& p) { p.areaId = 5; }), "BA"},
        {"hasTable", with([](auto& p) { p.hasTable = true; }), "A"},
        {"hasTable false adds nothing", with([](auto& p) { p.includeTakeAway = true; }), "FBDAE"},
        {"hasTable and take-away of channel 24", with([](auto& p) {
             p.hasTable = true;
             p.includeTakeAway = true;
         }),
         "BA"},
        {"hasTable and own delivery", with([](auto& p) {
             p.hasTable = true;
             p.includeDelivery = true;
         }),
         "DA"},
        {"orderTypeIds", with([](auto& p) { p.orderTypeIds = V{1}; }), "FB"},
        {"statuses with an exclusion", with([](auto& p) {
             p.statusIds = V{1, 2};
             p.excludeStatusIds = V{2};
         }),
         "AE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(repository_->loadOrders(c.param)), QString::fromLatin1(c.expected));
    }
}

TEST_F(LoadOrdersTest, TheFixedQueriesFindUploadsOpenOrdersShiftOrdersAndOutsideIds) {
    QString found;
    for (const Order& o : repository_->loadOrderBySynFlag({1, 3})) found += o.localId;
    EXPECT_EQ(found, QStringLiteral("ACDEF"));

    // Own unsent orders of shift 8 (C too: the debt does not matter here); E came from an
    // online channel, D is of shift 9.
    found.clear();
    for (const Order& o : repository_->loadOrdesrBySynFlagsAndShiftLocalId(QStringLiteral("8"))) {
        found += o.localId;
    }
    EXPECT_EQ(found, QStringLiteral("ACF"));
    EXPECT_TRUE(repository_->loadOrdesrBySynFlagsAndShiftLocalId(QStringLiteral("null")).empty());

    // Open for payment: not paid, not on debt, not in status 2, 5 or 8 (D has no status).
    found.clear();
    for (const Order& o : repository_->loadOrdersNotPaymentNoDebt()) found += o.localId;
    EXPECT_EQ(found, QStringLiteral("AD"));

    EXPECT_EQ(repository_->loadOrderbyExternalOrderId(QStringLiteral("EXT-1"))->localId,
              QStringLiteral("B"));
    EXPECT_FALSE(repository_->loadOrderbyExternalOrderId(QStringLiteral("EXT-2")));
    EXPECT_EQ(repository_->loadOrders({}).front().orderItems.size(), 1u);
}

}  // namespace
