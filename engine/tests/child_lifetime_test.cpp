// How long a child instance lives: it never outlives its parent, and the parent survives whatever
// its child or a stranger does to the link.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QUuid>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>

#include "engine/child_instance.h"
#include "engine/engine.h"
#include "engine/method_channel.h"
#include "engine/method_codec.h"
#include "engine_test_util.h"
#include "instance_bridge.h"

namespace {

using engine::EncodableList;
using engine::EncodableMap;
using engine::EncodableValue;
using engine::Engine;
using engine::EngineProject;
using engine::MethodEnvelope;

const QString kLifetimeChildFlag = QStringLiteral("--zentil-child-instance");

EngineProject lifetimeChildProject() {
    EngineProject p;
    p.appModulePath = QStringLiteral(ZENTIL_ENGINE_FIXTURE_APP);
    p.entryPoint = "childMain";
    p.process = EngineProject::Process::child;
    p.childProgram = QStringLiteral(ZENTIL_ENGINE_FIXTURE_CHILD);
    return p;
}

MethodEnvelope lifetimeEcho(Engine* eng, const EncodableValue& value) {
    MethodEnvelope got;
    bool done = false;
    engine::MethodChannel(eng->messenger(), "test/echo")
        .invokeMethod("echo", value, [&](const MethodEnvelope& e) {
            got = e;
            done = true;
        });
    EXPECT_TRUE(engineWaitFor([&] { return done; }, 20000));
    return got;
}

// Gone, or a zombie that its new parent has not reaped (some container inits never do).
bool lifetimeProcessGone(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

// Plays the parent's side of the link with the real child program, so that a test decides when
// the link breaks and who the child's parent process is.
class FakeParentTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(server.listen(QStringLiteral("zentil-fake-parent-") +
                                  QUuid::createUuid().toString(QUuid::Id128)));
    }
    // Waits for the child's connection and its hello (whose token this fake does not check).
    bool acceptHello() {
        if (!engineWaitFor([&] { return server.hasPendingConnections(); }, 20000)) return false;
        link = server.nextPendingConnection();
        return engineWaitFor([&] { return link->bytesAvailable() > 4; }, 20000);
    }
    void sendWelcome() {
        EncodableMap description{
            {"entryPoint", "childMain"},
            {"arguments", EncodableList{}},
            {"appModulePath", ZENTIL_ENGINE_FIXTURE_APP},
        };
        link->write(engine::bridgeFrame(EncodableList{"welcome", description}));
        link->flush();
    }

    QLocalServer server;
    QLocalSocket* link = nullptr;
};

TEST_F(FakeParentTest, ALinkThatClosesDuringTheWelcomeEndsTheChild) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral(ZENTIL_ENGINE_FIXTURE_CHILD),
                {kLifetimeChildFlag, server.fullServerName(),
                 QString::number(QCoreApplication::applicationPid())});
    ASSERT_TRUE(child.waitForStarted(10000));
    child.write("token\n");
    child.closeWriteChannel();
    ASSERT_TRUE(acceptHello());
    // The welcome and the end of the link reach the child together.
    sendWelcome();
    link->disconnectFromServer();
    ASSERT_TRUE(engineWaitFor([&] { return child.state() == QProcess::NotRunning; }, 30000))
        << "the child outlived its link";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

TEST_F(FakeParentTest, AChildWhoseParentAlreadyWentEndsWithoutConnecting) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Process 1 is not this child's parent: as if its real parent had died and it was handed on.
    child.start(QStringLiteral(ZENTIL_ENGINE_FIXTURE_CHILD),
                {kLifetimeChildFlag, server.fullServerName(), QStringLiteral("1")});
    ASSERT_TRUE(child.waitForStarted(10000));
    child.write("token\n");
    child.closeWriteChannel();
    ASSERT_TRUE(engineWaitFor([&] { return child.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(server.hasPendingConnections());
}

#if defined(__linux__)
// The link stays open here (this test holds its other end): only the system's parent-death signal
// can end the child once the process that started it is killed.
TEST_F(FakeParentTest, AChildWhoseParentIsKilledEndsEvenWhileItsLinkStaysOpen) {
    QProcess parent;
    parent.setProcessChannelMode(QProcess::SeparateChannels);
    // The shell starts the child in the background (stdin kept through fd 3: a background job's
    // own stdin is /dev/null), prints its id and waits.
    parent.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec 3<&0; \"$0\" \"$1\" \"$2\" $$ <&3 3<&- & echo $!; wait"),
         QStringLiteral(ZENTIL_ENGINE_FIXTURE_CHILD), kLifetimeChildFlag, server.fullServerName()});
    ASSERT_TRUE(parent.waitForStarted(10000));
    parent.write("token\n");
    parent.closeWriteChannel();
    ASSERT_TRUE(engineWaitFor([&] { return parent.canReadLine(); }, 20000));
    const qint64 childPid = parent.readLine().trimmed().toLongLong();
    ASSERT_GT(childPid, 0);
    ASSERT_TRUE(acceptHello());
    sendWelcome();
    ASSERT_FALSE(lifetimeProcessGone(childPid));

    parent.kill();
    ASSERT_TRUE(parent.waitForFinished(10000));
    const bool gone = engineWaitFor([&] { return lifetimeProcessGone(childPid); }, 30000);
    if (!gone) ::kill(pid_t(childPid), SIGKILL);
    EXPECT_TRUE(gone) << "the child outlived its parent";
}
#endif

TEST(ChildInstanceLifetime, DestroyingTheOwnerWhenTheChildEndsIsSafe) {
    auto eng = std::make_unique<Engine>(lifetimeChildProject());
    ASSERT_TRUE(eng->run()) << eng->errorString().toStdString();
    ASSERT_EQ(lifetimeEcho(eng.get(), int32_t{1}).kind, MethodEnvelope::Kind::success);
    bool destroyed = false;
    eng->childInstance()->setEndedCallback([&] {
        eng.reset();
        destroyed = true;
    });
    eng->childInstance()->closeWindow();
    EXPECT_TRUE(engineWaitFor([&] { return destroyed; }, 20000));
    // Whatever the socket and the process still had queued runs without their owner.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(ChildInstanceLifetime, AConnectionThatSendsGarbageIsClosedAndTheChildStillGetsIn) {
    // The fixture child first connects as a stranger, sends bytes that are no frame, and exits
    // with an error if that connection is still open 10 s later; then it connects as itself.
    qputenv("ZENTIL_TEST_CHILD_SENDS_GARBAGE_FIRST", "1");
    Engine eng(lifetimeChildProject());
    const bool ran = eng.run();
    qunsetenv("ZENTIL_TEST_CHILD_SENDS_GARBAGE_FIRST");
    ASSERT_TRUE(ran) << eng.errorString().toStdString();
    const MethodEnvelope echo = lifetimeEcho(&eng, "after the stranger");
    EXPECT_EQ(echo.kind, MethodEnvelope::Kind::success)
        << eng.childInstance()->errorString().toStdString();
    EXPECT_TRUE(echo.value == EncodableValue("after the stranger"));
}

// A unix socket file as a parent killed before its child connected leaves it.
QString lifetimeLeaveSocketFile(qint64 ownerPid, qint64 ageSeconds) {
    const QString path = QDir::tempPath() + QStringLiteral("/zentil-instance-%1-%2")
                                                .arg(ownerPid)
                                                .arg(QUuid::createUuid().toString(QUuid::Id128));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(),
                std::min<size_t>(native.size(), sizeof address.sun_path - 1));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    if (!bound) return {};
    const timespec then{::time(nullptr) - ageSeconds, 0};
    const timespec times[2] = {then, then};
    ::utimensat(AT_FDCWD, native.constData(), times, 0);
    return path;
}

TEST(ChildInstanceLifetime, StartingAChildRemovesSocketFilesThatDeadParentsLeft) {
    // An id above any the system hands out is a parent that is surely gone.
    const QString stale = lifetimeLeaveSocketFile(0x7ffffff0, 3600);
    const QString live = lifetimeLeaveSocketFile(QCoreApplication::applicationPid(), 3600);
    const QString fresh = lifetimeLeaveSocketFile(0x7ffffff0, 0);
    ASSERT_FALSE(stale.isEmpty());
    ASSERT_FALSE(live.isEmpty());
    ASSERT_FALSE(fresh.isEmpty());
    Engine eng(lifetimeChildProject());
    ASSERT_TRUE(eng.run()) << eng.errorString().toStdString();
    EXPECT_EQ(lifetimeEcho(&eng, int32_t{1}).kind, MethodEnvelope::Kind::success);
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(live));
    EXPECT_TRUE(QFile::exists(fresh)) << "a file younger than a handshake may still be in use";
    QFile::remove(live);
    QFile::remove(fresh);
}

}  // namespace
