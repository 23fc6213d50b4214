#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

#include "domain/system/directory_dto.h"

class AppPreferences;
class Clock;
namespace QCoro {
template <typename T>
class Task;
}

// The paper-buying entry's link to the marketplace. The server hands out a connection link that
// stays valid for some minutes; asking again each time would open a new session per tap, so the
// last link is kept (protected, as it opens the shop's marketplace account) with the time it was
// fetched and its validity.
class MarketplaceLink {
public:
    using Connect = std::function<QCoro::Task<MarketplaceDto>()>;

    MarketplaceLink(AppPreferences& preferences, Connect connect, Clock& clock);

    // The kept link while it is valid, else a new one, kept before it is returned. Fails as the
    // connection fails, keeping what was kept.
    QCoro::Task<QString> resolve();

    // Whether a link fetched at `fetchedAt` ("yyyy-MM-dd HH:mm:ss", local time) for
    // `validityMinutes` may still be opened at `now`: fewer whole minutes than the validity have
    // passed. An unreadable time or a time in the future never reuses.
    static bool isReusable(const QString& link, const QString& fetchedAt,
                           std::int64_t validityMinutes, const QDateTime& now);

private:
    AppPreferences& preferences_;
    Connect connect_;
    Clock& clock_;
};
