#pragma once

#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

namespace QCoro {
template <typename T>
class Task;
}

// The updater this program talks to. It is told where the feed is and how often to look, and
// it is told when the feed offers a newer build; it never downloads or runs anything (packages
// update through the system's package manager).
class AppUpdater {
public:
    virtual ~AppUpdater();

    virtual QCoro::Task<void> setFeedUrl(QUrl feedUrl) = 0;
    virtual QCoro::Task<void> setScheduledCheckInterval(std::chrono::seconds interval) = 0;
    // A newer build is offered: let the user know.
    virtual QCoro::Task<void> announceNewerVersion(QString offeredVersion) = 0;

    // The desktop's: keeps the settings and announces with a notice ("Có phiên bản mới …").
    static std::shared_ptr<AppUpdater> notice();
};
