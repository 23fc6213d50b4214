#include "ordering_order_fixture.h"

namespace {

Json orderingLog(const Order& order) {
    return order.logOrder ? Json::parse(order.logOrder->toStdString()) : Json::array();
}

TEST(StoredOrderMergeTest, EachSideKeepsWhatOnlyItChanged) {
    const Order base = orderingSavedOrder(
        "S1", {orderingSavedLine("S1", "A", 1, 1), orderingSavedLine("S1", "B", 2, 1),
               orderingSavedLine("S1", "C", 3, 1)});
    Order held = base;
    Order stored = base;
    held.orderItems.set(base.orderItems.items());
    stored.orderItems.set(base.orderItems.items());
    // Here: line A to 5, a new line N, the note and the guests.
    held.orderItems.edit()[0].number = 5;
    OrderItem added = orderingSavedLine("S1", "N", 4, 1);
    added.status = -1;
    held.orderItems.edit().push_back(added);
    held.note = QStringLiteral("ít cay");
    held.personNum = 6;
    held.logOrder = QStringLiteral(R"(["base","mine"])");
    // Elsewhere: line B to 3, line C gone, the guests, a new version and log entry.
    stored.orderItems.edit()[1].number = 3;
    stored.orderItems.edit().pop_back();
    stored.personNum = 4;
    stored.versionCode = 4;
    stored.logOrder = QStringLiteral(R"(["base","theirs"])");
    Order baseline = base;
    baseline.logOrder = QStringLiteral(R"(["base"])");

    const Order merged = StoredOrderMerge::merge(held, baseline, stored);
    std::map<QString, double> numbers;
    for (const OrderItem& line : merged.orderItems) numbers[line.orderProductLocalId] = line.number;
    EXPECT_EQ(numbers, (std::map<QString, double>{{"A", 5}, {"B", 3}, {"N", 1}}));
    EXPECT_EQ(merged.note, QStringLiteral("ít cay"));
    EXPECT_EQ(merged.personNum, 4);  // both changed it: the stored copy wins
    EXPECT_EQ(merged.versionCode, 4);
    EXPECT_EQ(orderingLog(merged), Json::parse(R"(["base","theirs","mine"])"));
}

TEST_F(OrderingOrderTest, AnOutsideChangeReachesTheScreenThroughTheWatchAndKeepsLocalWork) {
    const Order saved = orderingSavedOrder("S1", {orderingSavedLine("S1", "A", 1, 1)});
    OnInitOrderingOrder init;
    init.order = saved;
    start(init);
    world.stored["S1"] = *bloc->baselineOrder();
    bloc->add(OnToggleOrderReflexing{true});
    bloc->add(OnAddOrderItem{{{orderingProduct(2)}}, {}});
    bloc->add(OnChangeOrderNote{QStringLiteral("giao nhanh")});
    orderingDrain();

    Order theirs = world.stored["S1"];
    theirs.orderItems.edit()[0].number = 4;
    theirs.versionCode = 4;
    theirs.customerId = 0;
    world.store(theirs);
    clock.advance(std::chrono::milliseconds(699));
    orderingDrain();
    EXPECT_EQ(order().versionCode, 3);
    clock.advance(std::chrono::milliseconds(1));
    orderingDrain();
    ASSERT_EQ(order().versionCode, 4);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0].number, 4);
    EXPECT_EQ(lines()[1].productId, 2);
    EXPECT_EQ(order().note, QStringLiteral("giao nhanh"));
    EXPECT_EQ(bloc->baselineOrder()->versionCode, 4);
    EXPECT_TRUE(bloc->checkOrderHasChanges());
}

TEST_F(OrderingOrderTest, TheChangeCheckSeesEveryEditTheUserCanMake) {
    struct Case {
        const char* name;
        std::function<void(OrderingOrderBloc&)> edit;
        bool changed;
    } cases[] = {
        {"nothing", [](OrderingOrderBloc&) {}, false},
        {"note none to empty", [](OrderingOrderBloc& b) { b.add(OnChangeOrderNote{QString()}); }, false},
        {"note none to text", [](OrderingOrderBloc& b) { b.add(OnChangeOrderNote{QStringLiteral("a")}); }, true},
        {"guests", [](OrderingOrderBloc& b) { b.add(OnChangeNumberCustomers{5}); }, true},
        {"table", [](OrderingOrderBloc& b) {
             Table t;
             t.tableId = 8;
             t.name = QStringLiteral("Bàn 8");
             b.add(OnChangeTableInfo{t});
         }, true},
        {"new line", [](OrderingOrderBloc& b) { b.add(OnAddOrderItem{{{orderingProduct(3)}}, {}}); }, true},
        {"tax", [](OrderingOrderBloc& b) { b.add(OnChangeOrderTax{10}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnInitOrderingOrder init;
        init.order = orderingSavedOrder("S1", {orderingSavedLine("S1", "A", 1, 1)});
        start(init);
        c.edit(*bloc);
        orderingDrain();
        EXPECT_EQ(bloc->checkOrderHasChanges(), c.changed);
    }
}

TEST_F(OrderingOrderTest, AClosedScreenLeavesNoDraftEvenWithASavePending) {
    start();
    bloc->add(OnAddOrderItem{{{orderingProduct(1)}}, {}});
    orderingDrain();
    EXPECT_GT(bloc->drafts().pendingSaves(), 0);
    bloc->close();
    clock.advance(std::chrono::seconds(2));
    EXPECT_TRUE(box.keys().isEmpty());
}

TEST_F(OrderingOrderTest, ARestoredDraftIsShownAsItWasAndCatchesUpWithTheStore) {
    world.shop.taxPercent = QStringLiteral("8");
    const Order saved = orderingSavedOrder("S1", {orderingSavedLine("S1", "A", 1, 1)});
    OnInitOrderingOrder init;
    init.order = saved;
    init.offAutoIds = {12};
    start(init);
    world.stored["S1"] = *bloc->baselineOrder();
    world.customers[30] = OrderCustomer{30, 2, QStringLiteral("Chị Lan")};
    bloc->add(OnChangeCustomer{world.customers[30]});
    bloc->add(OnAddOrderItem{{{orderingProduct(2)}}, {}});
    OrderItem edited = lines()[0];
    edited.number = 3;
    bloc->add(OnUpdateOrderItem{edited, std::nullopt, orderingProduct(1), {}});
    orderingDrain();
    clock.advance(std::chrono::seconds(1));
    std::unique_ptr<OrderingOrderBloc> crashed = std::move(bloc);  // never closed

    // Meanwhile another writer moved the stored order on.
    Order theirs = world.stored["S1"];
    theirs.versionCode = 5;
    theirs.note = QStringLiteral("từ máy khác");
    world.stored["S1"] = theirs;

    world.shop.taxPercent = QStringLiteral("10");
    world.shop.typeTaxCalculation = 1;
    bool inited = false;
    std::pair<bool, bool> asked{true, true};
    OnInitOrderingOrder again;
    again.draftFlg = true;
    again.onInited = [&](bool a, bool b) {
        inited = true;
        asked = {a, b};
    };
    start(again);
    ASSERT_TRUE(inited);
    EXPECT_EQ(asked, std::make_pair(false, false));
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0].number, 3);
    EXPECT_EQ(order().taxPercent, 8);  // as drafted: the shop's new rate is not applied
    EXPECT_EQ(bloc->state().customer->name, QStringLiteral("Chị Lan"));
    EXPECT_EQ(bloc->state().offAutoIds, std::set<std::int64_t>{12});
    EXPECT_EQ(bloc->changedItemIds(), std::set<QString>{"A"});
    EXPECT_EQ(order().versionCode, 5);
    EXPECT_EQ(order().note, QStringLiteral("từ máy khác"));
}

}  // namespace
