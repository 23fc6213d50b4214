// The client against answers that are broken, hostile or slow, and requests that must not leave
// as written: each case is played by a raw loopback peer that can cut, drop, redirect and stall,
// with time on a manual clock.
#include "network_test_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "common/clock.h"
#include "hostile_http_peer.h"
#include "network/endpoints_constants.h"
#include "network/http_client.h"

namespace {

using Act = HostileHttpPeer::Act;
using PeerRequestSeen = HostileHttpPeer::Request;

constexpr qint64 kHostileAnswerCap = 64 * 1024;

class HostileAnswersTest : public NetworkTest {
protected:
    HostileAnswersTest() : clockOverride(clock) {
        resetClient(testSettings().with({{"http_max_answer_bytes", kHostileAnswerCap}}));
    }

    // Serves events until the task is done; with `stalls`, moves the manual clock on by a second
    // every few real milliseconds once the peer has the request, so a stalled answer times out at
    // once.
    template <typename T>
    T awaitAdvancing(QCoro::Task<T>&& task, bool stalls = false) {
        QTimer ticker;
        const int seen = hostile.arrivals();
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [this, seen] {
            if (hostile.arrivals() > seen) clock.advance(std::chrono::seconds(1));
        });
        if (stalls) ticker.start(5);
        return awaitTask(std::move(task));
    }

    ManualClock clock;
    ScopedClockOverride clockOverride;
    HostileHttpPeer hostile;
    HostileHttpPeer elsewhere;  // another host
};

TEST_F(HostileAnswersTest, BrokenHostileAndSlowAnswersNeverCountAsSuccess) {
    const QByteArray deep = QByteArray(20000, '[') + QByteArray(20000, ']');
    const QByteArray ok = R"({"data":{"ok":true}})";
    struct Case {
        const char* name;
        ApiType family;
        RequestType method;
        QString path;
        std::function<Act(const PeerRequestSeen&)> act;
        std::function<void(InvokeArgs&)> args;  // body, headers
        std::optional<qint64> code;             // none: a success
        int arrivals;                           // requests the peer read
        int elsewhereArrivals = 0;
        QString base = {};  // the family's address when not the peer's
    };
    auto bearer = [](InvokeArgs& args) {
        args.headers = {{QStringLiteral("Authorization"), "Bearer S-TOKEN"}};
    };
    auto jsonBody = [](InvokeArgs& args) { args.requestBody = Json{{"order", 1}}; };
    auto none = [](InvokeArgs&) {};
    const QString payment = EndpointsConstants::prepaidCardPaymentCreate;
    const std::vector<Case> cases = {
        {"content-length 1000 with 16 bytes sent", ApiType::momo, RequestType::get,
         QStringLiteral("/cut"),
         [](const PeerRequestSeen&) {
             // What arrived is valid JSON on its own: only the transfer says it is cut.
             return Act{"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                        "1000\r\n\r\n{\"data\":\"abcd\"}"};
         },
         none, -7, 1},
        // Qt cannot always tell a chunked answer cut on a chunk boundary from a whole one; what
        // arrived must then fail as JSON.
        {"chunked answer without its last chunks", ApiType::momo, RequestType::post,
         QStringLiteral("/chunks"),
         [](const PeerRequestSeen&) {
             return Act{"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n7\r\n{\"data\"\r\n"};
         },
         none, -7, 1},
        {"post read then dropped arrives once, is no lack of network", ApiType::system,
         RequestType::post, QStringLiteral("/api/orders"),
         [](const PeerRequestSeen&) { return Act::drop(); }, jsonBody, -7, 1},
        {"marked payment read then dropped is not sent again", ApiType::system,
         RequestType::post, payment, [](const PeerRequestSeen&) { return Act::drop(); },
         [](InvokeArgs& args) {
             args.requestBody = Json{{"amount", 50000}};
             args.headers = {{QStringLiteral("isRetry"), true}};
         },
         -7, 1},
        {"post without a body read then dropped arrives once", ApiType::momo, RequestType::post,
         QStringLiteral("/empty"), [](const PeerRequestSeen&) { return Act::drop(); }, none, -7,
         1},
        {"stalled answer times out, marked payment not sent again", ApiType::system,
         RequestType::post, payment, [](const PeerRequestSeen&) { return Act::stallAfter(); },
         [](InvokeArgs& args) {
             args.requestBody = Json{{"amount", 50000}};
             args.headers = {{QStringLiteral("isRetry"), true}};
         },
         -3, 1},
        {"answer stalled after its head times out", ApiType::momo, RequestType::get,
         QStringLiteral("/slow"),
         [](const PeerRequestSeen&) {
             return Act::stallAfter("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n{\"da");
         },
         none, -3, 1},
        {"redirect to another host with the bearer is refused", ApiType::system,
         RequestType::get, QStringLiteral("/api/x"),
         [this](const PeerRequestSeen&) {
             return Act::redirect(elsewhere.baseUrl() + QStringLiteral("/stolen"));
         },
         bearer, -7, 1, 0},
        {"redirect on the same host is followed", ApiType::system, RequestType::get,
         QStringLiteral("/api/old"),
         [this, ok](const PeerRequestSeen& seen) {
             if (seen.path == "/api/old")
                 return Act::redirect(hostile.baseUrl() + QStringLiteral("/api/new"));
             return Act::answer(200, ok);
         },
         bearer, std::nullopt, 2},
        {"deeply nested answer on the custom family", ApiType::custom, RequestType::get,
         QStringLiteral("/deep"), [deep](const PeerRequestSeen&) { return Act::answer(200, deep); },
         none, -7, 1},
        {"answer larger than the cap", ApiType::momo, RequestType::get, QStringLiteral("/big"),
         [](const PeerRequestSeen&) {
             return Act::answer(200, "\"" + QByteArray(kHostileAnswerCap, 'x') + "\"");
         },
         none, -7, 1},
        {"answer announcing more than the cap", ApiType::momo, RequestType::get,
         QStringLiteral("/huge"),
         [](const PeerRequestSeen&) {
             return Act::stallAfter("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n{");
         },
         none, -7, 1},
        {"line break in a header of the call", ApiType::custom, RequestType::post,
         QStringLiteral("/hook"), [ok](const PeerRequestSeen&) { return Act::answer(200, ok); },
         [](InvokeArgs& args) {
             args.headers = {{QStringLiteral("X-Note"), "a\r\nX-Injected: 1"}};
         },
         -7, 0},
        {"line break in the token", ApiType::system, RequestType::get, QStringLiteral("/api/x"),
         [ok](const PeerRequestSeen&) { return Act::answer(200, ok); },
         [](InvokeArgs& args) {
             args.headers = {{QStringLiteral("Authorization"), "Bearer a\nX-Injected: 1"}};
         },
         -7, 0},
        {"full address of another host in a system path", ApiType::system, RequestType::get,
         elsewhere.baseUrl() + QStringLiteral("/api/x"),
         [ok](const PeerRequestSeen&) { return Act::answer(200, ok); }, bearer, -7, 0, 0},
        {"plain http to the system service off this machine", ApiType::system, RequestType::get,
         QStringLiteral("/api/x"), [ok](const PeerRequestSeen&) { return Act::answer(200, ok); },
         bearer, -7, 0, 0, QStringLiteral("http://zentil.invalid")},
        {"whole answer within the cap", ApiType::momo, RequestType::get, QStringLiteral("/fine"),
         [ok](const PeerRequestSeen&) { return Act::answer(200, ok); }, none, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostile.setHandler(c.act);
        client->setBaseUrl(c.family, c.base.isEmpty() ? hostile.baseUrl() : c.base);
        const int before = hostile.arrivals();
        const int elsewhereBefore = elsewhere.arrivals();
        InvokeArgs args;
        args.apiType = c.family;
        c.args(args);
        std::optional<qint64> code;
        try {
            awaitAdvancing(client->invoke(c.path, c.method, args), c.code == -3);
        } catch (const ErrorHandler& error) {
            code = error.failure.errorCode;
        }
        EXPECT_EQ(code, c.code);
        // A dropped request sent again (by Qt or by the retry step) would arrive by now; give a
        // late one a moment all the same.
        eventually([&] { return hostile.arrivals() - before >= c.arrivals; });
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(hostile.arrivals() - before, c.arrivals);
        EXPECT_EQ(elsewhere.arrivals() - elsewhereBefore, c.elsewhereArrivals);
    }
}

TEST_F(HostileAnswersTest, CutDownloadLeavesNoFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.pdf"));
    hostile.setHandler([](const PeerRequestSeen&) {
        return Act{"HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: "
                   "100000\r\n\r\n" +
                   QByteArray(4000, 'p')};
    });
    client->setBaseUrl(ApiType::system, hostile.baseUrl());
    InvokeArgs args;
    args.savePath = target;
    EXPECT_THROW(awaitAdvancing(client->invoke(QStringLiteral("/api/report/files/7"),
                                               RequestType::download, args)),
                 ErrorHandler);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
