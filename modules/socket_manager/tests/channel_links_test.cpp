#include "channel_link_fixture.h"

#include "socket_manager/cashier_pusher.h"
#include "socket_manager/connection_initialization_service.h"
#include "socket_manager/message.h"
#include "socket_manager/message_handler.h"
#include "socket_manager/pda_pusher.h"
#include "socket_manager/pda_socket.h"
#include "socket_manager/socket_manager_config.h"
#include "socket_manager/socket_manager_exception.h"

namespace {

using local_cloud::Json;

// A cashier link over local_cloud whose request queue answers every request at once with an
// order code, and a handheld link with its own message handler.
class ChannelLinksTest : public ChannelLinkFixture {
protected:
    void SetUp() override {
        ChannelLinkFixture::SetUp();
        SocketManagerConfig::instance().init(
            {POSDeviceType::pdaPos, POSDeviceType::pda, POSDeviceType::posOrder, POSDeviceType::kds});
    }
    void TearDown() override {
        pda.reset();
        cashier.reset();
        cashierHandler.reset();
        pdaHandler.reset();
        ChannelLinkFixture::TearDown();
        SocketManagerConfig::instance().reset();
    }

    void makeCashier(const QString& token = {}) {
        MessageHandler::Environment env;
        env.shopId = [this] { return cloud->demoShopId(); };
        env.queuePdaRequest = [this](QString id, DataFromPDA, std::shared_ptr<LinkConnection> connection) {
            served << connection->deviceCode();
            DataFromCashier answer;
            answer.orderCode = QStringLiteral("A-0007");
            connection->send(Message(MessageFrom::server, MessageType::requestFromPda, SocketStatus::success,
                                     QStringLiteral("Thành công"), MessageData(answer), id));
        };
        cashierHandler = std::make_unique<MessageHandler>(env);
        CashierPusher::Environment link;
        link.messageHandler = cashierHandler.get();
        link.ownDeviceCode = [] { return std::optional<QString>(QStringLiteral("quay01")); };
        link.shopId = [this]() -> std::optional<std::int64_t> { return cloud->demoShopId(); };
        link.hasNetwork = [] { return true; };
        link.toast = [this](const QString& text) { toasts << text; };
        cashier = std::make_unique<CashierPusher>(
            std::make_shared<PusherClientManager>(
                managerEnvironment("quay01", 0, token.isEmpty() ? cashierToken : token)),
            link);
        QObject::connect(cashier.get(), &CashierPusher::connectedPdasChanged, cashier.get(), [this] {
            listed = std::max<int>(listed, int(cashier->connectedPdas().size()));
        });
    }

    void makeHandheld(const QString& token = {}) {
        MessageHandler::Environment env;
        env.hasLoginDevice = [] { return true; };
        env.sendToServer = [this](Message message) { return pda->sendMessageToServer(std::move(message)); };
        pdaHandler = std::make_unique<MessageHandler>(env);
        PdaPusher::Environment link;
        link.messageHandler = pdaHandler.get();
        link.identity = [this]() -> std::optional<PdaSocket::Identity> {
            return PdaSocket::Identity{"order01", QStringLiteral("Máy order 1"), POSDeviceType::posOrder,
                                       cloud->demoShopId(), "1.0.0"};
        };
        link.masterDeviceCode = [] { return std::optional<QString>(QStringLiteral("quay01")); };
        link.hasNetwork = [] { return true; };
        pda = std::make_unique<PdaPusher>(
            std::make_shared<PusherClientManager>(
                managerEnvironment("order01", 1, token.isEmpty() ? handheldToken : token)),
            link);
    }

    std::unique_ptr<MessageHandler> cashierHandler;
    std::unique_ptr<MessageHandler> pdaHandler;
    std::unique_ptr<CashierPusher> cashier;
    std::unique_ptr<PdaPusher> pda;
    QStringList served;
    QStringList toasts;
    int listed = 0;
};

TEST_F(ChannelLinksTest, AnOfficialClientHandheldRegistersJoinsIsServedAndLeaves) {
    SKIP_WITHOUT_CHANNEL_PEERS();
    makeCashier();
    syncWait(cashier->initialize());
    ASSERT_TRUE(cashier->isConnected());
    Json config = {{"role", "handheld"},
                   {"key", local_cloud::channelServiceKeys(*cloud).key.toStdString()},
                   {"authEndpoint", ("https://" + authDomain() + "/api/web-socket/user-auth").toStdString()},
                   {"token", handheldToken.toStdString()},
                   {"shopId", cloud->demoShopId()},
                   {"deviceCode", "order01"},
                   {"deviceType", 1},
                   {"deviceName", "Máy order 1"},
                   {"cashierCode", "quay01"},
                   {"request", messageDataToJson(DataFromPDA::getOrderCode())},
                   {"holdMs", 1500}};
    QProcess* handheld = startPeer(QStringLiteral("peer.js"), config);
    ASSERT_TRUE(spinUntil([&] { return handheld->state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(handheld->exitCode(), 0) << handheld->readAllStandardError().toStdString();

    const auto registered = line("registered");
    ASSERT_TRUE(registered);
    EXPECT_EQ((*registered)["envelope"]["status"], 1);
    EXPECT_EQ((*registered)["envelope"]["message"], "Kết nối thành công");
    const auto answer = line("answer");
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["envelope"]["status"], 1);
    EXPECT_EQ((*answer)["envelope"]["data"]["orderCode"], "A-0007");
    EXPECT_EQ(served, QStringList({"order01"}));
    EXPECT_EQ(listed, 1);
    // Leaving takes it off the list and its channel is given up.
    ASSERT_TRUE(spinUntil([&] { return cashier->connectedPdas().empty(); }));
    EXPECT_TRUE(toasts.contains(QString::fromUtf8("Thiết bị Máy order 1 đã kết nối")));
    EXPECT_TRUE(spinUntil([&] { return toasts.contains(QString::fromUtf8("Thiết bị Máy order 1 đã ngắt kết nối")); }));
    syncWait(cashier->disconnect());
}

TEST_F(ChannelLinksTest, OurHandheldRoundTripsARequestWithAnOfficialClientCashier) {
    SKIP_WITHOUT_CHANNEL_PEERS();
    Json config = {{"role", "cashier"},
                   {"key", local_cloud::channelServiceKeys(*cloud).key.toStdString()},
                   {"authEndpoint", ("https://" + authDomain() + "/api/web-socket/user-auth").toStdString()},
                   {"token", cashierToken.toStdString()},
                   {"shopId", cloud->demoShopId()},
                   {"deviceCode", "quay01"},
                   {"answer", Json{{"type", "DataFromCashier"}, {"orderId", ""}, {"orderCode", "B-0042"}}},
                   {"lifeMs", 60000}};
    startPeer(QStringLiteral("peer.js"), config);
    ASSERT_TRUE(spinUntil([&] { return line("ready").has_value() || line("error").has_value(); }));
    ASSERT_FALSE(line("error")) << line("error")->dump();

    makeHandheld();
    syncWait(pda->initialize());
    ASSERT_TRUE(pda->isConnected());
    const MessageResponse response = syncWait(pdaHandler->sendMessageToCashier(DataFromPDA::getOrderCode()));
    EXPECT_EQ(response.status, SocketStatus::success);
    EXPECT_EQ(response.orderCode, QStringLiteral("B-0042"));
    syncWait(pda->disconnect(true));
    EXPECT_FALSE(pda->isConnected());
    EXPECT_FALSE(pda->isHealthCheckRunning());
}

// The handheld here is our own link, so these run wherever local_cloud does.
TEST_F(ChannelLinksTest, RegistrationsOutsideTheShopsDevicesAreRefusedWithTheirText) {
    makeCashier();
    syncWait(cashier->initialize());
    PusherClientManager handheld(managerEnvironment("order01", 1, handheldToken));
    syncWait(handheld.connect(false));
    PusherChannel* channel = syncWait(handheld.subscribe("private-quay01ConnectRequest"));
    std::map<QString, Message> answers;
    QObject::connect(channel, &PusherChannel::event, channel, [&](const QString& event, const Json& data) {
        if (event == "client-fromCashier") answers.emplace(Message::fromJson(data).requestId, Message::fromJson(data));
    });
    const QString invalidDevice = QString::fromUtf8("Thông tin thiết bị không hợp lệ");
    struct Case {
        const char* name;
        std::optional<MessageData> data;
        QString expected;
    } cases[] = {
        {"another shop", MessageData(DataRegisterDevice{"order01", POSDeviceType::posOrder, {}, cloud->demoShopId() + 1, "1"}),
         invalidDevice},
        {"no device code", MessageData(DataRegisterDevice{"", POSDeviceType::posOrder, {}, cloud->demoShopId(), "1"}),
         invalidDevice},
        {"no shop", MessageData(DataRegisterDevice{"order01", POSDeviceType::posOrder, {}, std::nullopt, "1"}), invalidDevice},
        {"a type not allowed", MessageData(DataRegisterDevice{"order01", POSDeviceType::so, {}, cloud->demoShopId(), "1"}),
         invalidDevice},
        {"a greeting", MessageData(DataGreeting{cloud->demoShopId()}), QString::fromUtf8("Dữ liệu yêu cầu không hợp lệ")},
        {"no payload", std::nullopt, QString::fromUtf8("Dữ liệu yêu cầu không hợp lệ")},
    };
    std::vector<QString> ids;
    for (const Case& c : cases) {
        Message registration(MessageFrom::pda, MessageType::registerDevice, std::nullopt, std::nullopt, c.data);
        ids.push_back(registration.requestId);
        channel->trigger("client-fromPda", registration.toJson());
    }
    // A registration that is no object gets no answer at all.
    channel->trigger("client-fromPda", Json("not an object"));
    ASSERT_TRUE(spinUntil([&] { return answers.size() >= std::size(cases); }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(answers.count(ids[i]));
        EXPECT_EQ(answers.at(ids[i]).status, SocketStatus::fail);
        EXPECT_EQ(answers.at(ids[i]).message, cases[i].expected);
    }
    spinFor(300);
    EXPECT_EQ(answers.size(), std::size(cases));
    EXPECT_EQ(subscriptionsTo("presence-cashier-quay01-pda-order01"), 0);
    EXPECT_TRUE(cashier->connectedPdas().empty());
    syncWait(handheld.disconnect());
    syncWait(cashier->disconnect());
}

TEST_F(ChannelLinksTest, OurTwoEndsTalkAndTheCashierLeavingEndsTheHandheldsLink) {
    makeCashier();
    syncWait(cashier->initialize());
    makeHandheld();
    syncWait(pda->initialize());
    ASSERT_TRUE(pda->isConnected());
    ASSERT_TRUE(spinUntil([&] { return cashier->connectedPdas().size() == 1; }));
    EXPECT_EQ(cashier->connectedPdas()[0].deviceType, POSDeviceType::posOrder);
    const MessageResponse response = syncWait(pdaHandler->sendMessageToCashier(DataFromPDA::getOrderCode()));
    EXPECT_EQ(response.status, SocketStatus::success);
    EXPECT_EQ(response.orderCode, QStringLiteral("A-0007"));

    // The user stops the cashier's link: the handheld sees its cashier go, and after the user
    // disconnects the handheld nothing reconnects.
    syncWait(cashier->disconnect());
    ASSERT_TRUE(spinUntil([&] { return !pda->isConnected(); }));
    syncWait(pda->disconnect(true));
    const int before = subscriptionsTo("presence-cashier-quay01-pda-order01");
    spinFor(2500);
    EXPECT_EQ(subscriptionsTo("presence-cashier-quay01-pda-order01"), before);
    try {
        syncWait(pda->sendMessageToServer(Message(MessageFrom::pda, MessageType::heartbeat)));
        ADD_FAILURE() << "sent";
    } catch (const ConnectionException& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Chưa kết nối đến máy thu ngân. Vui lòng kiểm tra lại."));
    }
}

TEST_F(ChannelLinksTest, RefusedAuthorisationsGiveEachLinksMessage) {
    // Tokens that signed in as the other device: the service refuses the channels.
    makeHandheld(cashierToken);
    try {
        syncWait(pda->initialize());
        ADD_FAILURE() << "connected";
    } catch (const ConnectionException& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Không thể kết nối đến máy thu ngân. Vui lòng thử lại sau."));
    }
    EXPECT_FALSE(pda->isConnected());
    syncWait(pda->disconnect(true));

    makeCashier(handheldToken);
    try {
        syncWait(cashier->initialize());
        ADD_FAILURE() << "connected";
    } catch (const PusherSubscriptionException& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Kết nối thất bại. Vui lòng thử lại sau."));
    }
    EXPECT_FALSE(cashier->isConnected());
    syncWait(cashier->disconnect());
}

TEST(ConnectionInitializationServiceTest, DevicesThatNeedNoCashierAndACashierWithoutAddress) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> deviceType;
        bool usePusher;
        std::optional<QString> ip;
        ConnectionState state;
        const char* message;
    } cases[] = {
        {"cashier", 0, false, std::nullopt, ConnectionState::connected, nullptr},
        {"kitchen display", 4, false, std::nullopt, ConnectionState::connected, nullptr},
        {"no login device", std::nullopt, false, std::nullopt, ConnectionState::connected, nullptr},
        {"handheld, empty address", 2, false, QString(), ConnectionState::failed,
         "Không tìm thấy thiết bị thu ngân. Vui lòng cấu hình thiết bị thu ngân trước."},
        {"order station, no address", 1, false, std::nullopt, ConnectionState::failed,
         "Không tìm thấy thiết bị thu ngân. Vui lòng cấu hình thiết bị thu ngân trước."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageHandler handler(MessageHandler::Environment{});
        PdaSocket::Environment socketEnv;
        socketEnv.messageHandler = &handler;
        auto socket = std::make_shared<PdaSocket>(socketEnv);
        PdaPusher::Environment pusherEnv;
        pusherEnv.messageHandler = &handler;
        PusherClientManager::Environment managerEnv;
        auto pusher = std::make_shared<PdaPusher>(std::make_shared<PusherClientManager>(managerEnv), pusherEnv);
        ConnectionInitializationService::Environment env;
        env.loginDevice = [&]() -> std::optional<LoginDeviceInfo> {
            if (!c.deviceType) return std::nullopt;
            return LoginDeviceInfo{*c.deviceType, "D-1", std::nullopt};
        };
        env.masterDevice = [&]() -> std::optional<Device> {
            Device device;
            device.deviceCode = "C-1";
            device.ipAddress = c.ip;
            return device;
        };
        env.usePusher = [&] { return c.usePusher; };
        ConnectionInitializationService service(pusher, socket, env);
        std::optional<QString> error;
        try {
            syncWait(service.initializeConnection());
        } catch (const SocketManagerException& e) {
            error = e.message();
        }
        EXPECT_EQ(service.state(), c.state);
        EXPECT_FALSE(socket->isConnected());
        if (c.message) {
            EXPECT_EQ(error, QString::fromUtf8(c.message));
        } else {
            EXPECT_FALSE(error);
        }
    }
}

}  // namespace
