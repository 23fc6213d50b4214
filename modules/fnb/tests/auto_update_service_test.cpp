#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <stdexcept>

#include "common/clock.h"
#include "common/completer.h"
#include "fnb/app_updater.h"
#include "fnb/auto_update_service.h"
#include "local_cloud/local_cloud.h"
#include "local_cloud/server_certificate.h"
#include "network/network_environment.h"
#include "network/network_settings.h"
#include "network/rest_api_client.h"

namespace {

using namespace std::chrono_literals;

QString autoUpdateFeed(const QString& enclosures, const QString& tail = {}) {
    return QStringLiteral("<?xml version=\"1.0\"?><rss xmlns:sparkle=\"urn:x\"><channel><item>") +
           enclosures + QStringLiteral("</item></channel>") + tail + QStringLiteral("</rss>");
}

QString autoUpdateEnclosure(const QString& version) {
    return QStringLiteral("<enclosure url=\"https://x.invalid/a.deb\" sparkle:version=\"%1\"/>")
        .arg(version);
}

TEST(AutoUpdateVersions, OnlyTheBuildNumberAfterTheOnePlusCounts) {
    struct Case {
        const char* offered;
        const char* running;
        bool newer;
    };
    const Case cases[] = {
        {"26.9.1+780", "26.9.0+774", true},
        {"27.0.0+774", "26.9.0+774", false},  // same build, newer name: no
        {"26.9.0+700", "26.9.0+774", false},
        {"26.9.1", "26.9.0+774", false},         // no "+": build 0
        {"26.9.1+1+800", "26.9.0+774", false},   // two "+": build 0
        {"26.9.1+abc", "26.9.0+774", false},     // not a number: build 0
        {"26.9.1+1", "26.9.0+", true},           // nothing after the running "+": build 0
        {"26.9.1+0", "26.9.0+", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offered) + " over " + c.running);
        EXPECT_EQ(AutoUpdateService::isNewer(QString::fromLatin1(c.offered),
                                             QString::fromLatin1(c.running)),
                  c.newer);
    }
}

TEST(AutoUpdateFeed, ReadsTheFirstEnclosureOfAWellFormedFeedOnly) {
    struct Case {
        const char* name;
        QString xml;
        std::optional<QString> version;
    };
    const Case cases[] = {
        {"one enclosure", autoUpdateFeed(autoUpdateEnclosure("26.9.1+780")), "26.9.1+780"},
        {"the first of two",
         autoUpdateFeed(autoUpdateEnclosure("26.9.1+780") + autoUpdateEnclosure("27.0.0+900")),
         "26.9.1+780"},
        {"the first lacks the attribute although a later one has it",
         autoUpdateFeed(QStringLiteral("<enclosure url=\"u\"/>") + autoUpdateEnclosure("27.0.0+900")),
         std::nullopt},
        {"an empty attribute", autoUpdateFeed(autoUpdateEnclosure("")), std::nullopt},
        {"an error after the first enclosure",
         autoUpdateFeed(autoUpdateEnclosure("26.9.1+780"), QStringLiteral("<broken></rss>")),
         std::nullopt},
        {"a prefixed name is another element",
         autoUpdateFeed(QStringLiteral("<media:enclosure xmlns:media=\"urn:m\" "
                                       "sparkle:version=\"26.9.1+780\"/>")),
         std::nullopt},
        {"no enclosure", autoUpdateFeed(QString()), std::nullopt},
        {"not XML", QStringLiteral("{\"version\": \"26.9.1+780\"}"), std::nullopt},
        {"nested too deep",
         QStringLiteral("<a>").repeated(AutoUpdateService::kMaxFeedDepth + 1) +
             autoUpdateEnclosure("26.9.1+780") +
             QStringLiteral("</a>").repeated(AutoUpdateService::kMaxFeedDepth + 1),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AutoUpdateService::offeredVersion(c.xml), c.version);
    }
}

class AutoUpdateFakeUpdater : public AppUpdater {
public:
    QCoro::Task<void> setFeedUrl(QUrl feedUrl) override {
        if (fail) throw std::runtime_error("no updater");
        feed = feedUrl;
        co_return;
    }
    QCoro::Task<void> setScheduledCheckInterval(std::chrono::seconds value) override {
        interval = value;
        co_return;
    }
    QCoro::Task<void> announceNewerVersion(QString offeredVersion) override {
        announced << offeredVersion;
        co_return;
    }

    bool fail = false;
    QUrl feed;
    std::chrono::seconds interval{0};
    QStringList announced;
};

struct AutoUpdateServiceTest : ::testing::Test {
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    std::shared_ptr<AutoUpdateFakeUpdater> updater = std::make_shared<AutoUpdateFakeUpdater>();
    QString feedAddress = QStringLiteral("https://ops.invalid/zentil-pc/appcast.xml");
    QString offered = QStringLiteral("26.9.1+780");
    bool feedFails = false;
    std::optional<Completer<void>> gate;  // holds the feed's answer back while set
    int fetches = 0;

    AutoUpdateService::Environment environment() {
        AutoUpdateService::Environment e;
        e.feedAddress = [this] { return feedAddress; };
        e.currentVersion = [] { return QStringLiteral("26.9.0+774"); };
        e.fetchFeed = [this](QUrl) -> QCoro::Task<QString> {
            ++fetches;
            if (gate) co_await gate->future();
            if (feedFails) throw std::runtime_error("unreachable");
            co_return autoUpdateFeed(autoUpdateEnclosure(offered));
        };
        e.updater = updater;
        return e;
    }
};

TEST_F(AutoUpdateServiceTest, ANewerBuildIsAnnouncedAndNothingElseIs) {
    AutoUpdateService service(environment());
    QCoro::waitFor(service.initialize());
    ASSERT_TRUE(service.isInitialized());
    EXPECT_EQ(updater->feed, QUrl(feedAddress));
    EXPECT_EQ(updater->interval, 3600s);

    QCoro::waitFor(service.checkForUpdatesOnStartup());
    EXPECT_EQ(updater->announced, QStringList{"26.9.1+780"});

    offered = QStringLiteral("27.0.0+774");
    QCoro::waitFor(service.checkForUpdatesOnStartup());
    feedFails = true;
    QCoro::waitFor(service.checkForUpdatesOnStartup());
    EXPECT_EQ(updater->announced.size(), 1);
    EXPECT_FALSE(service.isChecking());
}

TEST_F(AutoUpdateServiceTest, AFeedThatIsNotHttpsOrAFailingUpdaterLeavesTheServiceOff) {
    for (const char* address : {"http://ops.invalid/zentil-pc/appcast.xml", "file:///tmp/appcast.xml", ""}) {
        SCOPED_TRACE(address);
        feedAddress = QString::fromLatin1(address);
        AutoUpdateService service(environment());
        QCoro::waitFor(service.initialize());
        EXPECT_FALSE(service.isInitialized());
        QCoro::waitFor(service.checkForUpdatesOnStartup());
        EXPECT_EQ(fetches, 0);
    }
    feedAddress = QStringLiteral("https://ops.invalid/zentil-pc/appcast.xml");
    updater->fail = true;
    AutoUpdateService service(environment());
    QCoro::waitFor(service.initialize());
    EXPECT_FALSE(service.isInitialized());
}

TEST_F(AutoUpdateServiceTest, OneCheckAtATimeAndAnHourlyCheckOfItsOwn) {
    AutoUpdateService service(environment());
    QCoro::waitFor(service.initialize());
    gate.emplace();
    auto first = service.checkForUpdatesOnStartup();
    auto second = service.checkForUpdatesOnStartup();  // the home page opened again meanwhile
    EXPECT_TRUE(service.isChecking());
    gate->complete();
    QCoro::waitFor(first);
    QCoro::waitFor(second);
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(updater->announced.size(), 1);

    gate.reset();
    clock.advance(std::chrono::minutes(59));
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches, 1);
    clock.advance(std::chrono::minutes(1));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(fetches, 2);
}

// The whole way: the program's own fetch over https from the cloud's feed (on the system clock:
// the network's own time-outs must be able to run).
TEST(AutoUpdateFeedOverHttps, TheFeedIsReadFromTheCloud) {
    auto updater = std::make_shared<AutoUpdateFakeUpdater>();
    static const auto certificate = local_cloud::ServerCertificate::generate();
    local_cloud::LocalCloud::Options options;
    options.certificate = &certificate;
    local_cloud::LocalCloud cloud(options);
    ASSERT_TRUE(cloud.start());
    cloud.state("update_feed") = local_cloud::Json{{"version", "26.9.1+780"}};
    NetworkSettings settings = NetworkSettings::defaults();
    settings.extraCaCertificates << certificate.caCertificatePem;
    RestApiClient client(std::make_shared<NetworkEnvironment>(), settings);

    AutoUpdateService::Environment env;
    env.currentVersion = [] { return QStringLiteral("26.9.0+774"); };
    env.updater = updater;
    env.feedAddress = [&] { return cloud.baseUrl() + QStringLiteral("/zentil-pc/appcast.xml"); };
    env.fetchFeed = [&](QUrl feed) { return AutoUpdateService::fetchFeedWith(client, feed); };
    AutoUpdateService service(env);
    QCoro::waitFor(service.initialize());
    QCoro::waitFor(service.checkForUpdatesOnStartup());
    EXPECT_EQ(updater->announced, QStringList{"26.9.1+780"});
    EXPECT_EQ(cloud.requestsTo(QStringLiteral("/zentil-pc/appcast.xml")).size(), 1u);
}

}  // namespace
