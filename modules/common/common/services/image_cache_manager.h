#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <deque>
#include <optional>
#include <stdexcept>

#include "common/completer.h"

namespace QCoro {
template <typename T>
class Task;
}
class Clock;
class QNetworkAccessManager;

struct ImageCacheConfig {
    QString key = QStringLiteral("image_cache");
    std::chrono::seconds stalePeriod{7 * 24 * 3600};
    int maxObjects = 200;
    int maxConcurrentDownloads = 10;
    QString baseDirectory;  // empty: the system's cache folder
    std::chrono::milliseconds timeout{30'000};
};

// An image that cannot be had: not an http(s) address, a failed download, an undecodable file.
class ImageCacheException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The cache of downloaded images for the network image control: files keyed by address, kept
// in the folder and index "image_cache", stale 7 days after they were fetched, at most 200
// objects (the least recently used go first), at most 10 downloads at once, one download per
// address however many ask. A stale file is fetched again; when that fails, the stale file is
// served rather than nothing. Files are named by a hash of the address, never by its text.
class ImageCacheManager {
public:
    using Config = ImageCacheConfig;

    static ImageCacheManager& instance();
    explicit ImageCacheManager(ImageCacheConfig config = ImageCacheConfig(), Clock* clock = nullptr);
    ~ImageCacheManager();

    // The HTTP client in force (a plain one of our own when none is set).
    void setNetworkAccessManager(QNetworkAccessManager* network) { network_ = network; }

    // The local file of the image at `url`, downloaded when missing or stale.
    QCoro::Task<QString> getSingleFile(QString url);
    // A variant no larger than maxWidth x maxHeight (aspect kept; 0 means no limit), made from
    // the cached original on a worker thread and cached itself.
    QCoro::Task<QString> getResizedFile(QString url, int maxWidth, int maxHeight);

    // The cached file (fresh or stale) without any download.
    std::optional<QString> cachedFile(const QString& url);
    void removeFile(const QString& url);
    void emptyCache();

    int objectCount();
    QString directory() const;
    int peakDownloads() const { return peakDownloads_; }

private:
    struct Entry {
        QString file;  // name inside the folder
        qint64 validTillMs = 0;
        qint64 touchedMs = 0;
        quint64 use = 0;  // order of use within this run, for equal times
    };

    void ensureLoaded();
    void saveIndex() const;
    void trim();
    qint64 nowMs() const;
    QString indexPath() const;
    QString store(const QString& key, const QByteArray& bytes, const QString& suffix);
    QCoro::Task<void> acquireSlot();
    void releaseSlot();
    QCoro::Task<void> fetch(QString url, Completer<QString> done);
    QCoro::Task<QByteArray> download(QString url);
    QCoro::Task<void> resize(QString url, QString key, QSize bound, Completer<QString> done);

    Config config_;
    Clock* clock_;
    QNetworkAccessManager* network_ = nullptr;
    std::unique_ptr<QNetworkAccessManager> ownNetwork_;
    bool loaded_ = false;
    QHash<QString, Entry> entries_;
    QHash<QString, Completer<QString>> inFlight_;
    quint64 useCounter_ = 0;
    int activeDownloads_ = 0;
    int peakDownloads_ = 0;
    std::deque<Completer<>> waiting_;
};
