// The transport under the client: per-phase time-outs, TLS trust, how each method composes its
// request, cancellation and downloads.
#include "network_test_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include "network/data_source.h"
#include "network/http_client.h"

namespace {

class TransportTest : public NetworkTest {
protected:
    // Points one payment family (plain chain, no headers step) at an address.
    Failure failureAt(const QString& baseUrl, RequestBody body = {}) {
        client->setBaseUrl(ApiType::momo, baseUrl);
        return failureOf(QStringLiteral("/x"), body.isNone() ? RequestType::get : RequestType::post,
                         {.apiType = ApiType::momo, .requestBody = std::move(body)});
    }
};

TEST_F(TransportTest, EachPhaseHasItsOwnTimeOut) {
    resetClient(testSettings(300));
    QElapsedTimer clock;

    // Accepts, reads, never answers: the answer does not come.
    SilentTcpPeer mute;
    clock.start();
    Failure failure = failureAt(mute.url(QStringLiteral("http")));
    EXPECT_EQ(failure.errorCode, -3) << failure.errorMessage.toStdString();
    EXPECT_EQ(failure.errorMessage,
              QStringLiteral("Không nhận được phản hồi. Vui lòng thử lại sau."));
    EXPECT_LT(clock.elapsed(), 3000);

    // A small body is sent at once: what times out is still the answer.
    clock.restart();
    failure = failureAt(mute.url(QStringLiteral("http")), Json{{"order", 1}});
    EXPECT_EQ(failure.errorCode, -3) << failure.errorMessage.toStdString();

    // TLS whose handshake never completes: the connection is not made in time.
    clock.restart();
    failure = failureAt(mute.url(QStringLiteral("https")));
    EXPECT_EQ(failure.errorCode, -1) << failure.errorMessage.toStdString();
    EXPECT_EQ(failure.errorMessage,
              QStringLiteral("Hết thời gian kết nối. Vui lòng kiểm tra mạng và thử lại."));
    EXPECT_LT(clock.elapsed(), 3000);

    // An upload that the peer does not take: the body is not sent in time.
    SilentTcpPeer deaf(/*readNothing=*/true);
    clock.restart();
    failure = failureAt(deaf.url(QStringLiteral("http")), QByteArray(32 * 1024 * 1024, 'x'));
    EXPECT_EQ(failure.errorCode, -4) << failure.errorMessage.toStdString();
    EXPECT_EQ(failure.errorMessage,
              QStringLiteral("Gửi yêu cầu thất bại do hết thời gian. Vui lòng thử lại."));
    EXPECT_LT(clock.elapsed(), 5000);

    EXPECT_TRUE(env->loggedErrors.isEmpty()) << "time-outs are not logged as errors";
}

TEST_F(TransportTest, TrustsOnlyTheAuthorityItIsGiven) {
    const auto& authority = TestCertificateAuthority::instance();
    ScriptedHttpPeer trusted(authority.loopbackServer());
    trusted.enqueue(QStringLiteral("/x"), PeerAnswer::json(200, {{"data", "secure"}}));
    client->setBaseUrl(ApiType::momo, trusted.baseUrl());
    EXPECT_EQ(call(QStringLiteral("/x"), RequestType::get, {.apiType = ApiType::momo}).data,
              Json("secure"));

    // A peer that signs its own certificate is refused, and the refusal is never a success.
    ScriptedHttpPeer selfSigned(authority.selfSigned());
    selfSigned.setDefaultAnswer(PeerAnswer::json(200, {{"data", "should not arrive"}}));
    const Failure failure = failureAt(selfSigned.baseUrl());
    EXPECT_EQ(failure.errorCode, -7);
    EXPECT_EQ(selfSigned.requests().size(), 0u);
    ASSERT_FALSE(env->loggedErrors.isEmpty());
    EXPECT_TRUE(env->loggedErrors.back().contains(QStringLiteral("badCertificate")));

    // Without the test authority the same trusted peer is refused too.
    NetworkSettings plain = testSettings();
    plain.extraCaCertificates.clear();
    resetClient(plain);
    client->setBaseUrl(ApiType::momo, trusted.baseUrl());
    EXPECT_EQ(
        failureOf(QStringLiteral("/x"), RequestType::get, {.apiType = ApiType::momo}).errorCode,
        -7);
}

TEST_F(TransportTest, AnExtraAuthorityIsTrustedBesideTheSystemRoots) {
    // Naming authorities replaces Qt's loading of the system's roots on demand: every public
    // host would fail its handshake unless the system's roots are named too.
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    const QList<QSslCertificate> trusted = client->client(ApiType::momo).trustedAuthorities();
    for (const QSslCertificate& root : system) EXPECT_TRUE(trusted.contains(root));
    EXPECT_TRUE(trusted.contains(QSslCertificate(
        TestCertificateAuthority::instance().caCertificatePem(), QSsl::Pem)));
    EXPECT_EQ(trusted.size(), system.size() + 1);
}

TEST_F(TransportTest, MethodsComposeTheirRequestsByTheirRules) {
    client->setHeaders(ApiType::momo, {{QStringLiteral("X-Default"), "d"}});
    const Json query{{"q", "a b&c"}, {"n", 2}};
    RequestOptions options{.headers = {{QStringLiteral("X-Option"), "o"}}};
    struct Case {
        RequestType method;
        const char* verb;
        bool callHeader;    // the call's own headers are sent
        bool optionHeader;  // the options' headers are sent
        bool query;
    };
    const std::vector<Case> cases = {
        {RequestType::get, "GET", true, false, true},    // options are ignored
        {RequestType::post, "POST", false, true, true},  // options replace the call's headers
        {RequestType::put, "PUT", false, true, false},   // never sends its query
        {RequestType::delete_, "DELETE", false, true, true},
        {RequestType::patch, "PATCH", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        call(QStringLiteral("/m"), c.method,
             {.apiType = ApiType::momo,
              .requestBody = Json{{"k", 1}},
              .queryParameters = query,
              .headers = {{QStringLiteral("X-Call"), "c"}},
              .options = options});
        const PeerRequest& sent = peer.last();
        EXPECT_EQ(sent.method, QString::fromLatin1(c.verb));
        EXPECT_EQ(sent.header("X-Default"), "d");
        EXPECT_EQ(sent.hasHeader("X-Call"), c.callHeader);
        EXPECT_EQ(sent.hasHeader("X-Option"), c.optionHeader);
        EXPECT_EQ(sent.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
                  c.query ? QStringLiteral("a b&c") : QString());
        EXPECT_EQ(sent.json(), (Json{{"k", 1}}));
        EXPECT_EQ(sent.header("Content-Type"), "application/json");
    }
    // Post without options sends the call's headers; a text body goes out as it is.
    call(QStringLiteral("/m"), RequestType::post,
         {.apiType = ApiType::momo,
          .requestBody = Json("raw=1"),
          .headers = {{QStringLiteral("X-Call"), "c"}}});
    EXPECT_EQ(peer.last().header("X-Call"), "c");
    EXPECT_EQ(peer.last().body, "raw=1");
}

TEST_F(TransportTest, CustomFamilyHeadersGoOnlyToTheHostTheyWereSetFor) {
    // Its caller points the family at a host, then gives the headers for it.
    client->setHeaders(ApiType::custom, {{QStringLiteral("Authorization"), "Bearer secret"}});
    call(QStringLiteral("/hook"), RequestType::post,
         {.apiType = ApiType::custom, .headers = {{QStringLiteral("X-Hook"), "1"}}});
    EXPECT_EQ(peer.last().header("Authorization"), "Bearer secret");
    EXPECT_EQ(peer.last().header("X-Hook"), "1");

    // A full address of another host in the path does not take them along.
    ScriptedHttpPeer other;
    call(other.baseUrl() + QStringLiteral("/full?x=1"), RequestType::get,
         {.apiType = ApiType::custom});
    EXPECT_EQ(other.last().path, QStringLiteral("/full"));
    EXPECT_EQ(other.last().query.queryItemValue(QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_FALSE(other.last().hasHeader("Authorization"));

    // Pointing the family at another host drops them; the next caller starts clean.
    client->setBaseUrl(ApiType::custom, other.baseUrl());
    call(QStringLiteral("/next"), RequestType::get, {.apiType = ApiType::custom});
    EXPECT_FALSE(other.last().hasHeader("Authorization"));
}

TEST_F(TransportTest, RequestKeepsTheAddressAndHeadersItStartedWith) {
    // The first call waits at the connectivity step; meanwhile another caller repoints the family.
    ScriptedHttpPeer other;
    env->connectivityDelayMs = 20;
    client->setHeaders(ApiType::momo, {{QStringLiteral("X-Who"), "first"}});
    client->setBaseUrl(ApiType::momo, peer.baseUrl());
    auto first = client->invoke(QStringLiteral("/a"), RequestType::get, {.apiType = ApiType::momo});
    client->setHeaders(ApiType::momo, {{QStringLiteral("X-Who"), "second"}});
    client->setBaseUrl(ApiType::momo, other.baseUrl());
    auto second =
        client->invoke(QStringLiteral("/a"), RequestType::get, {.apiType = ApiType::momo});
    awaitTask(std::move(first));
    awaitTask(std::move(second));
    ASSERT_EQ(peer.requests().size(), 1u);
    ASSERT_EQ(other.requests().size(), 1u);
    EXPECT_EQ(peer.last().header("X-Who"), "first");
    EXPECT_EQ(other.last().header("X-Who"), "second");
}

TEST_F(TransportTest, DownloadWritesTheFileOnlyWhenItSucceeds) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.pdf"));
    peer.enqueue(QStringLiteral("/api/report/files/7"),
                 PeerAnswer::text(200, QByteArray(100000, 'p'), "application/pdf"));
    call(QStringLiteral("/api/report/files/7"), RequestType::download, {.savePath = target});
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(100000, 'p'));
    file.close();

    // A failed download leaves no partial file behind (and the earlier file untouched).
    peer.enqueue(QStringLiteral("/api/report/files/8"), PeerAnswer::json(404, {{"msg", "none"}}));
    EXPECT_EQ(failureOf(QStringLiteral("/api/report/files/8"), RequestType::download,
                        {.savePath = dir.filePath(QStringLiteral("missing.pdf"))})
                  .errorCode,
              404);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.pdf"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")});
}

TEST_F(TransportTest, MissingBaseAddressFailsWithoutSending) {
    // systemV2 has no address until a sign-in gives one.
    client->setBaseUrl(ApiType::systemV2, QString());
    const Failure failure =
        failureOf(QStringLiteral("/api/x"), RequestType::get, {.apiType = ApiType::systemV2});
    EXPECT_EQ(failure.errorCode, -7);
    EXPECT_TRUE(peer.requests().empty());
}

}  // namespace

namespace {

TEST_F(TransportTest, AClientDestroyedMidRequestLeavesNoTimeOutBehind) {
    resetClient(testSettings(300));
    SilentTcpPeer mute;
    client->setBaseUrl(ApiType::momo, mute.url(QStringLiteral("http")));
    auto pending = client->invoke(QStringLiteral("/x"), RequestType::get, {.apiType = ApiType::momo});
    ASSERT_TRUE(eventually([&] { return mute.connections() > 0; }));

    // The client takes its replies with it; the request's time-out still runs and must find
    // nothing to abort.
    client.reset();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1200) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    SUCCEED();
}

}  // namespace
