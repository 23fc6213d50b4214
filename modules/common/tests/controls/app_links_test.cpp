#include "common/app_links/app_link_helper.h"
#include "common/app_links/app_link_registration.h"
#include "common/app_links/app_link_service.h"
#include "common/app_links/single_instance.h"
#include "common/controls/navigation/app_link_navigation.h"
#include "kit_host_fixture.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

namespace {
// A link source for tests: the start link, then links pushed by hand.
class FakeAppLinkService : public AppLinkService {
public:
    std::optional<QUrl> initial;
    QCoro::Task<std::optional<QUrl>> getInitialLink() override {
        co_return std::optional<QUrl>(initial);  // a copy: co_return moves from names
    }
    void deliver(const QUrl& link) { emit linkReceived(link); }
};

const char* kAppLinkChildDir = "ZENTIL_APPLINK_TEST_DIR";
const char* kAppLinkChildLink = "ZENTIL_APPLINK_TEST_LINK";
}  // namespace

class AppLinksTest : public KitHostTest {
protected:
    std::optional<RouteSettings> resolve(const QUrl& link) {
        if (link.host() == QStringLiteral("unknown")) return std::nullopt;
        return RouteSettings{QStringLiteral("/") + link.host(), link.query()};
    }
    void init(AppLinkHelper& helper) {
        nav()->setRouteFactory([this](const RouteSettings& s) {
            opened << s.name;
            return new QWidget;
        });
        QCoro::waitFor(AppLinkNavigation::initializeWithNavigator(
            helper, [this] { return nav(); }, [this](const QUrl& l) { return resolve(l); },
            [](QWidget*, const RouteSettings& r) { return r.name == QStringLiteral("/blocked"); }));
    }
    QStringList opened;
};

TEST_F(AppLinksTest, ColdStartLinkWaitsUntilTheHomePageIsReady) {
    FakeAppLinkService service;
    service.initial = QUrl(QStringLiteral("zentilfnb://at-counter?shop_id=7"));
    AppLinkHelper helper(&service);
    init(helper);
    kitProcessEvents();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(helper.queuedLink(), service.initial);
    // The stream repeats the start link once: ignored.
    service.deliver(*service.initial);
    helper.processQueuedDeeplinks();
    EXPECT_TRUE(opened.isEmpty());  // after the frame
    kitProcessEvents();
    EXPECT_EQ(opened, QStringList{QStringLiteral("/at-counter")});
    EXPECT_EQ(nav()->currentRoute()->settings().arguments.toString(), QStringLiteral("shop_id=7"));
}

TEST_F(AppLinksTest, OnlyTheLastOfTwoWaitingLinksOpens) {
    FakeAppLinkService service;
    AppLinkHelper helper(&service);
    init(helper);
    service.deliver(QUrl(QStringLiteral("zentilfnb://report")));
    service.deliver(QUrl(QStringLiteral("zentilfnb://at-counter")));
    helper.processQueuedDeeplinks();
    kitProcessEvents();
    EXPECT_EQ(opened, QStringList{QStringLiteral("/at-counter")});
    // Once ready, links open as they come; unresolved and vetoed ones change nothing.
    for (const char* link : {"zentilfnb://unknown", "zentilfnb://blocked", "zentilfnb://report"}) {
        service.deliver(QUrl(QString::fromLatin1(link)));
    }
    kitProcessEvents();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("/at-counter"), QStringLiteral("/report")}));
    // A banner's link goes straight through, and nothing after dispose.
    helper.openLink(QUrl(QStringLiteral("zentilfnb://banner")));
    EXPECT_EQ(opened.last(), QStringLiteral("/banner"));
    helper.dispose();
    service.deliver(QUrl(QStringLiteral("zentilfnb://report")));
    kitProcessEvents();
    EXPECT_EQ(opened.size(), 3);
}

TEST(AppLinkFilterTest, AcceptsOnlyTheEditionsLinks) {
    EXPECT_TRUE(AppLinkFilter::accept(QStringLiteral("zentilfnb://at-counter?shop_id=1")));
    EXPECT_TRUE(AppLinkFilter::accept(QStringLiteral("ZentilFnB://report")));
    EXPECT_FALSE(AppLinkFilter::accept(QStringLiteral("https://example.com/report")));
    EXPECT_FALSE(AppLinkFilter::accept(QStringLiteral("not a link")));
    EXPECT_FALSE(AppLinkFilter::accept(QString()));
    EXPECT_FALSE(AppLinkFilter::accept(QStringLiteral("zentilfnb://") + QString(5000, 'a')));
    EXPECT_EQ(AppLinkFilter::fromArguments({"--verbose", "zentilfnb://report", "zentilfnb://x"}),
              QUrl(QStringLiteral("zentilfnb://report")));
}

// The second start: run by the test below as a child process of this program (the suite's
// name keeps it out of the test list).
TEST(AppLinkChildProcessBody, ForwardsItsLinkAndEnds) {
    const QString dir = qEnvironmentVariable(kAppLinkChildDir);
    if (dir.isEmpty()) GTEST_SKIP() << "runs only as the second instance";
    SingleInstance instance(QStringLiteral("zentilfnb"), dir);
    ASSERT_EQ(instance.start(), SingleInstance::Role::secondary);
    EXPECT_TRUE(QCoro::waitFor(instance.forward({qEnvironmentVariable(kAppLinkChildLink)})));
}

TEST_F(AppLinksTest, ASecondInstanceHandsItsLinkToTheFirstAndExits) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SingleInstance first(QStringLiteral("zentilfnb"), dir.path());
    ASSERT_EQ(first.start(), SingleInstance::Role::primary);
    LocalAppLinkService service(QStringList{}, &first);
    AppLinkHelper helper(&service);
    init(helper);
    helper.processQueuedDeeplinks();
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kAppLinkChildDir), dir.path());
    env.insert(QString::fromLatin1(kAppLinkChildLink), QStringLiteral("zentilfnb://report?id=5"));
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=AppLinkChildProcessBody.*")});
    ASSERT_TRUE(second.waitForStarted(10000));
    QDeadlineTimer deadline(20000);
    while (second.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    kitProcessEvents();
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().toStdString();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(opened, QStringList{QStringLiteral("/report")});
}

TEST_F(AppLinksTest, TheRunningInstanceRefusesOversizedOrForeignInput) {
    QTemporaryDir dir;
    SingleInstance first(QStringLiteral("zentilfnb"), dir.path());
    ASSERT_EQ(first.start(), SingleInstance::Role::primary);
    QList<QUrl> received;
    QObject::connect(&first, &SingleInstance::linkReceived, [&](const QUrl& u) { received << u; });
    // A frame that announces more than the limit is cut off.
    QLocalSocket big;
    big.connectToServer(first.socketPath());
    ASSERT_TRUE(big.waitForConnected(3000));
    QByteArray header(4, '\0');
    qToBigEndian<quint32>(quint32(SingleInstance::kMaxFrameBytes + 1), header.data());
    big.write(header);
    big.flush();
    QDeadlineTimer deadline(3000);
    while (big.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_NE(big.state(), QLocalSocket::ConnectedState);
    // Links of other schemes are dropped; the edition's pass.
    SingleInstance second(QStringLiteral("zentilfnb"), dir.path());
    ASSERT_EQ(second.start(), SingleInstance::Role::secondary);
    EXPECT_TRUE(QCoro::waitFor(second.forward(
        {QStringLiteral("file:///etc/passwd"), QStringLiteral("zentilfnb://report")})));
    kitProcessEvents();
    EXPECT_EQ(received, QList<QUrl>{QUrl(QStringLiteral("zentilfnb://report"))});
}

TEST(AppLinkRegistrationTest, DesktopEntryNamesTheSchemeAndQuotesTheProgram) {
    const QString entry =
        AppLinkRegistration::desktopEntry(QStringLiteral("/opt/Zentil FnB/ZentilFnB"));
    EXPECT_TRUE(entry.contains(QStringLiteral("MimeType=x-scheme-handler/zentilfnb;\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"/opt/Zentil FnB/ZentilFnB\" %u\n")));
    // Characters the format reserves cannot start anything of their own.
    EXPECT_EQ(AppLinkRegistration::quoteExecArgument(QStringLiteral("/a$b`c\"d%e")),
              QStringLiteral("\"/a\\\\$b\\\\`c\\\\\"d%%e\""));

    QTemporaryDir dir;
    const QString apps = dir.filePath(QStringLiteral("applications"));
    const QString list = dir.filePath(QStringLiteral("mimeapps.list"));
    QFile seed(list);
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write(
        "[Default Applications]\ntext/html=browser.desktop;\n"
        "x-scheme-handler/zentilfnb=old.desktop;\n\n[Added Associations]\nimage/png=v.desktop;\n");
    seed.close();
    ASSERT_TRUE(AppLinkRegistration::install(apps, list, QStringLiteral("/usr/bin/ZentilFnB")));
    QFile written(list);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("text/html=browser.desktop;")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("x-scheme-handler/zentilfnb=zentil-fnb-links.desktop;")));
    EXPECT_FALSE(text.contains(QStringLiteral("old.desktop")));
    EXPECT_TRUE(text.contains(QStringLiteral("image/png=v.desktop;")));
    EXPECT_TRUE(QFile::exists(apps + QStringLiteral("/zentil-fnb-links.desktop")));
}
