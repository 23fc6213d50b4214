#include <gtest/gtest.h>

#include <QCoreApplication>

#include "common/clock.h"
#include "socket_manager/link_texts.h"
#include "socket_manager_fakes.h"
#include "sync_wait.h"

namespace {

// Runs the handler's queue: everything here completes without real waits except the 100 ms
// pause after an update, which the manual clock skips.
class PdaRequestFixture : public ::testing::Test {
protected:
    void SetUp() override { handler = std::make_unique<PdaRequestHandler>(world.pdaEnvironment()); }
    void TearDown() override { handler.reset(); }

    void run(const QString& requestId, DataFromPDA data, std::shared_ptr<RecordingConnection> to = {}) {
        handler->add(requestId, std::move(data), to ? to : connection);
        settle();
    }
    void settle() {
        for (int i = 0; i < 5; ++i) {
            clock.advance(std::chrono::milliseconds(200));
            QCoreApplication::processEvents();
        }
    }
    Order storedOrder(const QString& id, int lines = 2) {
        Order o = order_fixture::makeOrder(id, lines);
        o.code = QStringLiteral("CH00042");
        world.orders[id] = o;
        return o;
    }

    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    CashierWorld world;
    std::shared_ptr<RecordingConnection> connection = std::make_shared<RecordingConnection>();
    std::unique_ptr<PdaRequestHandler> handler;
};

}  // namespace

TEST_F(PdaRequestFixture, EveryActionIsAnsweredOnceWithItsOwnRequestId) {
    Order order = storedOrder("o-1");
    Order other = storedOrder("o-2");
    struct Case {
        const char* id;
        DataFromPDA data;
        SocketStatus status;
        QString text;
    };
    auto split = DataFromPDA::splitOrder(order, Json::parse(R"({"1":"1"})"));
    auto times = DataFromPDA::updateOrder(order);
    times.action = OrderActionType::updateTimesPrint;
    times.printedKitchenItemIds = std::vector<QString>{order_fixture::lineId("o-1", 0)};
    const Case cases[] = {
        {"r-update", DataFromPDA::updateOrder(order), SocketStatus::success, "Đơn hàng cập nhật thành công"},
        {"r-split", split, SocketStatus::success, "Tách đơn hàng thành công"},
        {"r-merge", DataFromPDA::mergeTable(false, other, "Bàn 2", order), SocketStatus::success, "Gộp bàn thành công!"},
        {"r-reprint", DataFromPDA::rePrint("o-1", order), SocketStatus::success, "In thành công"},
        {"r-return", DataFromPDA::returnOrderItems(order, {order.orderItems[0]}, false, "An"), SocketStatus::success,
         "Trả món thành công"},
        {"r-times", times, SocketStatus::success, "Đơn hàng cập nhật thành công"},
        {"r-cancel", DataFromPDA::cancelOrder(order, false), SocketStatus::success, "Hủy đơn thành công"},
        {"r-code", DataFromPDA::getOrderCode(), SocketStatus::success, "Lấy mã đơn thành công"},
        {"r-move", [&] { auto d = DataFromPDA::updateOrder(order); d.action = OrderActionType::moveTable; return d; }(),
         SocketStatus::fail, "Dữ liệu không hợp lệ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        connection->sent.clear();
        run(c.id, c.data);
        auto answers = connection->answers();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].requestId, c.id);
        EXPECT_EQ(answers[0].status, c.status);
        EXPECT_EQ(answers[0].message, c.text);
    }
    EXPECT_EQ(world.codesTaken, 1);
}

TEST_F(PdaRequestFixture, RefusalsLeaveTheStoreAlone) {
    Order order = storedOrder("o-1");
    Order wrongTotal = order;
    wrongTotal.grandTotal = 1;
    world.pdaEnvironment();
    handler = std::make_unique<PdaRequestHandler>([&] {
        auto env = world.pdaEnvironment();
        env.recalculate = [](const Order& o) {
            Order r = o;
            r.grandTotal = 2;
            return r;
        };
        env.isSyncing = [](const QString& id) { return id == "o-1"; };
        return env;
    }());
    Order foreignLine = order;
    foreignLine.grandTotal = 2;
    foreignLine.orderItems.edit()[0].orderId = "someone-else";
    Order cancelledAnyTotal = order;
    cancelledAnyTotal.status = 5;
    struct Case {
        const char* id;
        DataFromPDA data;
        QString text;
        bool saved;
    };
    const Case cases[] = {
        {"grand total differs", DataFromPDA::updateOrder(wrongTotal), "Đơn hàng sai thông tin", false},
        {"line of another order", DataFromPDA::updateOrder(foreignLine), "Đơn hàng sai thông tin", false},
        {"cancelled order passes the total check", DataFromPDA::updateOrder(cancelledAnyTotal), "Đơn hàng cập nhật thành công", true},
        {"cancel while waiting for upload", DataFromPDA::cancelOrder(order, false), "Đơn hàng đang chờ đồng bộ, vui lòng thử lại sau", false},
        {"split key not a number", DataFromPDA::splitOrder(order, Json::parse(R"({"a":"1"})")), "Đã có lỗi xảy ra", false},
        {"reprint of an unknown order", DataFromPDA::rePrint("nowhere", std::nullopt), "Không tìm thấy đơn hàng", false},
        {"return without lines", DataFromPDA::returnOrderItems(order, {}, false, "An"), "Danh sách sản phẩm trả không hợp lệ", false},
        {"code never handed out", DataFromPDA::returnOrderCode("CH99999"), "Dữ liệu không hợp lệ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        connection->sent.clear();
        world.saves.clear();
        run(c.id, c.data);
        auto answers = connection->answers();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].message, c.text);
        EXPECT_EQ(!world.saves.empty(), c.saved);
    }
}

TEST_F(PdaRequestFixture, WithoutAnOpenShiftEveryKindIsRefused) {
    world.shiftOpen = false;
    Order order = storedOrder("o-1");
    for (auto data : {DataFromPDA::updateOrder(order), DataFromPDA::getOrderCode(), DataFromPDA::returnOrderCode("CH00001")}) {
        connection->sent.clear();
        run("r", data);
        ASSERT_EQ(connection->answers().size(), 1u);
        EXPECT_EQ(connection->answers()[0].message, "Vui lòng mở ca để tiếp tục bán hàng");
    }
    EXPECT_EQ(world.codesTaken, 0);
    EXPECT_TRUE(world.saves.empty());
}

TEST_F(PdaRequestFixture, AResentRequestIsAnsweredFromTheCacheWithoutASecondEffect) {
    Order order = storedOrder("o-1");
    run("same-id", DataFromPDA::getOrderCode());
    run("same-id", DataFromPDA::getOrderCode());
    auto answers = connection->answers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(world.codesTaken, 1);
    EXPECT_EQ(answers[1].payload<DataFromCashier>()->orderCode, answers[0].payload<DataFromCashier>()->orderCode);

    // The same id from another device is another request.
    auto otherDevice = std::make_shared<RecordingConnection>("PDA-2");
    run("same-id", DataFromPDA::getOrderCode(), otherDevice);
    EXPECT_EQ(world.codesTaken, 2);

    // A split resent on a new connection after the handheld's time-out: one split, two answers.
    world.saves.clear();
    auto reconnected = std::make_shared<RecordingConnection>();
    run("split-1", DataFromPDA::splitOrder(order, Json::parse(R"({"1":"1"})")));
    run("split-1", DataFromPDA::splitOrder(order, Json::parse(R"({"1":"1"})")), reconnected);
    EXPECT_EQ(world.saves.size(), 2u);  // the two halves of one split
    ASSERT_EQ(reconnected->answers().size(), 1u);
    EXPECT_EQ(reconnected->answers()[0].message, "Tách đơn hàng thành công");

    // After the cache's lifetime the id is new again.
    clock.advance(std::chrono::milliseconds(AnswerCache::kLifetimeMs + 1000));
    run("same-id", DataFromPDA::getOrderCode());
    EXPECT_EQ(world.codesTaken, 3);
}

TEST_F(PdaRequestFixture, AReturnedCodeIsTakenOnlyOnce) {
    run("a", DataFromPDA::getOrderCode());
    const QString code = *connection->answers()[0].payload<DataFromCashier>()->orderCode;
    run("b", DataFromPDA::returnOrderCode(code));
    run("c", DataFromPDA::returnOrderCode(code));
    auto answers = connection->answers();
    EXPECT_EQ(answers[1].status, SocketStatus::success);
    EXPECT_EQ(answers[2].status, SocketStatus::fail);
}

TEST_F(PdaRequestFixture, PrintFailuresComeBackPerKindAfterTheSavedAnswer) {
    Order order = storedOrder("o-1");
    world.printerStopped = true;
    auto update = DataFromPDA::updateOrder(order, {print_kind::provisional, print_kind::kitchen, print_kind::cancelItem},
                                           std::vector<QString>{order_fixture::lineId("o-1", 1)});
    run("u1", update);
    ASSERT_EQ(connection->answers().size(), 1u);
    EXPECT_EQ(connection->answers()[0].status, SocketStatus::success);
    auto notices = connection->notices();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].status, SocketStatus::failPrintProvisional);
    EXPECT_EQ(notices[1].status, SocketStatus::failPrintKitchen);
    EXPECT_EQ(notices[2].status, SocketStatus::failPrintCancelItem);
    EXPECT_EQ(notices[1].message, "Đơn hàng CH00042 in bếp thất bại");
    EXPECT_EQ(notices[2].payload<DataFromCashier>()->idItemPrintFailed,
              std::vector<QString>{order_fixture::lineId("o-1", 1)});

    // The handheld's retry of the kitchen ticket prints once the printer runs again.
    world.printerStopped = false;
    world.prints.clear();
    run("retry", DataFromPDA::rePrint("o-1", std::nullopt));
    EXPECT_EQ(connection->answers().back().message, "In thành công");
    ASSERT_EQ(world.prints.size(), 0u) << "a kitchen reprint without line ids prints nothing";
    auto retry = DataFromPDA::rePrint("o-1", std::nullopt);
    retry.printKitchenItemIds = notices[1].payload<DataFromCashier>()->idItemPrintFailed;
    run("retry-2", retry);
    ASSERT_EQ(world.prints.size(), 1u);
    EXPECT_EQ(world.prints[0].kind, print_kind::kitchen);
    EXPECT_EQ(world.prints[0].order.orderItems.size(), 1u);
}

TEST_F(PdaRequestFixture, ThePrintStepRecordsWhatPrintedOnce) {
    Order order = storedOrder("o-1", 3);
    DataHandler request{"p", DataFromPDA::updateOrder(order), connection};
    auto step = [&](std::vector<int> kinds, std::optional<std::vector<QString>> ids = {},
                    std::optional<Json> options = {}, bool reprint = false) {
        world.prints.clear();
        return syncWait(handler->performPrintAndUpdateOrder(request, order, kinds, ids, options, std::nullopt, reprint));
    };
    auto none = step({print_kind::kitchen});
    EXPECT_FALSE(none.orderWasUpdated);
    EXPECT_TRUE(none.printSuccessful);
    EXPECT_TRUE(world.prints.empty());

    auto both = step({print_kind::provisional, print_kind::kitchen}, std::vector<QString>{order_fixture::lineId("o-1", 0)});
    ASSERT_TRUE(both.updatedOrder.has_value());
    EXPECT_EQ(both.updatedOrder->status, 9);
    EXPECT_EQ(both.updatedOrder->versionCode, order.versionCode + 1);
    EXPECT_EQ(both.updatedOrder->orderItems[0].timesPrinted.value_or(0), 1);
    EXPECT_EQ(both.updatedOrder->orderItems[1].timesPrinted.value_or(0), 0);

    world.billWhenPayment = true;
    world.kitchenWhenPayment = true;
    auto handheldPrintsItself = step({print_kind::payment}, {}, Json::parse(R"({"print_bill_payment":true})"));
    EXPECT_EQ(world.prints.size(), 1u);  // the kitchen ticket only
    auto reprint = step({print_kind::payment}, {}, Json::parse(R"({"print_bill_payment":true})"), true);
    EXPECT_TRUE(world.prints.empty());

    auto skipped = step({print_kind::deliver, print_kind::ticket, print_kind::shiftTransfer});
    EXPECT_TRUE(world.prints.empty());
    EXPECT_TRUE(connection->notices().empty());
    (void)handheldPrintsItself;
    (void)reprint;
    (void)skipped;
}
