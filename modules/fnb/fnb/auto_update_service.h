#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class AppUpdater;
class ClockTimer;
class RestApiClient;
namespace QCoro {
template <typename T>
class Task;
}

// Tells the user when the update feed offers a newer build than the one running. Configured once
// at start-up (the feed address, an hourly check of its own), it checks again each time the home
// page starts. Only the build numbers after the "+" of the version texts are compared. Every
// failure on the way (feed unreachable, not XML, no version) is silent: nothing is announced.
//
// The feed is read over https only: a feed address of any other scheme leaves the service off.
class AutoUpdateService : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kCheckInterval{3600};
    // A feed is a few kilobytes; anything far larger is not one.
    static constexpr qsizetype kMaxFeedChars = 1024 * 1024;
    static constexpr int kMaxFeedDepth = 64;

    struct Environment {
        std::function<QString()> feedAddress;     // deployment setting "update_feed_url"
        std::function<QString()> currentVersion;  // "26.9.0+774"
        std::function<QCoro::Task<QString>(QUrl feed)> fetchFeed;
        std::shared_ptr<AppUpdater> updater;
    };
    static Environment standardEnvironment();
    static AutoUpdateService& instance();
    // The feed's text through `client` (a full address on the custom family); the empty text
    // when the answer holds none. Throws on a failed request.
    static QCoro::Task<QString> fetchFeedWith(RestApiClient& client, QUrl feed);

    explicit AutoUpdateService(Environment environment, QObject* parent = nullptr);
    ~AutoUpdateService() override;

    // Configures the updater once; a failure leaves the service off for the run. Never throws.
    QCoro::Task<void> initialize();
    // Announces a newer build when the feed offers one; a check already running makes this one
    // do nothing. Never throws.
    QCoro::Task<void> checkForUpdatesOnStartup();

    bool isInitialized() const { return initialized_; }
    bool isChecking() const { return checking_; }

    QCoro::Task<bool> isUpdateAvailable();
    // The "sparkle:version" of the first "enclosure" element of a well-formed feed; none when
    // the document is malformed (anywhere), too large or too deep, or that element lacks it.
    static std::optional<QString> offeredVersion(const QString& feedXml);
    // The number after the one "+" of a version text; 0 for anything else.
    static qint64 buildNumber(const QString& versionText);
    static bool isNewer(const QString& offered, const QString& current);

private:
    Environment environment_;
    bool initialized_ = false;
    bool checking_ = false;
    QString offeredVersionText_;
    std::unique_ptr<ClockTimer> hourly_;
};
