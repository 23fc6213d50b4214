#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

#include "common/clock.h"
#include "data/app_database.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_status.h"
#include "data/order/order_local.h"
#include "data/order/order_repository.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "domain/order_engine/merge_order_with_local.h"
#include "domain/order_use_case.h"
#include "network/api_response.h"
#include "sync_wait.h"

namespace {

class FakeOrderRemote : public OrderRemote {
public:
    QCoro::Task<ApiResponse> getListOrderStatus(Json map) override {
        bodies.push_back(map);
        if (fail) throw std::runtime_error("offline");
        ApiResponse copy = answer;
        co_return copy;
    }
    QCoro::Task<ApiResponse> addOrderStatus(Json map) override { return reply(map); }
    QCoro::Task<ApiResponse> updateOrderStatus(Json map) override { return reply(map); }
    QCoro::Task<ApiResponse> deleteOrderStatus(Json map) override { return reply(map); }
    QCoro::Task<ApiResponse> updateOrderStatusNumericalOrder(Json map) override {
        return reply(map);
    }
    QCoro::Task<ApiResponse> syncOrder(Json map) override { return reply(map); }
    QCoro::Task<ApiResponse> syncOrderComplete(Json map) override { return reply(map); }
    QCoro::Task<ApiResponse> getOrderDetail(Json map) override { return reply(map); }
    QCoro::Task<ApiResponse> getExternalOrderDetail(Json map) override { return reply(map); }
    QCoro::Task<ApiResponse> cancelOrder(QString, Json query) override { return reply(query); }
    QCoro::Task<ApiResponse> cancelDelivery(QString, Json query) override { return reply(query); }
    QCoro::Task<ApiResponse> updateMultiPayMethods(Json map) override { return reply(map); }
    QCoro::Task<ApiResponse> topUpPrepaidCard(Json map) override { return reply(map); }
    QCoro::Task<ApiResponse> getListOrder(Json map) override { return reply(map); }
    QCoro::Task<ApiResponse> getOrdersByStatus(Json map) override { return reply(map); }
    QCoro::Task<ApiResponse> getOrdersByPaymentStatus(Json map) override { return reply(map); }
    QCoro::Task<ApiResponse> reply(Json map) {
        bodies.push_back(map);
        ApiResponse copy = answer;  // the answer is given again to the next call
        co_return copy;
    }
    ApiResponse answer;
    bool fail = false;
    std::vector<Json> bodies;
};

class OrderUseCaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        database_ = std::make_shared<AppDatabase>(
            store::Store::open(dir_.path(), store::getStoreModel()), [] { return true; });
        auto local = std::make_shared<OrderLocalImpl>(database_, [] { return nullptr; });
        repository_ = std::make_shared<OrderRepositoryImpl>(remote_, local);
        OrderUseCase::Hooks hooks;
        hooks.reportError = [this](const QString& title, const QString&, const Json& details) {
            reports_.push_back({title, details});
        };
        hooks.pushOrderStatusSync = [this] { ++syncMessages_; };
        hooks.shiftLocalId = [] { return std::optional<std::int64_t>(); };
        useCase_ = std::make_unique<OrderUseCase>(repository_, std::move(hooks));
    }

    Order order(const char* id, std::optional<std::int64_t> synFlag, const QDateTime& changed) {
        Order o(QString::fromLatin1(id), 77);
        o.code = QStringLiteral("CH1");
        o.orderDate = QStringLiteral("2024-05-20 08:00:00");
        o.synFlag = synFlag;
        o.updateTime(true, changed);
        return o;
    }

    ManualClock clock_{QDateTime(QDate(2024, 5, 20), QTime(9, 0))};
    ScopedClockOverride clockOverride_{clock_};
    QTemporaryDir dir_;
    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<FakeOrderRemote> remote_ = std::make_shared<FakeOrderRemote>();
    std::shared_ptr<OrderRepositoryImpl> repository_;
    std::unique_ptr<OrderUseCase> useCase_;
    std::vector<std::pair<QString, Json>> reports_;
    int syncMessages_ = 0;
};

TEST_F(OrderUseCaseTest, AnOrderWithoutARealDateIsSavedAndReportedByItsIdsOnlyOncePerMinute) {
    for (const char* date : {"0000-00-00 00:00:00", ""}) {
        Order o = order(date[0] ? "zero" : "empty", 1, clock_.now());
        o.orderDate = QString::fromLatin1(date);
        o.customerName = QStringLiteral("Nguyễn Văn A");
        o.customerPhoneNumber = QStringLiteral("0900000000");
        EXPECT_EQ(useCase_->saveOrder(o).orderDate, QString::fromLatin1(date));
    }
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_.front().first, QStringLiteral("Order date is null or empty"));
    EXPECT_EQ(reports_.front().second.dump(), R"({"localId":"zero","code":"CH1","shopId":77})");
    EXPECT_TRUE(useCase_->loadOrder(QStringLiteral("empty")));

    clock_.advance(std::chrono::seconds(61));
    Order unset = order("unset", 1, clock_.now());
    unset.orderDate.reset();
    useCase_->saveOrder(unset);
    EXPECT_EQ(reports_.size(), 2u);
    useCase_->saveOrder(order("dated", 1, clock_.now()));
    EXPECT_EQ(reports_.size(), 2u);
}

TEST_F(OrderUseCaseTest, TheUnsyncedWatchCountsEveryUnsentOrderOnceOneIsOlderThanFiveMinutes) {
    const QDateTime start = clock_.now();
    useCase_->saveOrders({order("sent", 2, start.addSecs(-3600)),
                          order("young", 1, start.addSecs(-100)),
                          order("failed", 3, start.addSecs(-200))});
    std::vector<std::int64_t> readings;
    auto watch = useCase_->countNotSyncedOrdersOlderThan(
        [&](std::int64_t value) { readings.push_back(value); });
    EXPECT_EQ(readings, std::vector<std::int64_t>{0});  // at once
    clock_.advance(std::chrono::seconds(60));  // "failed" is 260 s old: still 0, not repeated
    EXPECT_EQ(readings.size(), 1u);
    clock_.advance(std::chrono::seconds(60));  // 320 s: both unsent orders count
    EXPECT_EQ(readings, (std::vector<std::int64_t>{0, 2}));
    useCase_->safeUpdateOrder(order("failed", 2, clock_.now()), [](Order o) {
        o.synFlag = 2;
        return o;
    });
    clock_.advance(std::chrono::seconds(59));
    EXPECT_EQ(readings.size(), 2u);  // at most one reading a minute
    clock_.advance(std::chrono::seconds(1));
    EXPECT_EQ(readings, (std::vector<std::int64_t>{0, 2, 0}));
    watch.reset();
    useCase_->saveOrder(order("old", 1, start.addSecs(-3600)));
    clock_.advance(std::chrono::seconds(120));
    EXPECT_EQ(readings.size(), 3u);
}

TEST_F(OrderUseCaseTest, HousekeepingUsesFiveDaysAndKeepsAnOrderChangedAtTheCutOff) {
    const QDateTime now = clock_.now();
    std::vector<Order> orders = {order("older", 2, now.addSecs(-432001)),
                                 order("at-cut-off", 2, now.addSecs(-432000))};
    for (Order& o : orders) {
        o.paymentStatus = 2;
        o.status = 4;
    }
    useCase_->saveOrders(std::move(orders));
    useCase_->deleteOldSyncedOrders(4);
    EXPECT_FALSE(useCase_->loadOrder(QStringLiteral("older")));
    EXPECT_TRUE(useCase_->loadOrder(QStringLiteral("at-cut-off")));
}

TEST_F(OrderUseCaseTest, AStatusSyncReplacesTheListInOneStepAndAFailedOneKeepsIt) {
    auto statuses = [](std::initializer_list<std::pair<int, int>> rows) {
        Json list = Json::array();
        for (auto [id, isNew] : rows) {
            list.push_back({{"id", id}, {"name", "S" + std::to_string(id)},
                            {"new_order_default_flg", isNew}});
        }
        return list;
    };
    remote_->answer.data = statuses({{1, 0}, {2, 1}, {3, 1}});
    QCoro::waitFor(useCase_->syncOrderStatus());
    EXPECT_EQ(remote_->bodies.back().dump(), R"({"default_flg":null})");
    ASSERT_EQ(useCase_->loadAllOrderStatuses().size(), 3u);
    EXPECT_EQ(useCase_->loadNewOrderStatus()->statusId, 2);  // the first stored
    EXPECT_FALSE(useCase_->loadCompletedOrderStatus());

    // Readers in the store (this process's or another's) never see an empty box: the change
    // arrives as one commit.
    int commits = 0;
    QObject::connect(database_->box<OrderStatus>().notifier(), &store::BoxNotifier::changed,
                     [&] { ++commits; });
    remote_->answer.data = statuses({{4, 1}});
    QCoro::waitFor(useCase_->syncOrderStatus());
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(useCase_->loadNewOrderStatus()->statusId, 4);

    remote_->fail = true;
    EXPECT_THROW(syncWait(useCase_->syncOrderStatus()), std::runtime_error);
    EXPECT_EQ(useCase_->loadAllOrderStatuses().size(), 1u);

    remote_->answer.data = Json::object({{"rows", 1}});
    remote_->fail = false;
    EXPECT_TRUE(QCoro::waitFor(useCase_->getOrderStatuses(GetOrderStatusesParam())).empty());
}

TEST_F(OrderUseCaseTest, NewOrdersTakeTheShopsNewStatusElseTheBuiltInOne) {
    EXPECT_EQ(useCase_->newOrderStatusId(), 16);  // the shop has none
    OrderStatus fresh;
    fresh.statusId = 21;
    fresh.newOrderDefaultFlg = 1;
    useCase_->saveAllOrderStatus({fresh});
    EXPECT_EQ(useCase_->newOrderStatusId(), 21);
}

TEST_F(OrderUseCaseTest, StatusEditsAskTheOtherDevicesToSyncWhateverTheAnswer) {
    remote_->answer.data = Json();
    EXPECT_FALSE(QCoro::waitFor(useCase_->updateOrderStatus(Json::object({{"id", 3}}))));
    EXPECT_EQ(syncMessages_, 1);
    remote_->answer.data = Json::object();
    EXPECT_TRUE(QCoro::waitFor(useCase_->addOrderStatus(Json::object())));
    EXPECT_TRUE(QCoro::waitFor(useCase_->deleteOrderStatus(Json::object())));
    EXPECT_EQ(syncMessages_, 3);
    EXPECT_TRUE(QCoro::waitFor(useCase_->updateOrderStatusNumericalOrder(Json::object())));
    EXPECT_EQ(syncMessages_, 3);
}

TEST_F(OrderUseCaseTest, WithoutAnOpenShiftTheShiftQueryFindsNoOrderOfARealShift) {
    Order o = order("shifted", 1, clock_.now());
    o.shiftLocalId = QStringLiteral("12");
    useCase_->saveOrder(o);
    EXPECT_TRUE(useCase_->loadOrdesrBySynFlagsAndShiftLocalId().empty());
}

}  // namespace

TEST_F(OrderUseCaseTest, TheServersCopyIsMergedWithTheStoredOneWithoutSavingAndAFailureGivesNone) {
    Order stored = order("9001", 2, clock_.now());
    stored.versionCodeChangeOrder = 1;
    stored.note = QStringLiteral("stored");
    useCase_->saveOrder(stored);
    remote_->answer.data = {{"id", 9001}, {"shop_id", 77}, {"version_code_change_order", 3},
                            {"note", "from the server"}};
    const auto merged = syncWait(useCase_->getOrderDetailAndMergeLocal(QStringLiteral("9001")));
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->isSuccess);
    EXPECT_EQ(merged->order.localId, QStringLiteral("9001"));
    EXPECT_EQ(merged->order.note, QStringLiteral("from the server"));
    EXPECT_EQ(remote_->bodies.back().value("order_id", ""), "9001");
    EXPECT_EQ(useCase_->loadOrder(QStringLiteral("9001"))->note, QStringLiteral("stored"));

    remote_->answer.data = Json();  // no order in the answer
    EXPECT_FALSE(syncWait(useCase_->getOrderDetailAndMergeLocal(QStringLiteral("9001"))));
}
