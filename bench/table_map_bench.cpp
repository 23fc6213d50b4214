// A store change seen by the table map: the watch's query of the open orders, the state machine
// taking the new list, and the body's groups and the area tabs built from the new state, for a
// shop of 100 tables in 5 areas with 60 open orders. All of it must fit in one frame (16 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "data/app_database.h"
#include "data/order/order_local.h"
#include "data/order/order_repository.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "table_orders/table_map_content.h"
#include "table_orders/table_orders_bloc.h"

namespace {

void tableMapEnsureApplication() {
    static int argc = 1;
    static char name[] = "table_map_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static bool texts = (S::load(AppLocale{QStringLiteral("vi"), std::nullopt}), true);
    (void)texts;
}

void tableMapDrain() {
    for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents();
}

// An open order with three lines on a table (every tenth a take-away).
Order tableMapOrder(int index) {
    Order order(QStringLiteral("bench-%1").arg(index), 77);
    order.code = QStringLiteral("HD%1").arg(index, 5, 10, QLatin1Char('0'));
    order.status = index % 3 == 0 ? 4 : 0;
    order.personNum = 2;
    order.grandTotal = 100000 + index * 1000;
    order.regdateLocal = QStringLiteral("2026-12-17 %1:%2:00").arg(10 + index / 60).arg(index % 60, 2, 10, QLatin1Char('0'));
    order.lastUpdateLocal = order.regdateLocal;
    order.orderDate = order.regdateLocal;
    if (index % 10 == 9) {
        order.type = 1;
        order.channelId = 24;
    } else {
        order.type = 3;
        order.tableId = index + 1;
        order.tableName = QStringLiteral("Bàn %1").arg(index + 1);
    }
    std::vector<OrderItem> lines;
    for (int i = 0; i < 3; ++i) {
        OrderItem line(QStringLiteral("%1-%2").arg(order.localId).arg(i), order.localId, 77,
                       1000 + i, 500 + i, QStringLiteral("Món %1").arg(i));
        line.number = 1;
        line.price = 30000;
        lines.push_back(std::move(line));
    }
    order.orderItems.set(std::move(lines));
    return order;
}

struct TableMapBenchBed {
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<OrderLocalImpl> local;
    std::shared_ptr<OrderRepositoryImpl> repository;
    std::unique_ptr<TableOrdersBloc> bloc;
    std::function<void(std::vector<Order>)> watcher;
    std::vector<Order> orders;

    TableMapBenchBed() {
        tableMapEnsureApplication();
        database = std::make_shared<AppDatabase>(store::Store::open(dir.path(), store::getStoreModel()),
                                                 [] { return true; });
        local = std::make_shared<OrderLocalImpl>(database, [] { return nullptr; });
        repository = std::make_shared<OrderRepositoryImpl>(nullptr, local);
        for (int i = 0; i < 60; ++i) orders.push_back(tableMapOrder(i));
        local->saveOrders(orders);

        QList<Area> areas;
        QList<Table> tables;
        for (int a = 1; a <= 5; ++a) {
            Area area;
            area.areaId = a;
            area.name = QStringLiteral("Khu %1").arg(a);
            areas.push_back(area);
        }
        for (int t = 1; t <= 100; ++t) {
            Table table;
            table.tableId = t;
            table.areaId = (t - 1) / 20 + 1;
            table.name = QStringLiteral("Bàn %1").arg(t);
            tables.push_back(table);
        }
        TableOrdersEnvironment env;
        env.shopOptions = [] { return ShopOptions{}; };
        env.loadAreas = [areas] { return areas; };
        env.loadTables = [tables] { return tables; };
        env.loadAllOrderStatuses = [] { return std::vector<OrderStatus>{}; };
        env.loadOrders = [this](const LoadOrdersParam& param) { return repository->loadOrders(param); };
        env.watchOrders = [this](const LoadOrdersParam&, std::function<void(std::vector<Order>)> cb) {
            watcher = std::move(cb);
            return std::make_unique<QObject>();
        };
        bloc = std::make_unique<TableOrdersBloc>(env);
        bloc->add(OnInitTableOrders{});
        bloc->add(OnLoadOrders{});
        tableMapDrain();
    }
};

void BM_TableMapAfterStoreChange(benchmark::State& state) {
    TableMapBenchBed bed;
    const LoadOrdersParam param = bed.bloc->createLocalParam();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Order changed = bed.orders[round % 60];
        changed.grandTotal += ++round;
        bed.local->saveOrder(changed);
        state.ResumeTiming();

        bed.watcher(bed.repository->loadOrders(param));
        tableMapDrain();
        const std::vector<TableMapGroup> groups = TableMapContent::build(bed.bloc->state());
        const TableMapTabs tabs = TableMapTabs::from(bed.bloc->state());
        benchmark::DoNotOptimize(groups);
        benchmark::DoNotOptimize(tabs);
    }
    state.counters["orders"] = double(bed.bloc->state().orders.size());
}
BENCHMARK(BM_TableMapAfterStoreChange)->Unit(benchmark::kMillisecond);

// The views' share alone: groups and tabs from a state already taken.
void BM_TableMapContent(benchmark::State& state) {
    TableMapBenchBed bed;
    for (auto _ : state) {
        const std::vector<TableMapGroup> groups = TableMapContent::build(bed.bloc->state());
        const TableMapTabs tabs = TableMapTabs::from(bed.bloc->state());
        benchmark::DoNotOptimize(groups);
        benchmark::DoNotOptimize(tabs);
    }
}
BENCHMARK(BM_TableMapContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
