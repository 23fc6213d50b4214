#include "channel_link_fixture.h"

#include "common/deployment_settings.h"
#include "data/customer/prepaid_cards.h"
#include "socket_manager/pusher_constants.h"
#include "socket_manager/shop_event_pusher.h"
#include "socket_manager/socket_manager_exception.h"

namespace {

using local_cloud::Json;

TEST(PusherConstantsTest, OnlyListedHostsReceiveTheToken) {
    PusherConstants constants;
    constants.allowedAuthHosts = {"auth.shop.example", "127.0.0.1:8443", "*.zentil.example"};
    struct Case {
        const char* domain;
        bool allowed;
    } cases[] = {
        {"auth.shop.example", true},
        {"auth.shop.example:444", true},
        {"127.0.0.1:8443", true},
        {"127.0.0.1:9000", false},
        {"api.zentil.example", true},
        {"zentil.example.evil.example", false},
        {"evil.example", false},
        {"auth.shop.example@evil.example", false},
        {"evil.example/auth.shop.example", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.domain);
        EXPECT_EQ(constants.isAllowedAuthHost(QString::fromUtf8(c.domain)), c.allowed);
    }
    EXPECT_EQ(PusherConstants::pusherAuthEndPoint("a.example:1"), "https://a.example:1/api/web-socket/user-auth");
}

TEST(PusherConstantsTest, SettingsComePerEnvironmentFromTheDeployment) {
    const DeploymentSettings settings(Json{{"pusher_key_production", "1111"},
                                           {"pusher_key_development", "abcd"},
                                           {"pusher_host_production", "ws.example"},
                                           {"pusher_host_development", "ws-dev.example"},
                                           {"pusher_auth_hosts_pre_release", "a.example, b.example"}},
                                      false);
    const PusherConstants pre = PusherConstants::forEnvironment(AppEnvironment::preRelease, settings);
    EXPECT_EQ(pre.pusherHost, "ws.example");
    EXPECT_EQ(pre.pusherPort, 443);
    EXPECT_EQ(pre.allowedAuthHosts, QStringList({"a.example", "b.example"}));
    const PusherConstants dev = PusherConstants::forEnvironment(AppEnvironment::dev, settings);
    EXPECT_EQ(dev.pusherKey, "abcd");
    EXPECT_EQ(dev.pusherHost, "ws-dev.example");
    EXPECT_TRUE(dev.allowedAuthHosts.isEmpty());
}

class PusherClientManagerTest : public ChannelLinkFixture {};

TEST_F(PusherClientManagerTest, DeviceChecksFailBeforeAnyNetworkActivity) {
    struct Case {
        const char* name;
        QString code;
        std::int64_t type;
        bool master;
        const char* message;
    } cases[] = {
        {"no login device", "", 0, true, "Không tìm thấy thiết bị đăng nhập. Không thể thiết lập kết nối."},
        {"handheld without a cashier", "order01", 1, false,
         "Không tìm thấy thiết bị thu ngân. Vui lòng cấu hình thiết bị thu ngân trước."},
        {"pda without a cashier", "order01", 2, false,
         "Không tìm thấy thiết bị thu ngân. Vui lòng cấu hình thiết bị thu ngân trước."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto env = managerEnvironment(c.code, c.type, handheldToken);
        env.hasMasterDevice = [m = c.master] { return m; };
        PusherClientManager manager(env);
        try {
            syncWait(manager.connect(false));
            ADD_FAILURE() << "connected";
        } catch (const ConnectionException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(manager.client(), nullptr);
        EXPECT_EQ(manager.state(), PusherConnectionState::connectionError);
    }
    // A cashier needs no master device.
    auto env = managerEnvironment("quay01", 0, cashierToken);
    env.hasMasterDevice = [] { return false; };
    PusherClientManager cashier(env);
    syncWait(cashier.connect(false));
    EXPECT_TRUE(cashier.isEstablished());
}

TEST_F(PusherClientManagerTest, RefusedAuthorisationsFailTheSubscriptionWithTheirMessage) {
    // The server refuses a device code the token did not sign in as; an auth host outside the
    // deployment's list never receives the token at all.
    auto foreign = managerEnvironment("quay01", 0, handheldToken);
    auto elsewhere = managerEnvironment("order01", 1, handheldToken);
    elsewhere.wsAuthDomain = [] { return QStringLiteral("auth.elsewhere.example"); };
    for (auto* env : {&foreign, &elsewhere}) {
        PusherClientManager manager(*env);
        QStringList reported;
        manager.subscriptionErrorHandler = [&](const QString& message, const Json&) { reported << message; };
        syncWait(manager.connect(false));
        cloud->clearRequests();
        try {
            syncWait(manager.subscribe("private-quay01ConnectRequest"));
            ADD_FAILURE() << "subscribed";
        } catch (const PusherSubscriptionException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Kết nối thất bại. Vui lòng thử lại sau."));
        }
        EXPECT_EQ(reported.size(), 1);
        EXPECT_EQ(cloud->requestsTo("/api/web-socket/user-auth").size(), env == &foreign ? 1u : 0u);
        EXPECT_EQ(manager.client()->channel("private-quay01ConnectRequest"), nullptr);
    }
    // Without a connection at all.
    PusherClientManager idle(managerEnvironment("order01", 1, handheldToken));
    try {
        syncWait(idle.subscribe("private-shop.1"));
        ADD_FAILURE() << "subscribed";
    } catch (const PusherSubscriptionException& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Kết nối thất bại"));
    }
}

TEST_F(PusherClientManagerTest, AChannelSetUpThatOutlastsTheLimitFailsTheConnectionAndLeavesItClosed) {
    auto env = managerEnvironment("quay01", 0, cashierToken);
    env.connectTimeout = std::chrono::milliseconds(300);
    PusherClientManager manager(env);
    Completer<void> never;
    manager.connectedHandler = [never]() -> QCoro::Task<void> { co_await never.future(); };
    try {
        syncWait(manager.connect(false));
        ADD_FAILURE() << "connected";
    } catch (const NetworkTimeoutException& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Quá thời gian chờ kết nối"));
    }
    ASSERT_NE(manager.client(), nullptr);
    EXPECT_EQ(manager.client()->state(), PusherConnectionState::disconnected);

    // connectWithoutDevice folds a link failure into "Không thể thiết lập kết nối: …".
    manager.connectedHandler = []() -> QCoro::Task<void> {
        throw NetworkUnavailableException("Không có kết nối mạng. Vui lòng kiểm tra và thử lại.");
        co_return;
    };
    try {
        syncWait(manager.connectWithoutDevice());
        ADD_FAILURE() << "connected";
    } catch (const ConnectionException& e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("Không thể thiết lập kết nối: ")));
    }
    try {
        syncWait(manager.connect(false));
        ADD_FAILURE() << "connected";
    } catch (const NetworkUnavailableException&) {
    }
}

// The shop's events, as the shop's server sends them with the official server SDK.
class ShopEventPusherTest : public ChannelLinkFixture {
protected:
    ShopEventPusher::Environment events() {
        ShopEventPusher::Environment env;
        env.shopId = [this]() -> std::optional<std::int64_t> { return cloud->demoShopId(); };
        env.loginDeviceCode = [] { return std::optional<QString>(QStringLiteral(" order01 ")); };
        env.stockReset = [this](std::int64_t product, double quantity) { stock.emplace_back(product, quantity); };
        env.playNewOrderSound = [this]() -> QCoro::Task<void> {
            ++sounds;
            co_return;
        };
        env.handleOrderProcessed = [this](Json order) -> QCoro::Task<void> {
            orders.push_back(order);
            co_return;
        };
        env.publishPaymentCallback = [this](const Json& push) { payments.push_back(push); };
        env.publishIssuance = [this](const PrepaidCardIssuanceDto& issuance) { issuances.push_back(issuance.orderId); };
        env.isForeground = [this] { return foreground; };
        return env;
    }

    std::vector<std::pair<std::int64_t, double>> stock;
    int sounds = 0;
    std::vector<Json> orders;
    std::vector<Json> payments;
    std::vector<QString> issuances;
    bool foreground = true;
};

TEST_F(ShopEventPusherTest, EventsTriggeredThroughTheServerSdkReachTheirHandlers) {
    SKIP_WITHOUT_CHANNEL_PEERS();
    ShopEventPusher link(std::make_shared<PusherClientManager>(managerEnvironment("order01", 1, handheldToken)), events());
    syncWait(link.initialize());
    const QString shop = QStringLiteral("private-shop.%1").arg(cloud->demoShopId());
    const QString device = shop + QStringLiteral(".order01");
    ASSERT_EQ(subscriptionsTo(shop), 1);
    ASSERT_EQ(subscriptionsTo(device), 1);

    const Json card = Json{{"id", 7}, {"code", "C7"}};
    const Json issued = Json{{"order_id", "o-9"},
                             {"prepaid_card_issuance_status", "completed"},
                             {"new_cards_info", Json::array({card})}};
    const local_cloud::ChannelServiceKeys& keys = local_cloud::channelServiceKeys(*cloud);
    Json config = {{"appId", keys.appId.toStdString()}, {"key", keys.key.toStdString()}, {"secret", keys.secret.toStdString()}};
    config["events"] = Json::array({
        Json{{"channel", shop.toStdString()}, {"event", "inventory_processed"},
             {"data", Json{{"data", Json{{"product_id", 41}, {"quantity_in_stock", 2.5}, {"shop_id", 1}}}}}},
        // No quantity: nothing changes.
        Json{{"channel", shop.toStdString()}, {"event", "inventory_processed"}, {"data", Json{{"data", Json{{"product_id", 42}}}}}},
        Json{{"channel", shop.toStdString()}, {"event", "order_processed"},
             {"data", Json{{"data", Json{{"id", 5}, {"push_type", 0}, {"external_app_identify_id", 3}}}}}},
        Json{{"channel", shop.toStdString()}, {"event", "order_processed"},
             {"data", Json{{"data", Json{{"id", 6}, {"push_type", 1}, {"external_app_identify_id", 3}}}}}},
        Json{{"channel", shop.toStdString()}, {"event", "payment_online_processed"},
             {"data", Json{{"data", Json{{"data_callback", Json{{"type", "callbackPayment"}, {"response_json", "{}"}}}}}}}},
        Json{{"channel", device.toStdString()}, {"event", "prepaid_cards_issued"}, {"data", issued}},
        Json{{"channel", device.toStdString()}, {"event", "prepaid_cards_issued"}, {"data", Json{{"data", issued}}}},
        // Not completed: dropped.
        Json{{"channel", device.toStdString()}, {"event", "prepaid_cards_issued"},
             {"data", Json{{"order_id", "o-10"}, {"prepaid_card_issuance_status", "pending"}, {"new_cards_info", Json::array({card})}}}},
    });
    QProcess* trigger = startPeer(QStringLiteral("trigger.js"), config);
    ASSERT_TRUE(spinUntil([&] { return trigger->state() == QProcess::NotRunning; }));
    EXPECT_EQ(trigger->exitCode(), 0) << trigger->readAllStandardError().toStdString();
    ASSERT_TRUE(spinUntil([&] { return payments.size() == 1 && issuances.size() == 2 && orders.size() == 2; }, 15000));

    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0], std::make_pair(std::int64_t(41), 2.5));
    EXPECT_EQ(sounds, 1);  // only the server's own online order
    EXPECT_EQ(orders[0]["id"], 5);
    EXPECT_EQ(payments[0]["type"], "callbackPayment");
    EXPECT_EQ(issuances, std::vector<QString>({"o-9", "o-9"}));
    syncWait(link.disconnect());
}

TEST_F(ShopEventPusherTest, ADroppedSocketResubscribesButNotDuringAManualReconnection) {
    ShopEventPusher link(std::make_shared<PusherClientManager>(managerEnvironment("order01", 1, handheldToken)), events());
    syncWait(link.initialize());
    const QString shop = link.shopChannelName();
    ASSERT_EQ(subscriptionsTo(shop), 1);

    ASSERT_GE(local_cloud::dropChannelConnections(*cloud), 1);
    ASSERT_TRUE(spinUntil([&] { return subscriptionsTo(shop) == 2; }));
    local_cloud::triggerChannelEvent(*cloud, shop, "inventory_processed",
                                     Json{{"data", Json{{"product_id", 1}, {"quantity_in_stock", 3}}}});
    ASSERT_TRUE(spinUntil([&] { return stock.size() == 1; }));

    link.manager().setManualReconnection(true);
    ASSERT_GE(local_cloud::dropChannelConnections(*cloud), 1);
    ASSERT_TRUE(spinUntil([&] {
        return link.manager().state() == PusherConnectionState::connected &&
               link.manager().client()->state() == PusherConnectionState::connected;
    }));
    spinFor(500);
    EXPECT_EQ(subscriptionsTo(shop), 2);
    link.manager().setManualReconnection(false);
    syncWait(link.disconnect());
}

TEST(PrepaidCardIssuanceSocketHandlerTest, OnlyCompletedIssuancesInTheForegroundAreHandedOn) {
    std::vector<QString> published;
    bool foreground = false;
    PrepaidCardIssuanceSocketHandler handler([&](const PrepaidCardIssuanceDto& d) { published.push_back(d.orderId); },
                                             [&] { return foreground; });
    const Json issued = Json{{"order_id", "o-1"},
                             {"prepaid_card_issuance_status", "completed"},
                             {"new_cards_info", Json::array({Json{{"customer_treatment_card_id", 3}}})}};
    handler.handle(issued, "prepaid_cards_issued");
    EXPECT_TRUE(published.empty());
    foreground = true;
    handler.handle(issued, "other_event");
    handler.handle(Json(issued.dump()), "prepaid_cards_issued");
    handler.handle(Json{{"order_id", "o-2"}, {"prepaid_card_issuance_status", "completed"}, {"new_cards_info", Json::array()}},
                   "prepaid_cards_issued");
    EXPECT_EQ(published, std::vector<QString>({"o-1"}));
}

}  // namespace
