#include "ordering_order_fixture.h"

namespace {

TEST_F(OrderingOrderTest, TheStartPlacesTheOrderAtItsTable) {
    world.tables[3] = [] {
        Table t;
        t.tableId = 3;
        t.name = QStringLiteral("Bàn 3");
        t.areaId = 1;
        t.areaName = QStringLiteral("Tầng 1");
        return t;
    }();
    struct Case {
        const char* name;
        std::optional<std::int64_t> tableId;
        std::optional<QString> tableName;
        std::optional<std::int64_t> wantTableId;
        std::optional<QString> wantTableName;
        std::optional<QString> wantArea;
        int lookups;
    } cases[] = {
        {"no table", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
        {"table 0 with a name", 0, QStringLiteral("Mang về 5"), 0, QStringLiteral("Mang về 5"),
         std::nullopt, 0},
        {"a table that is gone", 9, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1},
        {"a known table", 3, std::nullopt, 3, QStringLiteral("Bàn 3"), QStringLiteral("Tầng 1"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.tableLookups = 0;
        OnInitOrderingOrder init;
        init.tableId = c.tableId;
        init.tableName = c.tableName;
        start(init);
        ASSERT_TRUE(bloc->state().isInited);
        EXPECT_FALSE(order().localId.isEmpty());
        EXPECT_TRUE(order().orderItems.empty());
        EXPECT_EQ(order().personNum, 1);
        EXPECT_EQ(order().tableId, c.wantTableId);
        EXPECT_EQ(order().tableName, c.wantTableName);
        EXPECT_EQ(order().areaName, c.wantArea);
        EXPECT_EQ(world.tableLookups, c.lookups);
    }
}

TEST_F(OrderingOrderTest, TheShopsTaxRateFillsAnOrderWithoutTaxUnlessPaid) {
    world.shop.taxPercent = QStringLiteral("8");
    world.shop.typeTaxCalculation = 1;
    struct Case {
        const char* name;
        double orderTax;
        std::int64_t paymentStatus;
        bool notTaxable;
        double want;
    } cases[] = {
        {"no tax yet", 0, 0, false, 8},
        {"paid", 0, 2, false, 0},
        {"own tax", 5, 0, false, 5},
        {"shop not taxable", 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.shop.notTaxable = c.notTaxable;
        Order saved = orderingSavedOrder("S1", {orderingSavedLine("S1", "S1-1", 1, 1)});
        saved.taxPercent = c.orderTax;
        saved.paymentStatus = c.paymentStatus;
        OnInitOrderingOrder init;
        init.order = saved;
        start(init);
        EXPECT_EQ(order().taxPercent, c.want);
    }
}

TEST_F(OrderingOrderTest, SuccessiveStatesNeverCompareEqual) {
    start();
    const OrderingOrderState a = bloc->state().copyWith({});
    const OrderingOrderState b = a.copyWith({});
    EXPECT_NE(a, b);
    EXPECT_EQ(b.revision, a.revision + 1);
    OrderingOrderState::Changes flags;
    flags.rebuildItems = true;
    EXPECT_FALSE(a.copyWith(flags).copyWith({}).rebuildItems);
}

TEST_F(OrderingOrderTest, AnEventAddedAfterAConditionWaitsForIt) {
    make();
    bloc->addAfter(OnToggleSplitItem{true},
                   [](const OrderingOrderState& s) { return s.isInited; });
    orderingDrain();
    EXPECT_FALSE(bloc->state().isSplitItem);
    bloc->add(OnInitOrderingOrder{});
    orderingDrain();
    EXPECT_TRUE(bloc->state().isSplitItem);
    bloc->close();
    bloc->addAfter(OnToggleSplitItem{false}, [](const OrderingOrderState&) { return true; });
    orderingDrain();
    EXPECT_TRUE(bloc->state().isSplitItem);
}

TEST_F(OrderingOrderTest, TheHourlyTimerRunsOnlyWhileAnHourlyLineIsThere) {
    start();
    EXPECT_FALSE(bloc->hourlyTimerRunning());
    bloc->add(OnAddOrderItem{{{orderingProduct(1)}}, {}});
    orderingDrain();
    EXPECT_FALSE(bloc->hourlyTimerRunning());
    bloc->add(OnAddOrderItem{{{orderingProduct(2, 50000, 10)}}, {}});
    orderingDrain();
    ASSERT_TRUE(bloc->hourlyTimerRunning());
    const int revision = bloc->state().revision;
    clock.advance(std::chrono::seconds(30));
    orderingDrain();
    EXPECT_EQ(bloc->state().revision, revision + 1);
    EXPECT_TRUE(bloc->state().rebuildSummary);
    bloc->close();
    EXPECT_FALSE(bloc->hourlyTimerRunning());
}

}  // namespace
