#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/app_database.h"
#include "data/order/order_local.h"
#include "data/order/order_repository.h"
#include "data/store/box_notifier.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "order_fixture.h"
#include "table_orders/order_list_observer.h"
#include "table_orders_fakes.h"

using namespace table_orders_test;

namespace {

// The map over a real store: its query and its watch as the order box answers them.
class TableOrdersStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadTexts();
        ASSERT_TRUE(dir.isValid());
        database = std::make_shared<AppDatabase>(store::Store::open(dir.path(), store::getStoreModel()),
                                                 [] { return true; });
        local = std::make_shared<OrderLocalImpl>(database, [] { return nullptr; });
        repository = std::make_shared<OrderRepositoryImpl>(nullptr, local);
        map.tables = {table(11, 1)};
    }

    static Order stored(const char* id, std::optional<std::int64_t> status,
                        std::optional<std::int64_t> paidType, const char* tableName) {
        Order o = order_fixture::makeOrder(QString::fromLatin1(id), 1);
        o.status = status;
        o.paidType = paidType;
        o.tableName = QString::fromLatin1(tableName);
        o.tableId = 11;
        return o;
    }

    TableOrdersEnvironment environment() {
        TableOrdersEnvironment env = map.environment();
        env.loadOrders = [this](const LoadOrdersParam& param) { return repository->loadOrders(param); };
        env.watchOrders = [this](const LoadOrdersParam& param,
                                 std::function<void(std::vector<Order>)> callback)
            -> std::unique_ptr<QObject> {
            return std::make_unique<OrderListObserver>(
                database->store().notifier(Order::storeEntity().entityId),
                [this, param] { return repository->loadOrders(param); }, std::move(callback));
        };
        return env;
    }

    static QStringList ids(const std::vector<Order>& orders) {
        QStringList out;
        for (const Order& o : orders) out << o.localId;
        out.sort();
        return out;
    }

    ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(20, 0))};
    ScopedClockOverride useClock{clock};
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<OrderLocalImpl> local;
    std::shared_ptr<OrderRepositoryImpl> repository;
    FakeTableMap map;
};

TEST_F(TableOrdersStoreTest, OpenOrdersWithoutAPaymentKindStayOnTheMap) {
    local->saveOrders({stored("kept", 0, std::nullopt, "B11"), stored("debt", 0, 2, "B11"),
                       stored("cash", 4, 1, "B11"), stored("done", 3, std::nullopt, "B11"),
                       stored("nameless", 0, std::nullopt, "")});
    TableOrdersBloc bloc(environment());
    bloc.add(OnInitTableOrders{});
    bloc.add(OnLoadOrders{});
    settle();
    EXPECT_EQ(ids(bloc.state().orders), (QStringList{"cash", "kept"}));
    bloc.closeTableOrders();
}

TEST_F(TableOrdersStoreTest, TheWatchReportsOnceTheStoreHasSettled) {
    TableOrdersBloc bloc(environment());
    bloc.add(OnInitTableOrders{});
    settle();
    local->saveOrder(stored("first", 0, std::nullopt, "B11"));
    clock.advance(std::chrono::milliseconds(150));
    local->saveOrder(stored("second", 0, std::nullopt, "B11"));
    clock.advance(std::chrono::milliseconds(150));
    settle();
    EXPECT_TRUE(bloc.state().orders.empty());  // still within the settling time of the last write
    clock.advance(std::chrono::milliseconds(60));
    settle();
    EXPECT_EQ(bloc.state().orders.size(), 2u);
    bloc.closeTableOrders();
}

}  // namespace
