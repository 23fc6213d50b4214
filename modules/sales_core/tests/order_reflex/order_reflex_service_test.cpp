#include <gtest/gtest.h>

#include "common/clock.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_item.h"
#include "order_reflex_fakes.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "sales_core/order_reflex/order_reflex_service.h"

using namespace std::chrono_literals;

namespace {

Order reflexOrder(const QString& id, std::int64_t version, bool withLine = true) {
    Order order(id, 77);
    order.versionCode = version;
    order.code = QStringLiteral("HD001");
    if (withLine) order.orderItems.set({OrderItem(id + "-1", id, 77, 1, 1, QStringLiteral("Cà phê"))});
    return order;
}

class OrderReflexServiceTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
    OrderReflexService& makeWatch(bool confirm = false) {
        OrderReflexCallbacks callbacks;
        callbacks.getCurrentOrder = [this] { return current; };
        callbacks.onOrderReloaded = [this](Order order) -> QCoro::Task<void> {
            reloaded.push_back(order.versionCode);
            co_return;
        };
        callbacks.isClosed = [this] { return closed; };
        OrderReflexConfig config;
        config.showUpdateConfirmation = confirm;
        watch = std::make_unique<OrderReflexService>(callbacks, config, world.environment());
        return *watch;
    }

    ManualClock clock;
    ScopedClockOverride useClock{clock};
    FakeReflexWorld world;
    Order current = reflexOrder("O1", 1);
    std::vector<std::int64_t> reloaded;
    bool closed = false;
    std::unique_ptr<OrderReflexService> watch;
};

TEST_F(OrderReflexServiceTest, ABurstOfChangesEndsInOneReflectionAfterTheTwoDelays) {
    makeWatch().startWatching("O1");
    world.put(reflexOrder("O1", 2));
    clock.advance(300ms);
    world.put(reflexOrder("O1", 3));
    clock.advance(300ms);
    world.put(reflexOrder("O1", 4));
    clock.advance(699ms);
    EXPECT_TRUE(reloaded.empty());
    clock.advance(1ms);
    EXPECT_EQ(reloaded, std::vector<std::int64_t>{4});
    EXPECT_EQ(world.toasts, std::vector<QString>{QStringLiteral("Đơn hàng có cập nhật mới.")});
}

TEST_F(OrderReflexServiceTest, TheStoredOrderDecidesBetweenNothingAReloadAndTheEndDialog) {
    struct Case {
        const char* name;
        std::int64_t status;
        std::int64_t paymentStatus;
        std::int64_t version;
        bool withLine;
        bool reload;
        std::optional<TerminalStateType> terminal;
    } cases[] = {
        {"same version", 1, 0, 1, true, false, std::nullopt},
        {"newer version", 1, 0, 2, true, true, std::nullopt},
        {"no line", 1, 0, 2, false, false, std::nullopt},
        {"no line, cancelled", 5, 0, 2, false, false, std::nullopt},
        {"cancelled and paid", 5, 2, 2, true, false, TerminalStateType::cancelled},
        {"merged and paid", 8, 3, 2, true, false, TerminalStateType::merged},
        {"paid, same version", 1, 3, 1, true, false, TerminalStateType::paid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reloaded.clear();
        world.terminalDialogs.clear();
        world.closeDialog();
        makeWatch().startWatching("O1");
        Order stored = reflexOrder("O1", c.version, c.withLine);
        stored.status = c.status;
        stored.paymentStatus = c.paymentStatus;
        world.put(stored);
        clock.advance(1s);
        EXPECT_EQ(reloaded.size(), c.reload ? 1u : 0u);
        ASSERT_EQ(world.terminalDialogs.size(), c.terminal ? 1u : 0u);
        if (c.terminal) EXPECT_EQ(world.terminalDialogs.front().second, *c.terminal);
    }
}

TEST_F(OrderReflexServiceTest, AnOpenEndDialogSwallowsLaterChanges) {
    makeWatch().startWatching("O1");
    Order cancelled = reflexOrder("O1", 2);
    cancelled.status = 5;
    world.put(cancelled);
    clock.advance(1s);
    world.put(reflexOrder("O1", 3));
    clock.advance(1s);
    EXPECT_EQ(world.terminalDialogs.size(), 1u);
    EXPECT_TRUE(reloaded.empty());
    EXPECT_EQ(world.dismissed, 0);
}

TEST_F(OrderReflexServiceTest, ANewerChangeClosesTheUpdateDialogAndBothReflectionsReload) {
    makeWatch(true).startWatching("O1");
    world.put(reflexOrder("O1", 2));
    clock.advance(1s);
    EXPECT_EQ(world.updateDialogs, 1);
    EXPECT_TRUE(reloaded.empty());
    world.put(reflexOrder("O1", 3));
    clock.advance(1s);
    EXPECT_EQ(world.dismissed, 1);
    EXPECT_EQ(world.updateDialogs, 2);
    world.closeDialog();
    EXPECT_EQ(reloaded, (std::vector<std::int64_t>{3, 3}));
}

TEST_F(OrderReflexServiceTest, StoppingCancelsPendingWorkAndAClosedOwnerIsLeftAlone) {
    makeWatch().startWatching("O1");
    world.put(reflexOrder("O1", 2));
    clock.advance(400ms);  // the observer has read, the reflection waits
    watch->stopWatching();
    clock.advance(2s);
    world.put(reflexOrder("O1", 3));
    clock.advance(2s);
    EXPECT_TRUE(reloaded.empty());
    EXPECT_EQ(clock.pendingTimers(), 0);

    watch->startWatching("O1");
    closed = true;
    world.put(reflexOrder("O1", 4));
    clock.advance(2s);
    EXPECT_TRUE(reloaded.empty());
}

TEST_F(OrderReflexServiceTest, WatchingAnotherOrderMovesTheWatch) {
    makeWatch().startWatching("O1");
    watch->startWatching("O2");
    EXPECT_EQ(watch->watchedId(), "O2");
    current = reflexOrder("O2", 1);
    world.put(reflexOrder("O1", 5));
    clock.advance(2s);
    EXPECT_TRUE(reloaded.empty());
    world.put(reflexOrder("O2", 6));
    clock.advance(2s);
    EXPECT_EQ(reloaded, std::vector<std::int64_t>{6});
}

TEST(OrderTerminalStateHandlerTest, TheMessageNamesTheOrderOrLeavesItsPlaceEmpty) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    Order order("O1", 77);
    order.code = QStringLiteral("HD7");
    EXPECT_EQ(OrderTerminalStateHandler::message(order, TerminalStateType::paid),
              QStringLiteral("Đơn hàng HD7 đã được thanh toán"));
    order.code.reset();
    EXPECT_EQ(OrderTerminalStateHandler::message(order, TerminalStateType::cancelled),
              QStringLiteral("Đơn hàng  đã bị hủy"));
    EXPECT_EQ(OrderTerminalStateHandler::message(order, TerminalStateType::merged),
              QStringLiteral("Đơn hàng  đã bị gộp"));
}

}  // namespace
