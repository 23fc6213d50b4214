// Re-authentication after an offline sign-in: the replayed sign-ins, the headers they install, the
// record's fate, and requests that arrive meanwhile.
#include "network_test_fixture.h"

#include "network/endpoints_constants.h"
#include "network/http_client.h"

namespace {

class AuthTest : public NetworkTest {
protected:
    AuthTest() : shop(TestCertificateAuthority::instance().loopbackServer()) {
        env->identity = {QStringLiteral("dev-1"), QStringLiteral("Máy thu ngân Đức\t01"),
                         QStringLiteral("Debian 12"), QStringLiteral("26.9.0")};
        env->record =
            LoginLocalDto{Json{{"user_name", "thu"}, {"pass", "p"}}, Json{{"shop_id", 9}}};
        // The account sign-in goes through the client like any request and stores what the
        // server gives; the shop sign-in only succeeds.
        env->onUserLogin = [this](Json user) -> QCoro::Task<bool> {
            // Arguments built apart: g++ 12 cannot keep braced lists inside a co_await.
            InvokeArgs args{.requestBody = user};
            args.headers.set(QStringLiteral("isRetry"), true);
            const ApiResponse response =
                co_await client->invoke(EndpointsConstants::systemLogin, RequestType::post, args);
            if (!response.data.is_object()) co_return false;
            env->preferences[QStringLiteral("accessToken")] =
                QString::fromStdString(response.data.value("access_token", std::string()));
            env->preferences[QStringLiteral("apiDomain")] =
                QStringLiteral("127.0.0.1:%1").arg(shop.port());
            co_return true;
        };
        env->onShopLogin = [](Json) -> QCoro::Task<bool> { co_return true; };
        peer.enqueue(EndpointsConstants::systemLogin,
                     PeerAnswer::json(200, {{"data", {{"access_token", "NEW"}}}}));
        client->setHeaders(ApiType::system, {{QStringLiteral("Authorization"), "Bearer OLD"}});
    }

    ScriptedHttpPeer shop;  // the shop's own API, over TLS
};

TEST_F(AuthTest, FirstRequestSignsInAgainAndGoesOutWithTheNewToken) {
    call(QStringLiteral("/api/orders"), RequestType::get);

    EXPECT_EQ(env->userLoginCalls, 1);
    EXPECT_EQ(env->shopLoginCalls, 1);
    ASSERT_EQ(shop.requests().size(), 1u);
    EXPECT_EQ(shop.last().path, QStringLiteral("/api/orders"));
    EXPECT_EQ(shop.last().header("Authorization"), "Bearer NEW");
    // The sign-in itself went to the restored service address and passed the step untouched.
    EXPECT_EQ(peer.count(EndpointsConstants::systemLogin), 1);
    EXPECT_EQ(peer.last().json(), (Json{{"user_name", "thu"}, {"pass", "p"}}));

    for (const ApiType type : {ApiType::system, ApiType::systemV2}) {
        const HttpHeaders& headers = client->client(type).headers();
        EXPECT_EQ(headers.text(QStringLiteral("Authorization")), QStringLiteral("Bearer NEW"));
        EXPECT_EQ(headers.text(QStringLiteral("Device-Id")), QStringLiteral("dev-1"));
        EXPECT_EQ(headers.text(QStringLiteral("Device-Name")),
                  QStringLiteral("May thu ngan Duc 01"));
        EXPECT_EQ(headers.text(QStringLiteral("OS-Version")), QStringLiteral("Debian 12"));
        EXPECT_EQ(headers.text(QStringLiteral("Build-Version")), QStringLiteral("26.9.0"));
        EXPECT_EQ(headers.text(QStringLiteral("App-Name")), QStringLiteral("Fnb"));
    }
    EXPECT_EQ(env->clearRecordCalls, 1);
    EXPECT_FALSE(env->record.has_value());

    // The next request triggers nothing.
    client->setBaseUrl(ApiType::system, shop.baseUrl());
    call(QStringLiteral("/api/orders"), RequestType::get);
    EXPECT_EQ(env->userLoginCalls, 1);
}

TEST_F(AuthTest, SignInPathsAndOtherFamiliesPassUntouched) {
    client->setHeaders(ApiType::systemV2, {{QStringLiteral("Authorization"), "Bearer V2"}});
    call(QStringLiteral("/api/v2/x"), RequestType::get, {.apiType = ApiType::systemV2});
    EXPECT_EQ(peer.last().header("Authorization"), "Bearer V2");
    peer.enqueue(EndpointsConstants::login, PeerAnswer::json(200, {{"data", 1}}));
    call(EndpointsConstants::login, RequestType::post);
    EXPECT_EQ(peer.last().header("Authorization"), "Bearer OLD");
    EXPECT_EQ(env->userLoginCalls, 0);
    EXPECT_TRUE(env->record.has_value());

    // Without a record a system request leaves the step as it came.
    env->record.reset();
    call(QStringLiteral("/api/orders"), RequestType::get);
    EXPECT_EQ(peer.last().header("Authorization"), "Bearer OLD");
    EXPECT_EQ(env->userLoginCalls, 0);
}

TEST_F(AuthTest, FailedStepsFailTheRequestAndOnlyARefusalDropsTheRecord) {
    struct Case {
        const char* name;
        std::function<void(FakeNetworkEnvironment&)> arrange;
        const char* logged;
        bool recordKept;
    };
    const std::vector<Case> cases = {
        {"no account shop",
         [](FakeNetworkEnvironment& e) {
             e.onUserLogin = [](Json) -> QCoro::Task<bool> { co_return false; };
         },
         "User login failed", false},
        {"no shop sign-in",
         [](FakeNetworkEnvironment& e) {
             e.onShopLogin = [](Json) -> QCoro::Task<bool> { co_return false; };
         },
         "Shop login failed", false},
        {"no token", [](FakeNetworkEnvironment&) {}, "Access token not found", false},
        {"sign-in refused by the server",
         [](FakeNetworkEnvironment& e) {
             e.onUserLogin = [](Json) -> QCoro::Task<bool> {
                 throw ErrorHandler(Failure{401, QStringLiteral("Sai mật khẩu"), true, nullptr});
                 co_return false;
             };
         },
         "Failed to get token: Sai mật khẩu", false},
        // Only a service that could not answer leaves the record for a later request.
        {"service not reached",
         [](FakeNetworkEnvironment& e) {
             e.onUserLogin = [](Json) -> QCoro::Task<bool> {
                 throw ErrorHandler(Failure{-6, QStringLiteral("Không có kết nối"), true, nullptr});
                 co_return false;
             };
         },
         "Failed to get token: Không có kết nối", true},
        {"service failing in itself",
         [](FakeNetworkEnvironment& e) {
             e.onShopLogin = [](Json) -> QCoro::Task<bool> {
                 throw ErrorHandler(Failure{503, QStringLiteral("Bảo trì"), true, nullptr});
                 co_return false;
             };
         },
         "Failed to get token: Bảo trì", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env->preferences.clear();
        env->loggedErrors.clear();
        env->record = LoginLocalDto{Json{{"user_name", "thu"}, {"pass", "p"}}, Json{{"shop_id", 9}}};
        env->clearRecordCalls = 0;
        env->onUserLogin = [](Json) -> QCoro::Task<bool> { co_return true; };
        env->onShopLogin = [](Json) -> QCoro::Task<bool> { co_return true; };
        c.arrange(*env);
        const Failure failure = failureOf(QStringLiteral("/api/orders"), RequestType::get);
        EXPECT_EQ(failure.errorCode, -7);
        EXPECT_EQ(failure.errorMessage, QStringLiteral("Đã xảy ra lỗi. Vui lòng thử lại."));
        ASSERT_EQ(env->loggedErrors.size(), 1);
        EXPECT_TRUE(env->loggedErrors[0].contains(QString::fromUtf8(c.logged)))
            << env->loggedErrors[0].toStdString();
        // A refusal would refuse every later replay too: the record goes, and with it the
        // secret it holds; the request itself still fails.
        EXPECT_EQ(env->record.has_value(), c.recordKept);
        EXPECT_EQ(env->clearRecordCalls, c.recordKept ? 0 : 1);
        EXPECT_TRUE(shop.requests().empty());
    }
    EXPECT_TRUE(env->console.empty() ||
                std::none_of(env->console.begin(), env->console.end(),
                             [](const auto& entry) {
                                 return entry.first.url.endsWith(QStringLiteral("/api/orders"));
                             }))
        << "a refused request leaves no console entry";
}

TEST_F(AuthTest, ConcurrentRequestsShareOneSignIn) {
    env->connectivityDelayMs = 5;
    auto first = client->invoke(QStringLiteral("/api/a"), RequestType::get);
    auto second = client->invoke(QStringLiteral("/api/b"), RequestType::get);
    awaitTask(std::move(first));
    awaitTask(std::move(second));
    EXPECT_EQ(env->userLoginCalls, 1);
    EXPECT_EQ(env->shopLoginCalls, 1);
    ASSERT_EQ(shop.requests().size(), 2u);
    for (const PeerRequest& request : shop.requests()) {
        EXPECT_EQ(request.header("Authorization"), "Bearer NEW");
    }
}

TEST_F(AuthTest, SystemCallsOfTheSignInStepsDoNotWaitForTheirOwnSignIn) {
    // The shop sign-in reads the shop's settings on the system family while the request that
    // started the re-authentication waits for it.
    int settingsRead = 0;
    env->onShopLogin = [this, &settingsRead](Json) -> QCoro::Task<bool> {
        InvokeArgs args;
        args.signInStep = true;
        co_await client->invoke(QStringLiteral("/api/shop-settings"), RequestType::get, args);
        ++settingsRead;
        co_return true;
    };
    awaitTask(client->invoke(QStringLiteral("/api/a"), RequestType::get));
    EXPECT_EQ(settingsRead, 1);
    EXPECT_EQ(peer.count(QStringLiteral("/api/shop-settings")), 1);
    ASSERT_EQ(shop.requests().size(), 1u);
    EXPECT_EQ(shop.last().header("Authorization"), "Bearer NEW");
}

TEST_F(AuthTest, OfflineKeepsTheRecordAndSaysNoInternet) {
    env->connectivity = {ConnectionKind::none};
    const Failure failure = failureOf(QStringLiteral("/api/orders"), RequestType::get);
    EXPECT_EQ(failure.errorCode, -6);
    EXPECT_EQ(env->userLoginCalls, 0);
    EXPECT_TRUE(env->record.has_value());
}

TEST_F(AuthTest, MissingShopAddressKeepsTheServiceAddress) {
    env->onUserLogin = [this](Json) -> QCoro::Task<bool> {
        env->preferences[QStringLiteral("accessToken")] = QStringLiteral("NEW");
        co_return true;
    };
    call(QStringLiteral("/api/orders"), RequestType::get);
    EXPECT_TRUE(shop.requests().empty());
    EXPECT_EQ(peer.last().path, QStringLiteral("/api/orders"));
    EXPECT_EQ(peer.last().header("Authorization"), "Bearer NEW");
}

}  // namespace
