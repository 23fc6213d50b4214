#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QUuid>
#include <optional>

#include "engine/messenger_pair.h"
#include "engine/method_codec.h"
#include "engine_test_util.h"
#include "instance_bridge.h"

namespace {

using engine::EncodableList;
using engine::InstanceBridge;
using engine::MessengerPair;

// Two bridges over one local socket, as between the parent and its child: what the near side's
// native messenger sends on a channel nobody handles there reaches the far side's application.
class InstanceBridgeTest : public ::testing::Test {
protected:
    static constexpr qint64 kLimit = 1024;

    void SetUp() override {
        server.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(server.listen(QStringLiteral("zentil-bridge-test-") +
                                  QUuid::createUuid().toString(QUuid::Id128)));
        auto* client = new QLocalSocket;
        client->connectToServer(server.fullServerName());
        ASSERT_TRUE(client->waitForConnected(10000));
        ASSERT_TRUE(engineWaitFor([&] { return server.hasPendingConnections(); }, 10000));
        nearSocket = client;
        near = std::make_unique<InstanceBridge>(nearPair.app());
        far = std::make_unique<InstanceBridge>(farPair.native());
        near->maxFrameBytes = far->maxFrameBytes = kLimit;
        near->attach(client);
        far->attach(server.nextPendingConnection());
        near->setReady();
        far->setReady();
        farPair.app()->setMessageHandler("echo",
                                         [](const QByteArray& m, engine::BinaryReply r) { r(m); });
        farPair.app()->setMessageHandler("grow", [](const QByteArray&, engine::BinaryReply r) {
            r(QByteArray(2 * kLimit, 'g'));
        });
    }

    // The far side's answer, or nullopt when none came.
    std::optional<QByteArray> call(const std::string& channel, const QByteArray& message) {
        std::optional<QByteArray> answer;
        nearPair.native()->send(channel, message, [&](const QByteArray& a) { answer = a; });
        engineWaitFor([&] { return answer.has_value(); }, 10000);
        return answer;
    }

    QLocalServer server;
    MessengerPair nearPair;
    MessengerPair farPair;
    QPointer<QLocalSocket> nearSocket;
    std::unique_ptr<InstanceBridge> near;
    std::unique_ptr<InstanceBridge> far;
};

TEST_F(InstanceBridgeTest, ACallOrAnswerOverTheFrameLimitFailsAloneAndTheLinkStays) {
    struct Case {
        const char* name;
        std::string channel;
        QByteArray message;
        QByteArray answer;  // empty: not implemented
    };
    const Case cases[] = {
        {"call over the limit", "echo", QByteArray(2 * kLimit, 'c'), {}},
        {"answer over the limit", "grow", "x", {}},
        {"a call that fits, after both", "echo", "hi", "hi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(c.channel, c.message), std::optional<QByteArray>(c.answer));
        EXPECT_TRUE(near->isConnected());
        EXPECT_TRUE(far->isConnected());
    }
}

// The owner of a bridge commonly destroys it on hearing that the link ended; the socket whose
// signal told the bridge must survive that signal.
TEST_F(InstanceBridgeTest, TheEndIsReportedAfterTheSocketsSignalAndMayDestroyTheBridge) {
    bool signalFinished = false;
    // Connected after the bridge's own slot, so it runs once the bridge's part is over.
    QObject::connect(nearSocket.data(), &QLocalSocket::disconnected,
                     [&] { signalFinished = true; });
    bool ended = false;
    bool endedAfterTheSignal = false;
    near->onDisconnected = [&] {
        endedAfterTheSignal = signalFinished;
        near.reset();
        ended = true;
    };
    far.reset();  // the far side goes: the near socket sees its peer close
    ASSERT_TRUE(engineWaitFor([&] { return ended; }, 10000));
    EXPECT_TRUE(endedAfterTheSignal);
    // Detached, not leaked: it deletes itself once its signal is over.
    EXPECT_TRUE(engineWaitFor([&] { return nearSocket.isNull(); }, 10000));
}

TEST_F(InstanceBridgeTest, ASocketWhosePeerWentBeforeItWasAttachedHandsOverItsFramesThenEnds) {
    // A second link, whose far end writes a message and closes before the near end is attached.
    auto* late = new QLocalSocket;
    late->connectToServer(server.fullServerName());
    ASSERT_TRUE(late->waitForConnected(10000));
    ASSERT_TRUE(engineWaitFor([&] { return server.hasPendingConnections(); }, 10000));
    QLocalSocket* farEnd = server.nextPendingConnection();
    farEnd->write(
        engine::bridgeFrame(EncodableList{"msg", int64_t{0}, "note", std::vector<uint8_t>{7}}));
    farEnd->flush();
    farEnd->disconnectFromServer();
    ASSERT_TRUE(
        engineWaitFor([&] { return late->state() == QLocalSocket::UnconnectedState; }, 10000));

    MessengerPair pair;
    QByteArray noted;
    pair.app()->setMessageHandler("note",
                                  [&](const QByteArray& m, engine::BinaryReply) { noted = m; });
    InstanceBridge bridge(pair.native());
    int ends = 0;
    bridge.onDisconnected = [&] { ++ends; };
    bridge.setReady();
    bridge.attach(late);
    EXPECT_TRUE(engineWaitFor([&] { return ends == 1 && !noted.isEmpty(); }, 10000));
    EXPECT_EQ(noted, QByteArray(1, '\7'));
    EXPECT_FALSE(bridge.isConnected());
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
}

}  // namespace
