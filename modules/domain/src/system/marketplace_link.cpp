#include "domain/system/marketplace_link.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "data/app_preferences.h"
#include "data/pref_keys.h"

namespace {

const QString kFetchedAtFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

}  // namespace

MarketplaceLink::MarketplaceLink(AppPreferences& preferences, Connect connect, Clock& clock)
    : preferences_(preferences), connect_(std::move(connect)), clock_(clock) {}

bool MarketplaceLink::isReusable(const QString& link, const QString& fetchedAt,
                                 std::int64_t validityMinutes, const QDateTime& now) {
    if (link.isEmpty() || validityMinutes <= 0) return false;
    const QDateTime at = QDateTime::fromString(fetchedAt, kFetchedAtFormat);
    if (!at.isValid()) return false;
    const qint64 seconds = at.secsTo(now.toLocalTime());
    if (seconds < 0) return false;
    return seconds / 60 < validityMinutes;
}

QCoro::Task<QString> MarketplaceLink::resolve() {
    const QDateTime now = clock_.now();
    const QString kept = preferences_.getString(QString::fromLatin1(PrefKeys::kLinkBuyPaper)).value_or(QString());
    const QString fetchedAt =
        preferences_.getString(QString::fromLatin1(PrefKeys::kTimeGetLinkBuyPaper)).value_or(QString());
    const std::int64_t validity =
        preferences_.getInt(QString::fromLatin1(PrefKeys::kTimeOfLinkBuyPaper)).value_or(0);
    if (isReusable(kept, fetchedAt, validity, now)) co_return kept;

    const MarketplaceDto fresh = co_await connect_();
    co_await preferences_.setString(QString::fromLatin1(PrefKeys::kLinkBuyPaper), fresh.link);
    co_await preferences_.setString(QString::fromLatin1(PrefKeys::kTimeGetLinkBuyPaper),
                                    now.toLocalTime().toString(kFetchedAtFormat));
    co_await preferences_.setInt(QString::fromLatin1(PrefKeys::kTimeOfLinkBuyPaper), fresh.expiresIn);
    co_return fresh.link;
}
