#include "ordering_roads_fakes.h"

namespace {

Order orderingSaveSample() {
    return orderingSavedOrder("S1", {orderingSavedLine("S1", "A", 1, 1)});
}

TEST_F(OrderingRoadsTest, ANewOrderSavedAtTheCounterTakesTheNewStatusAndTheTimeOfTheSave) {
    Order fresh("N1", kOrderingShopId);
    fresh.status = -1;
    fresh.versionCode = 0;
    fresh.orderItems.set({orderingNewLine("N1", "L1", 1)});
    startOn(fresh);
    roads.newStatus = 3;
    bloc->add(OnSaveOrder{});
    orderingDrain();
    ASSERT_EQ(roads.saves.size(), 1u);
    const Order& saved = roads.saves[0].order;
    const QString now = QStringLiteral("2024-05-01 12:00:00");
    EXPECT_EQ(saved.status, 3);
    EXPECT_EQ(saved.bookingTime, now);
    for (const auto& stamp : {saved.regdate, saved.regdateLocal, saved.orderDate, saved.lastUpdate,
                              saved.lastUpdateLocal})
        EXPECT_EQ(stamp, now);
    EXPECT_EQ(saved.versionCode, 0);  // a first save leaves the version to the queue
    EXPECT_EQ(saved.orderItems.items()[0].status, 3);
    EXPECT_NE(saved.logOrder.value_or(QString()).indexOf(QStringLiteral("tạo mới")), -1);
    EXPECT_EQ(world.toasts.back(), QStringLiteral("Lưu đơn hàng thành công"));
    EXPECT_EQ(savedCalls, 1);
}

TEST_F(OrderingRoadsTest, CounterSaveOutcomes) {
    struct Case {
        const char* name;
        std::optional<QString> refuse;
        std::vector<QString> printed;
        bool printKitchenSum;
        std::vector<TypePrint> wantPrints;
        int wantSaves;       // the save, and the print-count save when lines were printed
        bool wantScheduled;  // an upload scheduled at once
    } cases[] = {
        {"kitchen printed", std::nullopt, {"L1"}, false, {TypePrint::kitchen}, 2, false},
        {"kitchen and summary", std::nullopt, {"L1"}, true,
         {TypePrint::kitchen, TypePrint::kitchenSum}, 2, false},
        {"nothing printed", std::nullopt, {}, false, {TypePrint::kitchen}, 1, true},
        {"refused", QStringLiteral("Đơn đã thay đổi"), {}, false, {}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roads = OrderingRoads{&world};
        world.toasts.clear();
        savedCalls = 0;
        roads.refuseSave = c.refuse;
        roads.printedIds = c.printed;
        roads.switches.printKitchenSum = c.printKitchenSum;
        startOn(orderingSaveSample());
        bloc->add(OnAddOrderItem{{{orderingProduct(2)}}, {}});
        orderingDrain();
        const QString newId = lines().back().orderProductLocalId;
        if (!c.printed.empty()) roads.printedIds = {newId};
        bloc->add(OnSaveOrder{TypePrint::kitchen, true, std::nullopt, false, false});
        orderingDrain();

        ASSERT_EQ(int(roads.saves.size()), c.wantSaves);
        EXPECT_EQ(roads.saves[0].delay, 15);
        std::vector<TypePrint> kinds;
        for (const OrderingPrintJob& job : roads.prints) kinds.push_back(job.kind);
        EXPECT_EQ(kinds, c.wantPrints);
        EXPECT_EQ(!roads.scheduled.empty(), c.wantScheduled);
        if (c.refuse) {
            EXPECT_EQ(world.toasts.back(), *c.refuse);
            EXPECT_EQ(savedCalls, 0);
            EXPECT_EQ(lines().size(), 2u);  // the screen keeps its order
            EXPECT_TRUE(bloc->reflex().isWatching());
            continue;
        }
        // The ticket holds the unsaved line only, as it stood before the save.
        ASSERT_EQ(roads.prints[0].order.orderItems.items().size(), 1u);
        EXPECT_EQ(roads.prints[0].order.orderItems.items()[0].orderProductLocalId, newId);
        EXPECT_EQ(savedCalls, 1);
        EXPECT_FALSE(bloc->reflex().isWatching());  // the screen leaves
        if (c.wantSaves == 2) {
            const Order& counted = roads.saves[1].order;
            EXPECT_EQ(counted.versionCode, roads.saves[0].order.versionCode + 1);
            for (const OrderItem& line : counted.orderItems)
                EXPECT_EQ(line.timesPrinted.value_or(0), line.orderProductLocalId == newId ? 1 : 0);
        }
    }
}

TEST_F(OrderingRoadsTest, PrintCountsGoOntoTheOrderAsStoredWhenThePrinterAnswers) {
    startOn(orderingSaveSample());
    bloc->add(OnAddOrderItem{{{orderingProduct(2)}}, {}});
    orderingDrain();
    roads.printedIds = {lines().back().orderProductLocalId};
    roads.holdPrints = true;
    bloc->add(OnSaveOrder{TypePrint::kitchen, true, std::nullopt, false, false});
    orderingDrain();
    ASSERT_EQ(roads.heldPrints.size(), 1u);
    // Someone saves the order again while the kitchen printer works.
    Order meanwhile = world.stored["S1"];
    meanwhile.versionCode += 1;
    meanwhile.note = QStringLiteral("thêm đá");
    world.stored["S1"] = meanwhile;
    release(roads.heldPrints);
    ASSERT_EQ(roads.saves.size(), 2u);
    EXPECT_EQ(roads.saves[1].order.note, QStringLiteral("thêm đá"));
    EXPECT_EQ(roads.saves[1].order.versionCode, meanwhile.versionCode + 1);
}

TEST_F(OrderingRoadsTest, AnOperationStartedWhileAnotherWaitsIsDropped) {
    struct Case {
        const char* name;
        std::function<void(OrderingOrderBloc&)> add;
        std::function<int(const OrderingRoads&)> calls;
        std::function<void(OrderingRoads&)> hold;
    } cases[] = {
        {"save", [](OrderingOrderBloc& b) { b.add(OnSaveOrder{TypePrint::kitchen}); },
         [](const OrderingRoads& r) { return int(r.saves.size()); },
         [](OrderingRoads& r) { r.holdSaves = true; }},
        {"provisional", [](OrderingOrderBloc& b) { b.add(OnPrintProvisional{}); },
         [](const OrderingRoads& r) { return r.printsOf(TypePrint::provisional); },
         [](OrderingRoads& r) { r.holdPrints = true; }},
        {"cancel", [](OrderingOrderBloc& b) { b.add(OnCancelOrder{QStringLiteral("khách về")}); },
         [](const OrderingRoads& r) { return r.cancels; },
         [](OrderingRoads& r) { r.holdCancels = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roads = OrderingRoads{&world};
        c.hold(roads);
        startOn(orderingSaveSample());
        bloc->add(OnAddOrderItem{{{orderingProduct(2)}}, {}});
        orderingDrain();
        c.add(*bloc);
        c.add(*bloc);
        bloc->add(OnSaveOrder{});  // any other long operation waits its turn too
        orderingDrain();
        EXPECT_EQ(c.calls(roads), 1);
        release(roads.heldSaves);
        release(roads.heldPrints);
        release(roads.heldCancels);
        EXPECT_EQ(c.calls(roads), 1);
        EXPECT_LE(roads.printsOf(TypePrint::kitchen), 1);
        EXPECT_FALSE(bloc->operationRunning());
    }
}

TEST_F(OrderingRoadsTest, AnOnlineSaveTheServerAcceptedIsShownAndBecomesTheBaseline) {
    online = true;
    roads.cashier = false;
    startOn(orderingSaveSample());
    bloc->add(OnAddOrderItem{{{orderingProduct(2)}}, {}});
    orderingDrain();
    bloc->add(OnSaveOrder{std::nullopt, true});
    orderingDrain();
    ASSERT_EQ(roads.saves.size(), 1u);
    EXPECT_TRUE(roads.saves[0].online);
    EXPECT_EQ(world.toasts.back(), QStringLiteral("Lưu đơn hàng thành công"));
    EXPECT_EQ(savedCalls, 1);
    EXPECT_EQ(bloc->baselineOrder()->code, QStringLiteral("HD0001"));
    EXPECT_EQ(bloc->baselineOrder()->orderItems.items().size(), 2u);

    roads.refuseSave = QStringLiteral("Máy chủ từ chối");
    bloc->add(OnChangeOrderNote{QStringLiteral("ít đá")});
    bloc->add(OnSaveOrder{std::nullopt, true});
    orderingDrain();
    EXPECT_EQ(world.toasts.back(), QStringLiteral("Máy chủ từ chối"));
    EXPECT_EQ(order().note, QStringLiteral("ít đá"));
    EXPECT_EQ(savedCalls, 1);
    EXPECT_TRUE(bloc->reflex().isWatching());
}

TEST_F(OrderingRoadsTest, HandheldSaveThroughTheCashierByAnswer) {
    Order paid = orderingSaveSample();
    paid.paymentStatus = 2;
    paid.status = 3;
    struct Case {
        const char* name;
        OrderingCashierAnswer answer;
        int wantSaved;
        std::vector<QString> wantDialogs;
        int wantNoConnection;
        int wantTerminal;
        bool wantWatching;
    } cases[] = {
        {"success", {OrderingCashierStatus::success, orderingSaveSample(), {}}, 1, {}, 0, 0, false},
        {"refused", {OrderingCashierStatus::error, std::nullopt, QStringLiteral("Bàn đã khóa")}, 0,
         {QStringLiteral("Bàn đã khóa")}, 0, 0, true},
        {"not connected", {OrderingCashierStatus::notConnected, std::nullopt, {}}, 0, {}, 1, 0, true},
        {"time-out", {OrderingCashierStatus::timeout, std::nullopt, {}}, 0,
         {QStringLiteral("Đã có lỗi xảy ra")}, 0, 0, true},
        {"paid elsewhere", {OrderingCashierStatus::error, paid, QStringLiteral("x")}, 0, {}, 0, 1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roads = OrderingRoads{&world};
        roads.cashier = false;
        roads.switches.enablePrintKitchen = true;
        savedCalls = 0;
        startOn(orderingSaveSample());
        bloc->add(OnAddOrderItem{{{orderingProduct(2)}}, {}});
        orderingDrain();
        roads.answers = {c.answer};
        bloc->add(OnSaveOrder{TypePrint::kitchen, true});
        orderingDrain();
        ASSERT_EQ(roads.requests.size(), 1u);
        const OrderingCashierRequest& sent = roads.requests[0];
        EXPECT_EQ(sent.action, OrderingCashierAction::updateOrder);
        EXPECT_EQ(sent.printKitchenItemIds->size(), 1u);
        EXPECT_EQ(sent.selectedTemplateIds->at(2), 9);
        EXPECT_EQ(savedCalls, c.wantSaved);
        EXPECT_EQ(roads.dialogs, c.wantDialogs);
        EXPECT_EQ(roads.noConnectionDialogs, c.wantNoConnection);
        EXPECT_EQ(roads.terminalDialogs, c.wantTerminal);
        EXPECT_EQ(bloc->reflex().isWatching(), c.wantWatching);
        if (c.wantTerminal) EXPECT_EQ(world.stored["S1"].synFlag, 2);
    }
}

TEST_F(OrderingRoadsTest, AHandheldThatPrintsItsOwnTicketsReportsThePrintedLines) {
    roads.cashier = false;
    roads.switches.printKitchenPda = true;
    startOn(orderingSaveSample());
    bloc->add(OnAddOrderItem{{{orderingProduct(2)}}, {}});
    orderingDrain();
    const QString newId = lines().back().orderProductLocalId;
    roads.printedIds = {newId};
    roads.answers = {{OrderingCashierStatus::success, orderingSaveSample(), {}},
                     {OrderingCashierStatus::timeout, std::nullopt, {}},
                     {OrderingCashierStatus::success, std::nullopt, {}}};
    roads.retryAnswers = {true};
    bloc->add(OnSaveOrder{TypePrint::kitchen, true});
    orderingDrain();
    ASSERT_EQ(roads.requests.size(), 3u);
    EXPECT_FALSE(roads.requests[0].selectedTemplateIds.has_value());
    EXPECT_EQ(roads.printsOf(TypePrint::kitchen), 1);
    EXPECT_EQ(roads.requests[1].action, OrderingCashierAction::updateTimesPrint);
    EXPECT_EQ(roads.requests[2].printedKitchenItemIds, std::vector<QString>{newId});
    EXPECT_EQ(roads.dialogs, std::vector<QString>{QStringLiteral("Không nhận được phản hồi từ máy thu ngân")});
}

TEST_F(OrderingRoadsTest, OnlyAMoveThatSucceededIsRolledBackToByAFailedSave) {
    roads.cashier = false;
    Table table;
    table.tableId = 6;
    for (bool moveSucceeds : {false, true}) {
        SCOPED_TRACE(moveSucceeds ? "after a move" : "after a failed move");
        startOn(orderingSaveSample());
        bloc->add(OnMoveToTable{table, false});
        orderingDrain();
        world.tableAnswer->complete(OrderTableOperationResult{moveSucceeds, QString()});
        orderingDrain();
        bloc->add(OnAddOrderItem{{{orderingProduct(2)}}, {}});
        orderingDrain();
        roads.answers = {{OrderingCashierStatus::timeout, std::nullopt, {}}};
        bloc->add(OnSaveOrder{});
        orderingDrain();
        EXPECT_EQ(lines().size(), moveSucceeds ? 1u : 2u);
    }
}

}  // namespace
