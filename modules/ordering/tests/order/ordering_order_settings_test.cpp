#include "data/entities/order/discharge_dto.h"
#include "ordering_order_fixture.h"

namespace {

TEST_F(OrderingOrderTest, ABookingTimeMovesTimedLinesToTheNewDayKeepingTheirHours) {
    OrderItem timed = orderingSavedLine("S1", "T", 1, 1);
    timed.fromTime = QStringLiteral("2024-05-01 10:00:00");
    timed.toTime = QStringLiteral("2024-05-01 11:30:00");
    OrderItem closed = timed;
    closed.orderProductLocalId = QStringLiteral("K");
    closed.status = 5;
    OrderItem untimed = orderingSavedLine("S1", "U", 2, 1);
    untimed.fromTime = QStringLiteral("soon");
    untimed.toTime = QStringLiteral("later");
    OnInitOrderingOrder init;
    init.order = orderingSavedOrder("S1", {timed, closed, untimed});
    start(init);
    bloc->add(OnChangeBookingTime{QDateTime(QDate(2024, 5, 9), QTime(18, 0))});
    orderingDrain();
    EXPECT_EQ(order().bookingTime, QStringLiteral("2024-05-09 18:00:00"));
    EXPECT_EQ(lines()[0].fromTime, QStringLiteral("2024-05-09 10:00:00"));
    EXPECT_EQ(lines()[0].toTime, QStringLiteral("2024-05-09 11:30:00"));
    EXPECT_EQ(lines()[1].fromTime, QStringLiteral("2024-05-01 10:00:00"));
    EXPECT_EQ(lines()[2].fromTime, QStringLiteral("soon"));
    EXPECT_EQ(bloc->state().bookingTime, QDateTime(QDate(2024, 5, 9), QTime(18, 0)));
}

TEST_F(OrderingOrderTest, TheAdjustmentEditorSetsOneManualEntryAndZeroRemovesIt) {
    OnInitOrderingOrder init;
    init.order = orderingSavedOrder("S1", {orderingSavedLine("S1", "A", 1, 2)});
    start(init);
    bloc->add(OnChangeOrderDiscount{OrderAdjustmentValue{10, true, QStringLiteral("Khách quen"), true},
                                    std::nullopt});
    orderingDrain();
    QList<DischargeDto> entries = OrderExtraDiscountSurchargeExt::getExtraDiscounts(order());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].type, DischargeDto::kManualType);
    EXPECT_EQ(entries[0].percent, 10);
    EXPECT_EQ(entries[0].applyOnOriginalPriceFlg, 0);
    EXPECT_EQ(entries[0].reason, QStringLiteral("Khách quen"));

    world.denied.insert(QStringLiteral("addEditOrder"));
    bloc->add(OnChangeOrderDiscount{OrderAdjustmentValue{0, true, {}, false}, std::nullopt});
    orderingDrain();
    EXPECT_EQ(OrderExtraDiscountSurchargeExt::getExtraDiscounts(order()).size(), 1);

    world.denied.clear();
    bloc->add(OnChangeOrderDiscount{OrderAdjustmentValue{0, true, {}, false}, std::nullopt});
    orderingDrain();
    EXPECT_TRUE(OrderExtraDiscountSurchargeExt::getExtraDiscounts(order()).isEmpty());
}

TEST_F(OrderingOrderTest, ATableFromAScanChangesOnlyTheTableFields) {
    OnInitOrderingOrder init;
    init.order = orderingSavedOrder("S1", {orderingSavedLine("S1", "A", 1, 2)});
    start(init);
    const double total = order().grandTotal;
    Table table;
    table.tableId = 4;
    table.name = QStringLiteral("Bàn 4");
    table.areaId = 2;
    table.areaName = QStringLiteral("Sân vườn");
    bloc->add(OnChangeTableInfo{table});
    orderingDrain();
    EXPECT_EQ(order().tableId, 4);
    EXPECT_EQ(order().tableName, QStringLiteral("Bàn 4"));
    EXPECT_EQ(order().areaName, QStringLiteral("Sân vườn"));
    EXPECT_EQ(order().grandTotal, total);
    EXPECT_FALSE(bloc->state().rebuildItems);
}

}  // namespace

namespace {

TEST_F(OrderingOrderTest, TableOperationsShareOneDroppableLaneAndPauseTheWatch) {
    OnInitOrderingOrder init;
    init.order = orderingSavedOrder("S1", {orderingSavedLine("S1", "A", 1, 2)});
    start(init);
    bloc->add(OnToggleOrderReflexing{true});
    orderingDrain();
    ASSERT_TRUE(bloc->reflex().isWatching());
    const Order target = orderingSavedOrder("S2", {orderingSavedLine("S2", "B", 2, 1)});
    Table table;
    table.tableId = 6;
    bool merged = false;
    bloc->add(OnMergeToOrder{target, false, [&] { merged = true; }});
    bloc->add(OnMoveToTable{table, false});  // dropped: the merge still waits
    orderingDrain();
    EXPECT_EQ(world.tableOperations, 1);
    EXPECT_TRUE(bloc->operationRunning());
    EXPECT_FALSE(bloc->reflex().isWatching());
    bloc->add(OnAddOrderItem{{{orderingProduct(3)}}, {}});  // taps are not held up
    orderingDrain();
    EXPECT_EQ(lines().size(), 2u);

    world.tableAnswer->complete(OrderTableOperationResult{false, QString()});
    orderingDrain();
    EXPECT_FALSE(merged);
    EXPECT_TRUE(bloc->reflex().isWatching());
    EXPECT_EQ(world.toasts.back(), QStringLiteral("Gộp bàn thất bại!"));

    bloc->add(OnMergeToOrder{target, false, [&] { merged = true; }});
    orderingDrain();
    world.tableAnswer->complete(OrderTableOperationResult{true, QString()});
    orderingDrain();
    EXPECT_TRUE(merged);
    EXPECT_FALSE(bloc->reflex().isWatching());
    EXPECT_EQ(world.toasts.back(), QStringLiteral("Gộp bàn thành công!"));
    EXPECT_FALSE(bloc->operationRunning());
}

}  // namespace

namespace {

OrderItem orderingCardUse(const QString& id, std::int64_t status) {
    OrderItem line = orderingSavedLine("S1", id, 5, 1);
    line.customerTreatmentCardId = 7;
    line.customerTreatmentCardUseFlg = 1;
    line.status = status;
    return line;
}

TEST_F(OrderingOrderTest, TreatmentUsesFollowTheWantedCount) {
    Product service = orderingProduct(5, 100000, 2);
    world.shop = ShopOptions();
    struct Case {
        const char* name;
        std::vector<OrderItem> lines;
        int wanted;
        bool withMeta;
        bool inCatalogue;
        std::vector<std::int64_t> wantStatuses;  // of the card's lines, in order
        QString wantNote;                          // of the last line
    } cases[] = {
        {"two new uses", {}, 2, true, true, {-1, -1}, QStringLiteral("Dùng thẻ dịch vụ Gói 10 buổi")},
        {"no meta", {}, 1, false, true, {-1}, QStringLiteral("Dùng thẻ dịch vụ")},
        {"not in the catalogue", {}, 2, true, false, {}, QString()},
        {"three down to one", {orderingCardUse("A", 4), orderingCardUse("B", -1), orderingCardUse("C", 4)},
         1, true, true, {4, 5}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderingOrderEnvironment env = world.environment(&box);
        env.loadProduct = [&](std::int64_t id) -> std::optional<Product> {
            if (c.inCatalogue && id == 5) return service;
            return std::nullopt;
        };
        bloc = std::make_unique<OrderingOrderBloc>(env, &counter);
        OnInitOrderingOrder init;
        init.order = orderingSavedOrder("S1", c.lines);
        bloc->add(init);
        orderingDrain();
        OnApplyTreatmentUsage usage;
        usage.usageByKey[{7, 5}] = c.wanted;
        if (c.withMeta)
            usage.inventoryMetaByKey[{7, 5}] =
                TreatmentInventoryMeta{std::nullopt, 0, QStringLiteral("Gói 10 buổi"), std::nullopt};
        bloc->add(usage);
        orderingDrain();
        std::vector<std::int64_t> statuses;
        for (const OrderItem& line : lines()) statuses.push_back(line.status.value_or(-1));
        EXPECT_EQ(statuses, c.wantStatuses);
        if (!c.wantNote.isEmpty()) {
            const std::vector<OrderItem> all = lines();
            const OrderItem& last = all.back();
            EXPECT_EQ(last.noteProduct, c.wantNote);
            EXPECT_EQ(last.customerTreatmentCardId, 7);
            EXPECT_EQ(last.fromTime, QStringLiteral("2024-05-01 12:00:00"));
            EXPECT_EQ(last.toTime, QStringLiteral("2024-05-01 12:30:00"));
        }
    }
}

}  // namespace
