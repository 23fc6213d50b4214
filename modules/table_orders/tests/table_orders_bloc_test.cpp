#include <gtest/gtest.h>

#include "common/clock.h"
#include "table_orders/table_orders_bloc.h"
#include "table_orders/table_orders_utils.h"
#include "table_orders_fakes.h"

using namespace table_orders_test;

namespace {

class TableOrdersBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadTexts();
        map.areas = {area(1, QStringLiteral("Tầng 1")), area(2, QStringLiteral("Tầng 2"))};
        map.tables = {table(11, 1), table(12, 1), table(21, 2)};
    }

    TableOrdersBloc& start(bool load = true) {
        bloc = std::make_unique<TableOrdersBloc>(map.environment());
        bloc->add(OnInitTableOrders{});
        if (load) bloc->add(OnLoadOrders{});
        settle();
        return *bloc;
    }

    void TearDown() override {
        if (bloc) bloc->closeTableOrders();
        bloc.reset();
        settle();
    }

    ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(20, 0))};
    ScopedClockOverride useClock{clock};
    FakeTableMap map;
    std::unique_ptr<TableOrdersBloc> bloc;
};

TEST_F(TableOrdersBlocTest, ALocalReloadKeepsOnlyATabThatStillPointsAtSomething) {
    struct Case {
        const char* name;
        int areas;
        bool floorPlan;
        std::int64_t tab;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"no areas: the two list tabs only", 0, false, 2, 0},
        {"one area: its tab stays", 1, false, 2, 2},
        {"one area: past it", 1, false, 3, 0},
        {"floor plan: the second of two areas", 2, true, 1, 1},
        {"floor plan: an index past the areas falls back to the first", 2, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map.areas.clear();
        for (int i = 0; i < c.areas; ++i) map.areas.push_back(area(i + 1, QStringLiteral("A")));
        map.options.showFloorPlan = c.floorPlan;
        map.stored = {order(QStringLiteral("o"), 11)};  // keeps the list tab from moving
        TableOrdersBloc& machine = start();
        machine.add(OnChangeAreaTab{c.tab});
        machine.add(OnReloadLocalData{});
        settle();
        EXPECT_EQ(machine.state().tabIndex, c.expected);
        EXPECT_EQ(machine.state().isFloorPlanMode, c.floorPlan);
        TearDown();
    }
}

TEST_F(TableOrdersBlocTest, ReloadGroupsTablesByAreaAndReadsTheShopSwitches) {
    map.tables.push_back(table(99, std::nullopt));
    map.options.hideQuickAddTableButton = true;
    map.options.requireUnlockTableForOnlineOrder = true;
    map.options.showOrderDate = 1;
    OrderStatus completed;
    completed.statusId = 7;
    completed.defaultCompleteFlg = 1;
    OrderStatus cooking;
    cooking.statusId = 20;
    cooking.defaultCompleteFlg = 0;
    map.statuses = {completed, cooking};
    const TableOrdersState& state = start().state();
    EXPECT_TRUE(state.isInitialized);
    EXPECT_EQ(state.mapTables.at(1).size(), 2);
    EXPECT_EQ(state.mapTables.at(2).size(), 1);
    EXPECT_EQ(state.mapTables.at(kTableOrdersNoArea).size(), 1);
    EXPECT_FALSE(state.showOrderQuick);
    EXPECT_TRUE(state.showUnlockOrder);
    EXPECT_EQ(TableOrdersUtils::showOrderDate, 1);
    EXPECT_EQ(bloc->uncompletedStatusIds(), (std::vector<std::int64_t>{20, 0, 4, 6, 9, 15}));
    EXPECT_EQ(map.watchedParam.statusIds, bloc->uncompletedStatusIds());
    EXPECT_TRUE(map.watchedParam.hasTable && map.watchedParam.includeTakeAway &&
                map.watchedParam.includeDelivery);
}

TEST_F(TableOrdersBlocTest, AnEmptyOrderListMovesTheListToTheEmptyTablesButNotTheFloorPlan) {
    for (bool floorPlan : {false, true}) {
        SCOPED_TRACE(floorPlan ? "floor plan" : "list");
        map.options.showFloorPlan = floorPlan;
        map.stored = {order(QStringLiteral("a"), 11), order(QStringLiteral("typed"), std::nullopt, "X")};
        TableOrdersBloc& machine = start();
        EXPECT_EQ(machine.state().tabIndex, 0);
        EXPECT_EQ(machine.state().orders.size(), 2u);
        // The typed-name order has no table: it is in the list but in no table's entry.
        EXPECT_EQ(machine.state().ordersByTable.size(), 1u);
        EXPECT_EQ(machine.state().ordersOf(11).size(), 1u);

        map.watcher({});
        settle();
        EXPECT_EQ(machine.state().tabIndex, floorPlan ? 0 : 1);
        EXPECT_TRUE(machine.state().rebuildCategories);
        TearDown();
    }
}

TEST_F(TableOrdersBlocTest, ListsArrivingWhileCoveredAreHeldAndOnlyTheNewestShown) {
    TableOrdersBloc& machine = start();
    machine.pauseUpdateOrders();
    map.watcher({order(QStringLiteral("first"), 11)});
    map.watcher({order(QStringLiteral("second"), 12)});
    settle();
    EXPECT_TRUE(machine.state().orders.empty());
    machine.resumeUpdateOrders();
    settle();
    ASSERT_EQ(machine.state().orders.size(), 1u);
    EXPECT_EQ(machine.state().orders.front().localId, QStringLiteral("second"));

    // Nothing held: uncovering changes nothing.
    const TableOrdersState before = machine.state();
    machine.pauseUpdateOrders();
    machine.resumeUpdateOrders();
    settle();
    EXPECT_EQ(machine.state(), before);
}

TEST_F(TableOrdersBlocTest, ASyncThatAddsAnOpenStatusRestartsTheWatchOverIt) {
    TableOrdersBloc& machine = start();
    ASSERT_EQ(map.watches, 1);

    machine.add(OnReloadLocalData{});  // same statuses: the watch stays
    settle();
    EXPECT_EQ(map.watches, 1);

    OrderStatus cooking;
    cooking.statusId = 20;
    cooking.defaultCompleteFlg = 0;
    map.statuses = {cooking};
    map.stored = {order(QStringLiteral("cooking"), 11)};
    machine.add(OnReloadLocalData{});
    settle();
    EXPECT_EQ(map.watches, 2);
    ASSERT_TRUE(map.watchedParam.statusIds);
    EXPECT_EQ(map.watchedParam.statusIds->front(), 20);
    // The new watch reports changes only: what the store holds now is read at once.
    ASSERT_EQ(machine.state().orders.size(), 1u);
    EXPECT_EQ(machine.state().orders.front().localId, QStringLiteral("cooking"));
}

TEST_F(TableOrdersBlocTest, TheWatchStopsWithTheMap) {
    TableOrdersBloc& machine = start();
    auto callback = map.watcher;
    machine.closeTableOrders();
    EXPECT_FALSE(machine.isWatching());
    callback({order(QStringLiteral("late"), 11)});
    settle();
    EXPECT_TRUE(machine.state().orders.empty());
}

TEST_F(TableOrdersBlocTest, LockAndUnlockAskTheServerFirstAndNeedTheRight) {
    struct Case {
        const char* name;
        bool lock;
        bool permission;
        std::optional<QString> refusal;
        std::vector<std::pair<QString, std::int64_t>> calls;
        std::vector<QString> toasts;
        bool unlockedAfter;
    };
    const Case cases[] = {
        {"unlock", false, true, std::nullopt, {{"unlock", 11}}, {"ok: Thành công"}, true},
        {"unlock refused by the server", false, true, QStringLiteral("Bàn đang bận"),
         {{"unlock", 11}}, {"error: Bàn đang bận"}, false},
        {"unlock without the right", false, false, std::nullopt, {}, {}, false},
        {"lock", true, true, std::nullopt, {{"lock", 11}}, {"ok: Thành công"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map = FakeTableMap{};
        map.tables = {table(11, 1)};
        map.permission = c.permission;
        map.serverRefusal = c.refusal;
        if (c.lock) map.locks = {{11, false, clock.nowMs() + 60000}};
        TableOrdersBloc& machine = start();
        if (c.lock) {
            machine.add(OnLockTableForOnlineOrder{11});
        } else {
            machine.add(OnUnlockTableForOnlineOrder{11});
        }
        settle();
        EXPECT_EQ(map.serverCalls, c.calls);
        EXPECT_EQ(map.toasts, c.toasts);
        EXPECT_EQ(map.loadingShown, map.loadingClosed);
        const std::optional<TableLockState> lock = machine.state().lockStateOf(11);
        EXPECT_EQ(lock && !lock->isLocked, c.unlockedAfter || (c.lock && c.refusal));
        TearDown();
    }
}

TEST_F(TableOrdersBlocTest, TwoQuickLockRequestsBothRunAndEachShowsItsOwnOutcome) {
    TableOrdersBloc& machine = start();
    machine.add(OnUnlockTableForOnlineOrder{11});
    machine.add(OnUnlockTableForOnlineOrder{12});
    settle();
    EXPECT_EQ(map.serverCalls.size(), 2u);
    EXPECT_TRUE(machine.state().lockStateOf(11));
    EXPECT_TRUE(machine.state().lockStateOf(12));
}

TEST_F(TableOrdersBlocTest, AnUnlockWindowTheSweepEndedIsLockedOnTheServerToo) {
    map.locks = {{11, false, clock.nowMs() + 30000}, {12, false, clock.nowMs() + 600000}};
    TableOrdersBloc& machine = start();

    // While the windows run the countdown refreshes the records.
    clock.advance(std::chrono::seconds(31));
    settle();
    EXPECT_TRUE(map.serverCalls.empty());

    // The device's sweep removes the expired window and says so.
    map.locks = {{12, false, clock.nowMs() + 500000}};
    map.announceLocks();
    settle();
    EXPECT_EQ(map.serverCalls, (std::vector<std::pair<QString, std::int64_t>>{{"lock", 11}}));
    EXPECT_FALSE(machine.state().lockStateOf(11));

    // A table locked from the menu is not told twice.
    map.serverCalls.clear();
    machine.add(OnLockTableForOnlineOrder{12});
    settle();
    map.announceLocks();
    settle();
    EXPECT_EQ(map.serverCalls, (std::vector<std::pair<QString, std::int64_t>>{{"lock", 12}}));
}

TEST_F(TableOrdersBlocTest, ARefetchAlwaysEndsLoading) {
    auto env = map.environment();
    env.fetchOrders = []() -> QCoro::Task<void> {
        throw std::runtime_error("offline");
        co_return;
    };
    bloc = std::make_unique<TableOrdersBloc>(env);
    bloc->add(OnInitTableOrders{});
    bloc->add(OnReFetchOrders{});
    settle();
    EXPECT_FALSE(bloc->state().isLoading);
}

}  // namespace
