#include <QTcpSocket>

#include "cashier_link_fixture.h"
#include "common/clock.h"
#include "socket_manager/frame_reassembler.h"
#include "socket_manager/socket_manager_exception.h"

namespace {

std::string cashierFrame(const Message& m) {
    return SocketHelper::frameMessage(QByteArray::fromStdString(m.toJson().dump())).toStdString();
}

std::string cashierHeartbeat(const char* id) {
    return cashierFrame(Message(MessageFrom::pda, MessageType::heartbeat, std::nullopt, std::nullopt, std::nullopt,
                                QString::fromLatin1(id)));
}

}  // namespace

TEST_F(CashierLinkFixture, TheFakeHandheldRunsEveryRequestKind) {
    SKIP_WITHOUT_NODE();
    Order order = order_fixture::makeOrder("o-1", 2);
    order.code = QStringLiteral("CH00042");
    world.orders["o-1"] = order;
    Order other = order_fixture::makeOrder("o-2", 1);
    world.orders["o-2"] = other;
    DataFromCheckin guest;
    guest.action = CheckinActionType::createOrder;
    guest.productIds = std::vector<std::int64_t>{11};
    guest.phoneNumber = QStringLiteral("0901");
    auto times = DataFromPDA::updateOrder(order);
    times.action = OrderActionType::updateTimesPrint;
    Json steps = Json::array({
        registerStep(),
        Json{{"op", "heartbeat"}},
        Json{{"op", "greeting"}, {"shopId", order_fixture::kShopId}},
        requestStep("q-update", DataFromPDA::updateOrder(order, {print_kind::kitchen}, std::vector<QString>{order_fixture::lineId("o-1", 0)})),
        requestStep("q-split", DataFromPDA::splitOrder(order, Json::parse(R"({"1":"1"})"))),
        requestStep("q-merge", DataFromPDA::mergeTable(true, other, "Bàn 2", order)),
        requestStep("q-reprint", DataFromPDA::rePrint("o-1", order, {print_kind::provisional})),
        requestStep("q-return", DataFromPDA::returnOrderItems(order, {order.orderItems[0]}, true, "An")),
        requestStep("q-times", times),
        requestStep("q-code", DataFromPDA::getOrderCode()),
        requestStep("q-cancel", DataFromPDA::cancelOrder(order, true)),
        Json{{"op", "request"}, {"requestId", "q-checkin"}, {"data", guest.toJson()}},
    });
    auto lines = runFake(steps);
    auto answers = of(lines, "answer");
    ASSERT_EQ(answers.size(), steps.size());
    EXPECT_TRUE(of(lines, "timeout").empty());
    EXPECT_TRUE(of(lines, "notice").empty());
    EXPECT_EQ(answers[1]["message"], "Heartbeat response");
    EXPECT_EQ(answers[2]["data"]["deviceCode"], "CASHIER-1");
    for (std::size_t i = 3; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i]["requestId"].get<std::string>());
        EXPECT_EQ(answers[i]["requestId"], steps[i]["requestId"]);
        EXPECT_EQ(answers[i]["status"], 1) << answers[i]["message"];
    }
    // Orders landed through the queue, and each asked-for document reached the printer.
    EXPECT_GE(world.saves.size(), 8u);
    std::vector<int> printed;
    for (const auto& job : world.prints) printed.push_back(job.kind);
    for (int kind : {print_kind::kitchen, print_kind::mergeTable, print_kind::provisional, print_kind::returnItem,
                     print_kind::cancelBill})
        EXPECT_NE(std::find(printed.begin(), printed.end(), kind), printed.end()) << kind;
    ASSERT_EQ(server->connectedClients().size(), 0u) << "the fake closed its connection";
}

TEST_F(CashierLinkFixture, WithThePrinterStoppedEachKindFailsAloneAndTheRetryReprints) {
    SKIP_WITHOUT_NODE();
    Order order = order_fixture::makeOrder("o-1", 2);
    world.orders["o-1"] = order;
    world.printerStopped = true;
    const QString line = order_fixture::lineId("o-1", 1);
    Json steps = Json::array({
        registerStep(),
        requestStep("u", DataFromPDA::updateOrder(order, {print_kind::provisional, print_kind::kitchen, print_kind::cancelItem},
                                                  std::vector<QString>{line})),
        Json{{"op", "pause"}, {"ms", 300}},
    });
    auto lines = runFake(steps);
    ASSERT_EQ(of(lines, "answer", 1).size(), 1u);
    EXPECT_EQ(of(lines, "answer", 1)[0]["status"], 1);
    auto notices = of(lines, "notice");
    ASSERT_EQ(notices.size(), 3u);
    std::vector<int> statuses;
    for (const auto& n : notices) statuses.push_back(n["status"].get<int>());
    EXPECT_EQ(statuses, (std::vector<int>{int(SocketStatus::failPrintProvisional), int(SocketStatus::failPrintKitchen),
                                          int(SocketStatus::failPrintCancelItem)}));
    EXPECT_EQ(notices[1]["data"]["idItemPrintFailed"], Json::array({line.toStdString()}));

    // The handheld's retry of the kitchen notice, as its dialog builds it.
    world.printerStopped = false;
    world.prints.clear();
    auto retry = DataFromPDA::rePrint("o-1", std::nullopt);
    retry.printKitchenItemIds = std::vector<QString>{line};
    auto again = runFake(Json::array({registerStep(), requestStep("retry", retry)}));
    ASSERT_EQ(of(again, "answer", 1).size(), 1u);
    EXPECT_EQ(of(again, "answer", 1)[0]["message"], "In thành công");
    ASSERT_EQ(world.prints.size(), 1u);
    EXPECT_EQ(world.prints[0].kind, print_kind::kitchen);
}

TEST_F(CashierLinkFixture, EveryFramingCaseFromTheWire) {
    SKIP_WITHOUT_NODE();
    const std::string h1 = cashierHeartbeat("h1"), h2 = cashierHeartbeat("h2"), h3 = cashierHeartbeat("h3");
    const std::string h4 = cashierHeartbeat("h4"), h5 = cashierHeartbeat("h5"), h6 = cashierHeartbeat("h6");
    const std::string h7 = cashierHeartbeat("h7");
    auto raw = [](std::vector<std::string> chunks, std::vector<std::string> ids) {
        return Json{{"op", "raw"}, {"chunks", chunks}, {"expectIds", ids}, {"timeoutMs", 5000}};
    };
    QByteArray badUtf8 = QByteArray("<START>") + QByteArray("\xC3\x28", 2) + "<END>";
    Json steps = Json::array({
        registerStep(),
        raw({h1 + h2}, {"h1", "h2"}),                                        // two frames in one chunk
        raw({h3.substr(0, 10), h3.substr(10, 20), h3.substr(30)}, {"h3"}),   // one frame over three chunks
        raw({"stray bytes" + h4}, {"h4"}),                                   // bytes before the start marker
        raw({"<START>not json<END><START>{}<END>" + h5}, {"h5"}),            // frames the handler rejects
        raw({"<START>", h6.substr(7)}, {"h6"}),                              // a chunk that ends at the marker
        Json{{"op", "raw"}, {"hex", true}, {"chunks", {(badUtf8 + QByteArray::fromStdString(h7)).toHex().toStdString()}},
             {"expectIds", {"h7"}}},                                         // bad UTF-8, then a good frame
        raw({"<START>" + std::string(6000, 'x'), "<END>" + h1}, {"h1"}),     // over the cap: dropped, stream goes on
    });
    auto lines = runFake(steps);
    EXPECT_TRUE(of(lines, "timeout").empty()) << Json(lines).dump().substr(0, 3000);
    auto answers = of(lines, "answer");
    ASSERT_EQ(answers.size(), 9u);
    for (const auto& a : std::vector<Json>(answers.begin() + 1, answers.end())) EXPECT_EQ(a["status"], 1);
}

TEST_F(CashierLinkFixture, OnlyTheShopsOwnDevicesAreAdmittedAndServed) {
    SKIP_WITHOUT_NODE();
    Json steps = Json::array({
        Json{{"op", "heartbeat"}},
        requestStep("before", DataFromPDA::getOrderCode()),
        registerStep("PDA-1", 2, 999),        // another shop
        registerStep("CASHIER-9", 0),         // says it is a cashier
        registerStep("   ", 2),               // blank code
        registerStep("STRANGER", 2),          // not on the synced device list
        registerStep("PDA-1", 4),             // on the list, with another type
        registerStep("PDA-1", 5),             // a type not allowed to connect
        requestStep("still-refused", DataFromPDA::getOrderCode()),
        registerStep("PDA-2", 2),
        requestStep("after", DataFromPDA::getOrderCode()),
    });
    auto lines = runFake(steps);
    auto answers = of(lines, "answer");
    ASSERT_EQ(answers.size(), steps.size());
    for (std::size_t i = 0; i + 2 < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i]["status"], 0);
        EXPECT_EQ(answers[i]["message"], "Thất bại");
    }
    EXPECT_EQ(answers[9]["status"], 1);
    EXPECT_EQ(answers[10]["status"], 1);
    EXPECT_EQ(world.codesTaken, 1);
}

TEST_F(CashierLinkFixture, AResentRequestAfterATimeoutHasNoSecondEffect) {
    SKIP_WITHOUT_NODE();
    Json steps = Json::array({
        registerStep(),
        requestStep("code-1", DataFromPDA::getOrderCode()),
        Json{{"op", "reconnect"}},
        requestStep("code-1", DataFromPDA::getOrderCode()),
    });
    auto lines = runFake(steps);
    auto first = of(lines, "answer", 1);
    auto resent = of(lines, "answer", 3);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(resent.size(), 1u);
    EXPECT_EQ(first[0]["data"]["orderCode"], resent[0]["data"]["orderCode"]);
    EXPECT_EQ(world.codesTaken, 1);
}

TEST_F(CashierLinkFixture, HalvesFromTwoConnectionsOfOneAddressNeverMix) {
    // Two plain sockets from 127.0.0.1, each sending half a frame before the other finishes.
    QTcpSocket a, b;
    a.connectToHost(QHostAddress::LocalHost, server->port());
    b.connectToHost(QHostAddress::LocalHost, server->port());
    ASSERT_TRUE(a.waitForConnected(30000));
    ASSERT_TRUE(b.waitForConnected(30000));
    auto reg = [](const char* code, const char* id) {
        DataRegisterDevice d{code, POSDeviceType::pda, std::nullopt, order_fixture::kShopId, "1"};
        return cashierFrame(Message(MessageFrom::pda, MessageType::registerDevice, std::nullopt, std::nullopt,
                                    MessageData(d), QString::fromLatin1(id)));
    };
    a.write(QByteArray::fromStdString(reg("PDA-1", "ra")));
    b.write(QByteArray::fromStdString(reg("PDA-2", "rb")));
    const std::string ha = cashierHeartbeat("ha"), hb = cashierHeartbeat("hb");
    auto pump = [] {
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    pump();
    a.write(QByteArray::fromStdString(ha.substr(0, 12)));
    a.flush();
    pump();
    b.write(QByteArray::fromStdString(hb.substr(0, 20)));
    b.flush();
    pump();
    a.write(QByteArray::fromStdString(ha.substr(12)));
    b.write(QByteArray::fromStdString(hb.substr(20)));
    QDeadlineTimer deadline(30000);
    QByteArray gotA, gotB;
    while ((!gotA.contains("\"ha\"") || !gotB.contains("\"hb\"")) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        gotA += a.readAll();
        gotB += b.readAll();
    }
    EXPECT_TRUE(gotA.contains("Heartbeat response")) << gotA.toStdString();
    EXPECT_TRUE(gotB.contains("Heartbeat response")) << gotB.toStdString();
    EXPECT_EQ(server->connectedClients().size(), 2u);
}

TEST_F(CashierLinkFixture, ThePortIsBoundExclusively) {
    CashierSocket second(serverEnvironment());
    try {
        second.startServer(server->port());
        FAIL() << "a second server took the port";
    } catch (const ConnectionException& e) {
        EXPECT_TRUE(e.message().contains(QString::number(server->port()))) << e.message().toStdString();
    }
    CashierSocket offline([&] {
        auto env = serverEnvironment();
        env.lanAddress = []() { return std::optional<QHostAddress>(); };
        return env;
    }());
    EXPECT_THROW(offline.startServer(0), NetworkUnavailableException);
}
