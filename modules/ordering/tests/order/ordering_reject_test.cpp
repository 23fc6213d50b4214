#include "ordering_roads_fakes.h"

#include "sync_wait.h"

namespace {

// A confirmed line A, a pending line P and a pending line I the server marked invalid.
Order orderingRejectSample() {
    OrderItem confirmed = orderingSavedLine("S1", "A", 1, 1);
    OrderItem pending = orderingSavedLine("S1", "P", 2, 1);
    pending.status = 1;
    OrderItem invalid = orderingSavedLine("S1", "I", 3, 1);
    invalid.status = 0;
    invalid.orderProductInvalid = 1;
    return orderingSavedOrder("S1", {confirmed, pending, invalid});
}

std::optional<std::int64_t> orderingRejectStatusOf(const Order& order, const char* id) {
    for (const OrderItem& line : order.orderItems) {
        if (line.orderProductLocalId == QLatin1String(id)) return line.status;
    }
    return std::nullopt;
}

TEST_F(OrderingRoadsTest, RejectingPendingLinesSavesOnlyThemAndKeepsWhatWasAddedMeanwhile) {
    startOn(orderingRejectSample());
    roads.holdSaves = true;
    bloc->add(OnRejectOrderItemPending{});
    orderingDrain();
    // A second tap while the save runs is dropped; a line added meanwhile stays on screen.
    bloc->add(OnRejectOrderItemPending{});
    bloc->add(OnAddOrderItem{{PickedProduct{orderingProduct(9), std::nullopt}}, {}});
    orderingDrain();
    ASSERT_EQ(roads.saves.size(), 1u);
    const Order& sent = roads.saves[0].order;
    EXPECT_EQ(orderingRejectStatusOf(sent, "A"), 4);
    EXPECT_EQ(orderingRejectStatusOf(sent, "P"), 5);
    EXPECT_EQ(orderingRejectStatusOf(sent, "I"), 0);
    EXPECT_TRUE(roads.saves[0].online);
    EXPECT_EQ(roads.saves[0].priority, OrderProcessingPriority::ui);

    release(roads.heldSaves);
    EXPECT_EQ(orderingRejectStatusOf(order(), "P"), 5);
    EXPECT_EQ(orderingRejectStatusOf(order(), "A"), 4);
    ASSERT_EQ(lines().size(), 4u);
    EXPECT_EQ(lines().back().productId, 9);
    EXPECT_EQ(order().versionCode, world.stored["S1"].versionCode);
    // The rejection is stored; the line added meanwhile is still unsaved.
    EXPECT_TRUE(bloc->checkOrderHasChanges());
    EXPECT_EQ(savedCalls, 0);
}

TEST_F(OrderingRoadsTest, ARefusedRejectLeavesTheOrderAsItWasAndSaysWhy) {
    startOn(orderingRejectSample());
    roads.refuseSave = QStringLiteral("Mất kết nối");
    bloc->add(OnRejectOrderItemPending{});
    orderingDrain();
    EXPECT_EQ(orderingRejectStatusOf(order(), "P"), 1);
    ASSERT_FALSE(world.toasts.empty());
    EXPECT_EQ(world.toasts.back(), QStringLiteral("Mất kết nối"));
    EXPECT_EQ(order().versionCode, 3);

    // Without pending lines there is nothing to reject and nothing is sent.
    roads.refuseSave.reset();
    roads.saves.clear();
    startOn(orderingSavedOrder("S2", {orderingSavedLine("S2", "A", 1, 1)}));
    bloc->add(OnRejectOrderItemPending{});
    orderingDrain();
    EXPECT_TRUE(roads.saves.empty());
}

struct OrderingDiscardCall {
    QSet<QString> released;
    std::optional<Order> baseline;
    std::size_t lines = 0;
};

TEST_F(OrderingOrderTest, DiscardingReleasesTheEditsCodesOnceUnderTheLoadingLayer) {
    std::vector<OrderingDiscardCall> calls;
    int loading = 0;
    OrderingOrderEnvironment env = world.environment(&box);
    env.showLoading = [&] { ++loading; };
    env.closeLoading = [&] { --loading; };
    env.unlockCodesOnDiscard = [&](std::vector<Promotion>, Order held, std::optional<OrderCustomer>,
                                   QSet<QString> released, std::vector<Promotion>,
                                   std::optional<Order> baseline) -> QCoro::Task<QSet<QString>> {
        calls.push_back({released, baseline, held.orderItems.items().size()});
        co_return QSet<QString>{QStringLiteral("7-SALE10")};
    };
    bloc = std::make_unique<OrderingOrderBloc>(env, &counter);
    bloc->add(OnInitOrderingOrder{});
    orderingDrain();
    bloc->add(OnAddOrderItem{{PickedProduct{orderingProduct(1), std::nullopt}}, {}});
    orderingDrain();

    syncWait(bloc->unlockPromotionCodesOnDiscard());
    syncWait(bloc->unlockPromotionCodesOnDiscard());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].lines, 1u);
    ASSERT_TRUE(calls[0].baseline.has_value());
    EXPECT_TRUE(calls[0].baseline->orderItems.empty());
    EXPECT_TRUE(calls[0].released.isEmpty());
    // What went out once is never asked for again by this screen.
    EXPECT_EQ(calls[1].released, QSet<QString>{QStringLiteral("7-SALE10")});
    EXPECT_EQ(bloc->releasedCodes().count(QStringLiteral("7-SALE10")), 1u);
    EXPECT_EQ(loading, 0);
}

TEST_F(OrderingOrderTest, OnlyARestoredCrashDraftSendsTheWaitingCodeReleasesAgain) {
    int retries = 0;
    OrderingOrderEnvironment env = world.environment(&box);
    env.retryPendingUnlocks = [&]() -> QCoro::Task<void> {
        ++retries;
        co_return;
    };
    bloc = std::make_unique<OrderingOrderBloc>(env, &counter);
    bloc->add(OnInitOrderingOrder{});
    orderingDrain();
    bloc->add(OnAddOrderItem{{PickedProduct{orderingProduct(1), std::nullopt}}, {}});
    orderingDrain();
    clock.advance(std::chrono::seconds(2));  // the order's draft write is debounced
    orderingDrain();
    EXPECT_EQ(retries, 0);

    OrderProductCounter restoredCounter;
    OrderingOrderBloc restored(env, &restoredCounter);
    OnInitOrderingOrder reopen;
    reopen.draftFlg = true;
    restored.add(std::move(reopen));
    orderingDrain();
    ASSERT_TRUE(restored.state().isInited);
    ASSERT_EQ(restored.state().order().orderItems.items().size(), 1u);
    EXPECT_EQ(retries, 1);
}

}  // namespace
