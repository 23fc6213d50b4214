#include <gtest/gtest.h>

#include <QCoreApplication>

#include "common/utils/date_time_utils.h"
#include "order_serving_fakes.h"
#include "widget_test_support.h"

using namespace serving_fakes;
using namespace order_serving;

namespace {

class OrderServingBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadTexts();
        clock.setNow(QDateTime(QDate(2024, 1, 1), QTime(9, 30, 15)));
    }
    void TearDown() override {
        if (bloc) bloc->close();
        bloc.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    OrderServingBloc& start() {
        bloc = std::make_unique<OrderServingBloc>(world.environment());
        bloc->add(OnInitOrderServing{});
        EXPECT_TRUE(widget_test::spinUntil([&] { return bloc->state().rebuildStatuses; }));
        return *bloc;
    }
    // Lets the handlers run, then the observer's quiet time pass.
    void settle() {
        widget_test::spin();
        clock.advance(std::chrono::milliseconds(250));
        widget_test::spin();
    }
    Order stored(const QString& id) { return world.stored.at(id).clone(); }
    OrderItem storedLine(const QString& orderId, const QString& lineId) {
        return *findLine(world.stored.at(orderId), lineId);
    }
    void tap(const QString& orderId, const QString& lineId,
             std::optional<UnifiedOrderStatus> status = std::nullopt) {
        const Order o = stored(orderId);
        bloc->add(OnChangeItemStatus{o, *findLine(o, lineId), status});
    }

    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    FakeServingWorld world;
    std::unique_ptr<OrderServingBloc> bloc;
};

OrderItem toppingOf(const QString& orderId, const QString& parentId) {
    OrderItem t = line(orderId, parentId + QStringLiteral("-t"), 900, kNew);
    t.orderProductParentId = parentId;
    return t;
}

TEST_F(OrderServingBlocTest, InitialisationPicksTheSlotsAndLoadsTheBoardOldestFirst) {
    world.put(order("late", kNew, {}, QStringLiteral("2024-01-01 10:00:00")));
    world.put(order("bad", kNew, {}, QStringLiteral("not a date")));
    world.put(order("early", kNew, {}, QStringLiteral("2024-01-01 07:00:00")));
    world.put(order("none", kNew, {}, std::nullopt));
    world.put(order("gone", 5, {}));
    const OrderServingState& s = start().state();

    ASSERT_TRUE(s.newStatus && s.inProgressStatus && s.processedStatus && s.servedStatus &&
                s.completedStatus);
    EXPECT_EQ(s.newStatus->id, kNew);
    EXPECT_EQ(s.newStatus->color, Color(0xFF112233));  // the shop's own colour wins
    EXPECT_EQ(s.inProgressStatus->id, kInProgress);
    EXPECT_EQ(s.processedStatus->id, 4);
    EXPECT_EQ(s.servedStatus->id, 15);
    EXPECT_EQ(s.completedStatus->id, kCompleted);
    EXPECT_TRUE(s.rebuildOrder);
    EXPECT_EQ(s.tabIndex, serving_tab::kByOrder);
    EXPECT_EQ(s.filterStatus, serving_filter::kWaiting);

    QStringList ids;
    for (const auto& o : s.orders()) ids << o->localId;
    // Unreadable and absent dates go last, keeping the store's order among themselves.
    EXPECT_EQ(ids, (QStringList{"early", "late", "bad", "none"}));
}

TEST_F(OrderServingBlocTest, TheQueryLeavesOutMergedCancelledAndTheShopsCompletedStatus) {
    EXPECT_EQ(*OrderServingBloc::createLocalParam(kCompleted).excludeStatusIds,
              (std::vector<std::int64_t>{8, 5, kCompleted}));
    EXPECT_EQ(*OrderServingBloc::createLocalParam(std::nullopt).excludeStatusIds,
              (std::vector<std::int64_t>{8, 5}));
}

TEST_F(OrderServingBlocTest, BoardOrderIsAStrictWeakOrderOverManyUnreadableDates) {
    std::vector<Order> orders;
    for (int i = 0; i < 64; ++i) {
        const bool readable = i % 3 == 0;
        orders.push_back(order(QString::number(i), kNew, {},
                               readable ? std::optional<QString>(QStringLiteral("2024-01-01 %1:00:00")
                                                                     .arg(23 - i / 3, 2, 10, QChar('0')))
                                        : std::optional<QString>(QStringLiteral("?"))));
    }
    order_serving_order::cookOrders(orders);
    bool seenUnreadable = false;
    std::optional<QDateTime> previous;
    for (const Order& o : orders) {
        const auto date = DateTimeUtils::tryParse(o.orderDate);
        if (!date) {
            seenUnreadable = true;
            continue;
        }
        EXPECT_FALSE(seenUnreadable) << "a readable date after an unreadable one";
        if (previous) {
            EXPECT_LE(*previous, *date);
        }
        previous = date;
    }
}

TEST_F(OrderServingBlocTest, FiltersListWaitingServedOrEveryValidLine) {
    world.put(order("o1", kNew,
                    {line("o1", "new", 1, kNew), line("o1", "processed", 2, 4),
                     line("o1", "pending", 3, 0), line("o1", "served", 4, 15),
                     line("o1", "cancelled", 5, 5), toppingOf("o1", "new")}));
    world.put(order("o2", 15, {line("o2", "x", 6, 15)}));
    world.put(order("o3", 0, {line("o3", "y", 7, 0)}));
    start();

    struct Case {
        int filter;
        QStringList lines;
        QStringList orders;
    } cases[] = {
        {serving_filter::kWaiting, {"new", "processed"}, {"o1"}},
        {serving_filter::kServed, {"served", "x"}, {"o2"}},
        {serving_filter::kAll, {"new", "processed", "pending", "served", "x", "y"}, {"o1", "o2", "o3"}},
        {7, {"new", "processed", "pending", "served", "x", "y"}, {"o1", "o2", "o3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        bloc->add(OnChangeStatusFilter{c.filter});
        ASSERT_TRUE(widget_test::spinUntil([&] { return bloc->state().filterStatus == c.filter; }));
        QStringList lines;
        for (const auto& [key, elements] : bloc->state().getItemOrdersByFilter()) {
            for (const auto& e : elements) lines << e.item.orderProductLocalId;
        }
        lines.sort();
        QStringList expected = c.lines;
        expected.sort();
        EXPECT_EQ(lines, expected);
        QStringList orders;
        for (const auto& o : bloc->state().getOrdersByFilter()) orders << o->localId;
        orders.sort();
        EXPECT_EQ(orders, c.orders);
    }
}

TEST_F(OrderServingBlocTest, LinesGroupByProductUnitAndToppingsEarliestFirst) {
    auto withTopping = [](OrderItem l, double quantity) {
        ProductOptionItem option(QStringLiteral("Trân châu"), 5000);
        option.localId = QStringLiteral("tc");
        option.quantity = quantity;
        l.options.set({option});
        return l;
    };
    OrderItem a = withTopping(line("o1", "a", 7, kNew, 2), 1);
    a.regdateLocal = QStringLiteral("2024-01-01 08:05:00");
    OrderItem b = withTopping(line("o2", "b", 7, kNew, 3), 1);
    b.regdateLocal = QStringLiteral("2024-01-01 08:01:00");
    OrderItem c = withTopping(line("o2", "c", 7, kNew, 1), 2);
    OrderItem d = withTopping(line("o2", "d", 7, kNew, 4), 1);  // no registration time: last
    world.put(order("o1", kNew, {a}));
    world.put(order("o2", kNew, {b, c, d}));
    start();

    const ItemOrderGroups groups = bloc->state().getItemOrdersByFilter();
    ASSERT_EQ(groups.size(), 2u);
    QStringList first;
    double total = 0;
    for (const auto& e : groups[0].second) {
        first << e.item.orderProductLocalId;
        total += e.item.number;
    }
    EXPECT_EQ(first, (QStringList{"b", "a", "d"}));
    EXPECT_EQ(total, 9);
    ASSERT_EQ(groups[1].second.size(), 1u);
    EXPECT_EQ(groups[1].second[0].item.orderProductLocalId, "c");
}

TEST_F(OrderServingBlocTest, ServingALineSavesAStampedCopyAndServesTheOrderWithItsLastLine) {
    struct Case {
        const char* name;
        std::vector<OrderItem> lines;
        std::int64_t orderStatusAfter;
    } cases[] = {
        {"only waiting line", {line("o", "a", 1, kNew)}, 15},
        {"one of two waiting", {line("o", "a", 1, kNew), line("o", "b", 2, 4)}, kInProgress},
        {"cancelled line and topping do not hold it back",
         {line("o", "a", 1, kNew), line("o", "b", 2, 5), toppingOf("o", "a")},
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = FakeServingWorld{};
        world.put(order("o", kInProgress, c.lines));
        start();
        tap("o", "a");
        settle();
        ASSERT_EQ(world.saved.size(), 1u);
        const Order& saved = world.saved.back();
        const OrderItem& served = *findLine(saved, "a");
        EXPECT_EQ(served.status, 15);
        EXPECT_EQ(served.orderProductVersionCode, 2);
        EXPECT_EQ(served.lastUpdateLocal, QStringLiteral("2024-01-01 09:30:15"));
        EXPECT_EQ(saved.status, c.orderStatusAfter);
        EXPECT_EQ(saved.versionCode, 2);
        EXPECT_EQ(saved.synFlag, 1);
        EXPECT_EQ(saved.lastUpdateLocal, QStringLiteral("2024-01-01 09:30:15"));
        // The board shows it once the store reported the write.
        EXPECT_EQ(bloc->state().orders().front()->status, c.orderStatusAfter);
        bloc->close();
    }
}

TEST_F(OrderServingBlocTest, RestoringALineTakesTheOrderBackOnlyFromServedOrProcessed) {
    struct Case {
        std::int64_t orderBefore;
        std::int64_t orderAfter;
    } cases[] = {{15, kNew}, {4, kNew}, {kInProgress, kInProgress}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orderBefore);
        world = FakeServingWorld{};
        world.put(order("o", c.orderBefore, {line("o", "a", 1, 15), line("o", "b", 2, 4)}));
        start();
        tap("o", "a", bloc->state().newStatus);
        settle();
        ASSERT_EQ(world.saved.size(), 1u);
        EXPECT_EQ(findLine(world.saved.back(), "a")->status, kNew);
        EXPECT_EQ(world.saved.back().status, c.orderAfter);
        bloc->close();
    }
}

TEST_F(OrderServingBlocTest, LinesThatAreNotWaitingOrServedRefuseEveryTap) {
    OrderItem merged = line("o", "merged", 3, 8);
    world.put(order("o", kNew,
                    {line("o", "cancelled", 1, 5), line("o", "pending", 2, 0), merged,
                     line("o", "waiting", 4, kNew), toppingOf("o", "waiting"),
                     line("o", "served", 5, 15)}));
    start();
    for (const char* id : {"cancelled", "pending", "merged", "waiting-t"}) {
        SCOPED_TRACE(id);
        tap("o", id);
        tap("o", id, bloc->state().newStatus);
    }
    // A served line goes back only to a waiting status, never to none or to cancelled.
    tap("o", "served");
    UnifiedOrderStatus cancelled;
    cancelled.id = 5;
    tap("o", "served", cancelled);
    settle();
    EXPECT_TRUE(world.saved.empty());
    EXPECT_EQ(storedLine("o", "cancelled").status, 5);
    EXPECT_EQ(storedLine("o", "merged").status, 8);
    EXPECT_EQ(storedLine("o", "served").status, 15);
}

TEST_F(OrderServingBlocTest, ServingAnOrderServesOnlyItsWaitingLines) {
    world.put(order("o", kNew,
                    {line("o", "a", 1, kNew), line("o", "b", 2, 0), line("o", "c", 3, 15),
                     line("o", "d", 4, 5), toppingOf("o", "a")}));
    world.stored["o"].lastUpdateLocal = QStringLiteral("old");
    start();
    bloc->add(OnChangeOrderStatus{stored("o")});
    settle();
    ASSERT_EQ(world.saved.size(), 1u);
    const Order& saved = world.saved.back();
    EXPECT_EQ(saved.status, 15);
    EXPECT_EQ(saved.lastUpdateLocal, QStringLiteral("2024-01-01 09:30:15"));
    EXPECT_EQ(findLine(saved, "a")->status, 15);
    EXPECT_EQ(findLine(saved, "a")->lastUpdateLocal, QStringLiteral("2024-01-01 09:30:15"));
    for (const char* untouched : {"b", "c", "d", "a-t"}) {
        SCOPED_TRACE(untouched);
        EXPECT_EQ(findLine(saved, untouched)->orderProductVersionCode, 1);
        EXPECT_FALSE(findLine(saved, untouched)->lastUpdateLocal.has_value());
    }

    bloc->add(OnChangeOrderStatus{stored("o")});
    settle();
    EXPECT_EQ(world.saved.size(), 1u) << "an order already served is left alone";
}

TEST_F(OrderServingBlocTest, TwoQuickServesOfOneOrderKeepBoth) {
    world.put(order("o", kNew,
                    {line("o", "a", 1, kNew), line("o", "b", 2, kNew), line("o", "c", 3, kNew)}));
    start();
    world.holdSaves = std::make_shared<Completer<void>>();
    // Both taps come from the board's copy, before either save is stored.
    tap("o", "a");
    tap("o", "b");
    widget_test::spin();
    auto gate = std::exchange(world.holdSaves, nullptr);
    gate->complete();
    settle();

    ASSERT_EQ(world.saved.size(), 2u);
    EXPECT_EQ(storedLine("o", "a").status, 15);
    EXPECT_EQ(storedLine("o", "b").status, 15);
    EXPECT_EQ(storedLine("o", "c").status, kNew);
    EXPECT_EQ(world.stored.at("o").versionCode, 3);
}

TEST_F(OrderServingBlocTest, AFailedSaveIsShownAndTheBoardKeepsTheStoredLine) {
    world.put(order("o", kNew, {line("o", "a", 1, kNew)}));
    start();
    const int revision = bloc->state().ordersState.version;
    world.refuseSaveWith = QStringLiteral("Đơn đã bị khóa");
    tap("o", "a");
    settle();
    EXPECT_EQ(world.toasts, (std::vector<QString>{QStringLiteral("Đơn đã bị khóa")}));
    EXPECT_GT(bloc->state().ordersState.version, revision) << "the board is drawn again";
    EXPECT_EQ(findLine(*bloc->state().orders().front(), "a")->status, kNew);
    EXPECT_EQ(storedLine("o", "a").status, kNew);
}

TEST_F(OrderServingBlocTest, AHandheldSendsTheChangeAndKeepsOnlyTheCashiersAnswer) {
    world.cashier = false;
    world.put(order("o", kNew, {line("o", "a", 1, kNew), line("o", "b", 2, kNew)}));
    start();
    tap("o", "a");
    settle();
    ASSERT_EQ(world.sentToCashier.size(), 1u);
    const DataFromPDA& sent = world.sentToCashier.front();
    EXPECT_EQ(sent.action, OrderActionType::updateOrder);
    EXPECT_EQ(sent.orderId, "o");
    ASSERT_TRUE(sent.order);
    EXPECT_EQ(findLine(*sent.order, "a")->status, 15);
    EXPECT_EQ(storedLine("o", "a").status, kNew) << "the handheld never stores its own copy";
    EXPECT_TRUE(world.toasts.empty());
}

TEST_F(OrderServingBlocTest, AHandheldShowsTheCashiersAnswerWhenTheChangeFails) {
    struct Case {
        const char* name;
        SocketStatus status;
        std::optional<QString> message;
        bool withOrder;
        QString toast;
        int dialogs;
    } cases[] = {
        {"refused with message and order", SocketStatus::fail, QStringLiteral("Đơn đã thanh toán"),
         true, QStringLiteral("Đơn đã thanh toán"), 0},
        {"timeout", SocketStatus::timeout, std::nullopt, false, QStringLiteral("Quá thời gian chờ"), 0},
        {"not connected", SocketStatus::notConnected, std::nullopt, false,
         QStringLiteral("Đã có lỗi xảy ra"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = FakeServingWorld{};
        world.cashier = false;
        world.put(order("o", kNew, {line("o", "a", 1, kNew)}));
        world.cashierAnswer = [&c](const DataFromPDA& request) {
            MessageResponse r;
            r.status = c.status;
            r.message = c.message;
            if (c.withOrder) {
                Order theirs = request.order->clone();
                theirs.status = 15;
                theirs.code = QStringLiteral("cashier copy");
                r.order = theirs;
            }
            return r;
        };
        start();
        tap("o", "a");
        settle();
        EXPECT_EQ(world.toasts, std::vector<QString>{c.toast});
        EXPECT_EQ(world.noConnectionDialogs, c.dialogs);
        EXPECT_EQ(world.stored.at("o").code == QStringLiteral("cashier copy"), c.withOrder);
        bloc->close();
    }
}

TEST_F(OrderServingBlocTest, ABurstOfCommitsGivesOneReloadAndNoneAfterClosing) {
    world.put(order("o", kNew, {line("o", "a", 1, kNew)}));
    start();
    const int revision = bloc->state().ordersState.version;
    for (int i = 0; i < 5; ++i) {
        world.put(order(QStringLiteral("n%1").arg(i), kNew, {}));
        clock.advance(std::chrono::milliseconds(50));
    }
    widget_test::spin();
    EXPECT_EQ(bloc->state().ordersState.version, revision) << "still within the quiet time";
    clock.advance(std::chrono::milliseconds(200));
    widget_test::spin();
    EXPECT_EQ(bloc->state().ordersState.version, revision + 1);
    EXPECT_EQ(bloc->state().orders().size(), 6u);

    world.put(order("late", kNew, {}));
    bloc->close();
    clock.advance(std::chrono::milliseconds(500));
    widget_test::spin();
    EXPECT_EQ(bloc->state().orders().size(), 6u);
}

TEST_F(OrderServingBlocTest, TabChangesKeepTheFilterAndDoNotRedrawTheLists) {
    start();
    bloc->add(OnChangeStatusFilter{serving_filter::kServed});
    bloc->add(OnChangeTab{serving_tab::kByItem});
    ASSERT_TRUE(widget_test::spinUntil([&] { return bloc->state().tabIndex == serving_tab::kByItem; }));
    EXPECT_EQ(bloc->state().filterStatus, serving_filter::kServed);
    EXPECT_FALSE(bloc->state().rebuildOrder);
    EXPECT_FALSE(bloc->state().rebuildStatuses);
}

}  // namespace
