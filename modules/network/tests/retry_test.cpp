// One more attempt for marked requests, on a fake sleeper: which failures qualify, where the retry
// goes, and what the caller and the console see.
#include "network_test_fixture.h"

#include <QTcpServer>

#include <algorithm>

#include "network/endpoints_constants.h"

namespace {

class RetryTest : public NetworkTest {
protected:
    RetryTest() {
        // The peer plays the production shop API and the production management API; `backup`
        // plays their backups.
        resetClient(testSettings(300).with({
            {"api_shop_production_host",
             QStringLiteral("127.0.0.1:%1").arg(peer.port()).toStdString()},
            {"api_backup_shop", (backup.baseUrl() + QStringLiteral("/shop")).toStdString()},
            {"api_backup_system", (backup.baseUrl() + QStringLiteral("/system")).toStdString()},
        }));
    }
    static HttpHeaders marked() { return {{QStringLiteral("isRetry"), true}}; }

    ScriptedHttpPeer backup;
};

TEST_F(RetryTest, MarkedSignInGoesToTheBackupAfterTwoSeconds) {
    peer.enqueue(EndpointsConstants::login, PeerAnswer::json(503, {{"message", "first"}}));
    backup.enqueue(QStringLiteral("/shop/api/login"), PeerAnswer::json(200, {{"data", "token"}}));
    const ApiResponse response =
        call(EndpointsConstants::login, RequestType::post, {.headers = marked()});
    EXPECT_EQ(response.data, Json("token"));
    EXPECT_EQ(env->sleeps, std::vector<std::chrono::milliseconds>{std::chrono::seconds(2)});
    EXPECT_EQ(peer.last().header("retryCount"), "1");
    EXPECT_EQ(backup.last().header("isRetry"), "true");
    EXPECT_EQ(backup.last().header("retryCount"), "0");
    // The console holds the retry's entry only.
    ASSERT_EQ(env->console.size(), 1u);
    EXPECT_EQ(env->console[0].second.statusCode, 200);
    EXPECT_TRUE(env->console[0].first.url.startsWith(backup.baseUrl()));
}

TEST_F(RetryTest, FailedRetryGivesTheFirstFailureAndNoThirdAttempt) {
    peer.enqueue(EndpointsConstants::login, PeerAnswer::json(503, {{"message", "first"}}));
    backup.enqueue(QStringLiteral("/shop/api/login"),
                   PeerAnswer::json(502, {{"message", "second"}}));
    const Failure failure =
        failureOf(EndpointsConstants::login, RequestType::post, {.headers = marked()});
    EXPECT_EQ(failure.errorCode, 503);
    EXPECT_EQ(failure.errorMessage, QStringLiteral("first"));
    EXPECT_EQ(peer.requests().size() + backup.requests().size(), 2u);
    ASSERT_EQ(env->console.size(), 2u);
    EXPECT_EQ(env->console[0].second.statusCode, 502);  // the retry's failure first
    EXPECT_EQ(env->console[1].second.statusCode, 503);
}

TEST_F(RetryTest, WhichFailuresAreRetriedAndWhere) {
    ScriptedHttpPeer otherHost;  // a shop API or environment other than production
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QString refused = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();

    struct Case {
        const char* name;
        QString base;
        QString path;
        PeerAnswer answer;
        bool mark;
        int sleeps;
        const ScriptedHttpPeer* retriedAt;  // where the second attempt went, if any
    };
    const std::vector<Case> cases = {
        {"shop sign-in elsewhere: same address", otherHost.baseUrl(), EndpointsConstants::login,
         PeerAnswer::json(500, {}), true, 1, &otherHost},
        {"account sign-in on production: backup", peer.baseUrl(), EndpointsConstants::systemLogin,
         PeerAnswer::json(503, {}), true, 1, &backup},
        {"account sign-in of a test environment stays there", otherHost.baseUrl(),
         EndpointsConstants::systemLogin, PeerAnswer::json(503, {}), true, 1, &otherHost},
        {"account sign-in answered 401", peer.baseUrl(), EndpointsConstants::systemLogin,
         PeerAnswer::json(401, {}), true, 0, nullptr},
        {"account sign-in timed out", peer.baseUrl(), EndpointsConstants::systemLogin,
         PeerAnswer::never(), true, 0, nullptr},
        {"payment answered 500", peer.baseUrl(), EndpointsConstants::prepaidCardPaymentCreate,
         PeerAnswer::json(500, {}), true, 0, nullptr},
        {"payment timed out after sending: may have been charged", peer.baseUrl(),
         EndpointsConstants::prepaidCardPaymentCreate, PeerAnswer::never(), true, 0, nullptr},
        {"payment never connected", refused, EndpointsConstants::prepaidCardPaymentCreate,
         PeerAnswer{}, true, 1, nullptr},
        {"unmarked sign-in", peer.baseUrl(), EndpointsConstants::login, PeerAnswer::json(503, {}),
         false, 0, nullptr},
        {"unmarked unreachable", refused, QStringLiteral("/api/x"), PeerAnswer{}, false, 0,
         nullptr},
    };
    int caseNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's requests carry its number, so that nothing of an earlier case counts.
        const QString marker = QString::number(++caseNumber);
        auto received = [&marker](const ScriptedHttpPeer& at) {
            return std::count_if(
                at.requests().begin(), at.requests().end(), [&marker](const PeerRequest& request) {
                    return request.query.queryItemValue(QStringLiteral("case")) == marker;
                });
        };
        env->sleeps.clear();
        for (ScriptedHttpPeer* p : {&peer, &otherHost, &backup}) p->setDefaultAnswer(c.answer);
        client->setBaseUrl(ApiType::system, c.base);
        failureOf(c.path, RequestType::post,
                  {.queryParameters = {{"case", marker.toStdString()}},
                   .headers = c.mark ? marked() : HttpHeaders{}});
        EXPECT_EQ(int(env->sleeps.size()), c.sleeps);
        auto total = [&] { return received(peer) + received(otherHost) + received(backup); };
        if (c.base != refused) eventually([&] { return total() >= 1; });
        const auto sent = total();
        if (c.retriedAt == &backup) {
            EXPECT_EQ(received(backup), 1);
            EXPECT_EQ(sent, 2);
        } else if (c.retriedAt == &otherHost) {
            EXPECT_EQ(received(otherHost), 2);
        } else if (c.base != refused) {
            EXPECT_EQ(sent, 1);
        }
    }
}

TEST_F(RetryTest, RetryRefusedForLackOfNetworkEndsWithTheFirstFailure) {
    peer.enqueue(EndpointsConstants::login, PeerAnswer::json(503, {{"message", "first"}}));
    env->onSleep = [this] { env->connectivity = {ConnectionKind::none}; };
    const Failure failure =
        failureOf(EndpointsConstants::login, RequestType::post, {.headers = marked()});
    EXPECT_EQ(failure.errorCode, 503);
    EXPECT_EQ(failure.errorMessage, QStringLiteral("first"));
    EXPECT_EQ(peer.requests().size(), 1u);
    EXPECT_TRUE(backup.requests().empty());
}

}  // namespace
