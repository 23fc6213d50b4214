#include <gtest/gtest.h>

#include "table_orders/floor_plan_layout.h"
#include "table_orders/table_map_content.h"
#include "table_orders_fakes.h"

using namespace table_orders_test;

namespace {

// Two areas of two tables; table 31 has no area and 32 an area that was deleted.
class TableMapContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadTexts();
        state.allAreas = {area(1, QStringLiteral("Sân")), area(2, QString())};
        state.allTables = {table(11, 1), table(12, 1), table(21, 2), table(22, 2),
                           table(31, std::nullopt), table(32, 9)};
        for (const Table& t : state.allTables) state.mapTables[t.areaId.value_or(-1)].push_back(t);
    }

    void withOrders(std::vector<Order> orders) {
        state = state.copyWith({.orders = std::move(orders)});
    }

    static QStringList describe(const std::vector<TableMapGroup>& groups) {
        QStringList lines;
        for (const TableMapGroup& group : groups) {
            QStringList names;
            for (const TableMapFixedCard& card : group.fixedCards) {
                names << QStringLiteral("%1(%2)").arg(card.title).arg(card.orders.size());
            }
            for (const TableMapCard& card : group.cards) {
                names << (card.orders.empty() ? card.name
                                              : QStringLiteral("%1(%2)").arg(card.name).arg(card.orders.size()));
            }
            lines << group.title.value_or(QStringLiteral("-")) + QStringLiteral(": ") + names.join(',');
        }
        return lines;
    }

    TableOrdersState state;
};

TEST_F(TableMapContentTest, OpenTablesShowEveryOpenBillIncludingThoseWithoutAStoredPlace) {
    Order takeAway = order(QStringLiteral("t"), std::nullopt);
    takeAway.type = 1;
    takeAway.channelId = 24;
    withOrders({order("a", 11), order("b", 11), order("c", 31), order("d", 32),
                order("e", 99, "B99"), order("f", 99, "B99"), order("g", std::nullopt, "Khách 1"),
                order("h", std::nullopt, "Khách 1"), order("i", std::nullopt), takeAway});
    EXPECT_EQ(describe(TableMapContent::openTables(state)),
              (QStringList{"-: Mang đi(1),Giao hàng(0)", "-: Khách 1(1),Khách 1(1)",
                           "Sân: B11(2)", "Không xác định: B31(1),B32(1),B99(2)"}));
    const TableMapTabs tabs = TableMapTabs::from(state);
    ASSERT_EQ(tabs.tabs.size(), 4u);
    // Three stored tables are taken; two typed names and the deleted table's orders.
    EXPECT_EQ(tabs.tabs[0].badge, QStringLiteral("7"));
    EXPECT_EQ(tabs.tabs[1].badge, QStringLiteral("3"));
    EXPECT_EQ(tabs.tabs[2].badge, QStringLiteral("1/2"));
    EXPECT_EQ(tabs.tabs[3].badge, QStringLiteral("0/2"));
}

TEST_F(TableMapContentTest, EmptyTablesListsFreeTablesByAreaWithTheirDefaultProducts) {
    state.allTables[1].productDefault = QStringLiteral(R"({"products":[1,2]})");
    state.mapTables[1][1] = state.allTables[1];
    withOrders({order("a", 11), order("b", 21), order("c", 22)});
    const std::vector<TableMapGroup> groups = TableMapContent::emptyTables(state);
    EXPECT_EQ(describe(groups), (QStringList{"-: Mang đi(0),Giao hàng(0)", "Sân: B12",
                                             "Không xác định: B31,B32"}));
    EXPECT_EQ(groups[1].cards[0].productsText, QStringLiteral("[1,2]"));
}

TEST_F(TableMapContentTest, TheChosenTabDecidesTheBody) {
    withOrders({order("a", 11)});
    struct Case {
        const char* name;
        bool floorPlan;
        std::int64_t tab;
        QStringList expected;
    };
    const Case cases[] = {
        {"an area's tab lists all its tables", false, 2, {"-: B11(1),B12"}},
        {"a tab past the areas shows nothing", false, 4, {}},
        {"a floor plan needs a positive size", true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.isFloorPlanMode = c.floorPlan;
        state.tabIndex = c.tab;
        EXPECT_EQ(describe(TableMapContent::build(state)), c.expected);
    }
    state.allAreas[0].width = 600;
    state.allAreas[0].height = 400;
    state.isFloorPlanMode = true;
    state.tabIndex = 0;
    const std::vector<TableMapGroup> plan = TableMapContent::build(state);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_TRUE(plan[0].isFloorPlan);
    EXPECT_EQ(plan[0].cards.size(), 2u);
}

TEST_F(TableMapContentTest, TabsFollowTheModeAndChoosingOneSendsItsIndex) {
    struct Case {
        const char* name;
        bool floorPlan;
        bool orders;
        std::int64_t tab;
        QStringList labels;
        int selected;
        std::vector<std::int64_t> sends;
    };
    const Case cases[] = {
        {"list with orders", false, true, 2, {"Đang mở", "Đang trống", "Sân", ""}, 2, {0, 1, 2, 3}},
        {"list without orders", false, false, 1, {"Đang trống", "Sân", ""}, 0, {1, 2, 3}},
        {"floor plan", true, true, 1, {"Sân", ""}, 1, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.isFloorPlanMode = c.floorPlan;
        withOrders(c.orders ? std::vector<Order>{order("a", 11)} : std::vector<Order>{});
        state.tabIndex = c.tab;
        const TableMapTabs tabs = TableMapTabs::from(state);
        QStringList labels;
        std::vector<std::int64_t> sends;
        for (const TableMapTab& tab : tabs.tabs) {
            labels << tab.label;
            sends.push_back(tab.tabIndex);
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(tabs.selected, c.selected);
        EXPECT_EQ(sends, c.sends);
    }
    EXPECT_EQ(TableMapTabs::badgeText(9), QStringLiteral("9"));
    EXPECT_EQ(TableMapTabs::badgeText(12), QStringLiteral("9+"));
}

TEST_F(TableMapContentTest, TheTabRowRedrawsForTakenTablesNotForAmounts) {
    withOrders({order("a", 11)});
    const TableOrdersState before = state;
    std::vector<Order> changed = state.orders;
    changed[0].grandTotal = 120000;
    TableOrdersState amount = before.copyWith({.orders = changed});
    EXPECT_FALSE(TableMapTabs::needsRebuild(before, amount));
    TableOrdersState taken = before.copyWith({.orders = std::vector<Order>{order("a", 11), order("b", 12)}});
    EXPECT_TRUE(TableMapTabs::needsRebuild(before, taken));
    TableOrdersState typed = before.copyWith({.orders = std::vector<Order>{order("a", 11), order("t", std::nullopt, "X")}});
    EXPECT_TRUE(TableMapTabs::needsRebuild(before, typed));
    EXPECT_TRUE(TableMapTabs::needsRebuild(before, before.copyWith({.rebuildCategories = true})));
}

TEST_F(TableMapContentTest, GridColumnsFitTheWidth) {
    EXPECT_EQ(TableMapContent::gridColumns(500, false), 2);
    EXPECT_EQ(TableMapContent::gridColumns(100, false), 1);
    EXPECT_EQ(TableMapContent::gridColumns(900, true), 4);
    EXPECT_EQ(TableMapContent::gridColumns(0, true), 1);
}

TEST(FloorPlanLayoutTest, SeatsAroundRoundAndRectangularTables) {
    auto boxes = [](const std::vector<FloorPlanSeat>& seats) {
        QStringList out;
        for (const FloorPlanSeat& s : seats) {
            out << QStringLiteral("%1,%2 %3x%4 r%5")
                       .arg(std::round(s.box.x()))
                       .arg(std::round(s.box.y()))
                       .arg(s.box.width())
                       .arg(s.box.height())
                       .arg(s.rotation);
        }
        return out;
    };
    // Radius 50 about (40, 40): top, right, bottom, left, each turned along the circle.
    EXPECT_EQ(boxes(FloorPlanLayout::roundSeats(80, 80, 4)),
              (QStringList{"26,-16 28x12 r0", "76,34 28x12 r90", "26,84 28x12 r180",
                           "-24,34 28x12 r270"}));
    EXPECT_EQ(boxes(FloorPlanLayout::rectangularSeats(80, 80, 4)),
              (QStringList{"26,-16 28x12 r0", "84,26 12x28 r0", "26,84 28x12 r0",
                           "-16,26 12x28 r0"}));
    // 200 by 40: two on top, none on the right raised to one, two below, none on the left.
    EXPECT_EQ(boxes(FloorPlanLayout::rectangularSeats(200, 40, 4)),
              (QStringList{"53,-16 28x12 r0", "119,-16 28x12 r0", "204,10 12x28 r0",
                           "53,44 28x12 r0", "119,44 28x12 r0"}));
    // Rounding alone can draw more seats than asked: a square table with 2 gets one on the top,
    // the bottom and the right edge.
    EXPECT_EQ(boxes(FloorPlanLayout::rectangularSeats(80, 80, 2)),
              (QStringList{"26,-16 28x12 r0", "84,26 12x28 r0", "26,84 28x12 r0"}));
    EXPECT_TRUE(FloorPlanLayout::rectangularSeats(80, 80, 0).empty());

    Table t = table(1, 1);
    t.seatsData = QStringLiteral(R"({"seat_positions":[{"x":5,"y":-20,"rotation":45}]})");
    EXPECT_TRUE(FloorPlanLayout::seats(t).empty());  // no seat count: no seats at all
    t.seats = 6;
    EXPECT_EQ(boxes(FloorPlanLayout::seats(t)), QStringList{"5,-20 28x12 r45"});
    t.seatsData = QStringLiteral(R"({"seat_positions":[]})");
    EXPECT_EQ(FloorPlanLayout::seats(t).size(), 6u);  // an empty layout: the automatic one
}

}  // namespace
