#include "fnb/auto_update_service.h"

#include <QCoro/QCoroTask>
#include <QXmlStreamReader>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/deployment_settings.h"
#include "common/services/app_info.h"
#include "common/services/log_utils.h"
#include "common/utils/text_ref.h"
#include "fnb/app_updater.h"
#include "network/rest_api_client.h"

namespace {

constexpr char kAutoUpdateFeedSetting[] = "update_feed_url";

// Keeps what it is told; the announcement is a notice over the current window.
class NoticeAppUpdater : public AppUpdater {
public:
    QCoro::Task<void> setFeedUrl(QUrl feedUrl) override {
        feedUrl_ = std::move(feedUrl);
        co_return;
    }
    QCoro::Task<void> setScheduledCheckInterval(std::chrono::seconds interval) override {
        interval_ = interval;
        co_return;
    }
    QCoro::Task<void> announceNewerVersion(QString offeredVersion) override {
        announce(offeredVersion);
        co_return;
    }

private:
    static void announce(const QString& offeredVersion) {
        ViewUtils::showToastSuccess(Texts::message(
            {"newVersionAvailable", "Có phiên bản mới {version}"}, {{"version", offeredVersion}}));
    }

    QUrl feedUrl_;
    std::chrono::seconds interval_{0};
};

bool autoUpdateIsHttps(const QUrl& url) {
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !url.host().isEmpty();
}

}  // namespace

AppUpdater::~AppUpdater() = default;

std::shared_ptr<AppUpdater> AppUpdater::notice() {
    return std::make_shared<NoticeAppUpdater>();
}

AutoUpdateService::Environment AutoUpdateService::standardEnvironment() {
    Environment e;
    e.feedAddress = [] {
        return DeploymentSettings::instance().value(QString::fromLatin1(kAutoUpdateFeedSetting));
    };
    e.currentVersion = [] {
        const PackageInfo info = PackageInfo::current();
        return info.version + QLatin1Char('+') + info.buildNumber;
    };
    e.fetchFeed = [](QUrl feed) { return fetchFeedWith(RestApiClient::instance(), std::move(feed)); };
    e.updater = AppUpdater::notice();
    return e;
}

QCoro::Task<QString> AutoUpdateService::fetchFeedWith(RestApiClient& client, QUrl feed) {
    InvokeArgs args;
    args.apiType = ApiType::custom;
    RequestOptions options;
    options.responseType = ResponseType::plain;
    args.options = options;
    const ApiResponse answer =
        co_await client.invoke(feed.toString(QUrl::FullyEncoded), RequestType::get, std::move(args));
    if (!answer.data.is_string()) co_return QString();
    co_return QString::fromStdString(answer.data.get<std::string>());
}

AutoUpdateService& AutoUpdateService::instance() {
    static AutoUpdateService* service = new AutoUpdateService(standardEnvironment());
    return *service;
}

AutoUpdateService::AutoUpdateService(Environment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)) {}

AutoUpdateService::~AutoUpdateService() = default;

QCoro::Task<void> AutoUpdateService::initialize() {
    if (initialized_) co_return;
    try {
        const QUrl feed(environment_.feedAddress ? environment_.feedAddress() : QString());
        if (!autoUpdateIsHttps(feed)) {
            // No feed configured, or one that is not https: no update checks this run.
            if (!feed.isEmpty()) {
                qWarning("AutoUpdateService: the update feed is not an https address; no checks");
            }
            co_return;
        }
        if (!environment_.updater) co_return;
        co_await environment_.updater->setFeedUrl(feed);
        co_await environment_.updater->setScheduledCheckInterval(kCheckInterval);
        initialized_ = true;
        // The updater's own hourly look at the feed.
        hourly_ = Clock::instance().createTimer(this);
        hourly_->setInterval(kCheckInterval);
        connect(hourly_.get(), &ClockTimer::timeout, this,
                [this] { runGuarded(checkForUpdatesOnStartup(), "AutoUpdateService.hourly"); });
        hourly_->start();
    } catch (...) {
        // The service stays off; the start-up check is then skipped.
    }
}

QCoro::Task<void> AutoUpdateService::checkForUpdatesOnStartup() {
    if (!initialized_ || checking_) co_return;
    checking_ = true;
    try {
        if (co_await isUpdateAvailable()) {
            const QString offered = offeredVersionText_;
            co_await environment_.updater->announceNewerVersion(offered);
        }
    } catch (...) {
    }
    checking_ = false;
}

QCoro::Task<bool> AutoUpdateService::isUpdateAvailable() {
    try {
        const QString current = environment_.currentVersion ? environment_.currentVersion() : QString();
        const QUrl feed(environment_.feedAddress ? environment_.feedAddress() : QString());
        if (!autoUpdateIsHttps(feed) || !environment_.fetchFeed) co_return false;
        const QString text = co_await environment_.fetchFeed(feed);
        const std::optional<QString> offered = offeredVersion(text);
        if (!offered || offered->isEmpty()) co_return false;
        offeredVersionText_ = *offered;
        co_return isNewer(*offered, current);
    } catch (...) {
        co_return false;
    }
}

std::optional<QString> AutoUpdateService::offeredVersion(const QString& feedXml) {
    if (feedXml.isEmpty() || feedXml.size() > kMaxFeedChars) return std::nullopt;
    QXmlStreamReader reader(feedXml);
    // Names are compared as written, prefix included.
    reader.setNamespaceProcessing(false);
    std::optional<QString> found;
    bool seen = false;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > kMaxFeedDepth) return std::nullopt;
            if (!seen && reader.qualifiedName() == QLatin1String("enclosure")) {
                seen = true;
                const auto attributes = reader.attributes();
                for (const QXmlStreamAttribute& a : attributes) {
                    if (a.qualifiedName() == QLatin1String("sparkle:version")) {
                        found = a.value().toString();
                        break;
                    }
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // The whole document must be well-formed, also after the first enclosure.
    if (reader.hasError()) return std::nullopt;
    if (found && found->isEmpty()) return std::nullopt;
    return found;
}

qint64 AutoUpdateService::buildNumber(const QString& versionText) {
    const QStringList parts = versionText.split(QLatin1Char('+'));
    if (parts.size() != 2) return 0;
    bool ok = false;
    const qint64 number = parts[1].trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

bool AutoUpdateService::isNewer(const QString& offered, const QString& current) {
    return buildNumber(offered) > buildNumber(current);
}
