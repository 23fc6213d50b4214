#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#ifndef Q_MOC_RUN
#include "common/completer.h"
#endif

namespace QCoro {
template <typename T>
class Task;
}
class ImageCacheManager;
class QNetworkAccessManager;

enum class ResolvedImageType { svg, bitmap, invalid };

// How a network picture is drawn: an SVG drawing or a bitmap, from the cached file or the
// downloaded bytes when the resolution has them; invalid when it cannot be drawn.
struct ResolvedImage {
    ResolvedImageType type = ResolvedImageType::invalid;
    std::optional<QString> file;
    std::optional<QByteArray> bytes;
};

// A picture that could not be loaded: not an http(s) address, a failed request, a status
// outside 200-399, or a body over the size limit.
class NetworkImageException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct NetworkImageResolverConfig {
    std::chrono::milliseconds timeout{3000};  // each request's time-out
    qint64 maxBodyBytes = 20 * 1024 * 1024;   // larger bodies are refused
    int maxResolutions = 200;                 // remembered decisions, least recent first out
    int maxRedirects = 5;
};

// Decides how to draw the picture at a network address: by the extension of its path when that
// names a bitmap or SVG type, else by the server's content type (HEAD), else by the first bytes
// of the content. Decisions are remembered per cache flag and address for the whole run (never
// the bytes), concurrent decisions for one key are shared, and invalid ones are not remembered.
//
// Its requests go through an HTTP client of its own, never the API client, so no sign-in header
// reaches a picture host; only http and https addresses are fetched, redirects never lead to a
// less safe scheme, and bodies are limited in size. With the cache flag, files come from the
// image file cache.
class NetworkImageResolver {
public:
    using Config = NetworkImageResolverConfig;

    // The one resolver of the process, over ImageCacheManager::instance().
    static NetworkImageResolver& instance();
    explicit NetworkImageResolver(Config config = Config(), ImageCacheManager* cache = nullptr);
    ~NetworkImageResolver();
    NetworkImageResolver(const NetworkImageResolver&) = delete;
    NetworkImageResolver& operator=(const NetworkImageResolver&) = delete;

    // ---- pure rules ----
    // The part before ";", trimmed and lower-cased; nothing when that is empty.
    static std::optional<QString> normalizeMimeType(const QString& mime);
    // The address's path when it parses as an address, else the whole text.
    static QString pathOf(const QString& address);
    // The type named by the path's extension; nothing when the extension names none.
    static std::optional<QString> mimeTypeByName(const QString& path);
    // The type of the leading bytes when they say, else the type by name.
    static std::optional<QString> mimeTypeByContent(const QString& path, const QByteArray& head);
    static bool isBitmapType(const std::optional<QString>& mime);
    static bool isSvgType(const std::optional<QString>& mime);
    static bool isGenericType(const std::optional<QString>& mime);
    // "<svg" followed by white space or ">" in the first 4096 bytes (UTF-8, the first
    // byte-order mark removed, any case).
    static bool looksLikeSvg(const QByteArray& bytes);
    // "true:<address>" or "false:<address>".
    static QString cacheKey(bool useCache, const QString& address);
    // An absolute http or https address with a host.
    static bool isWebAddress(const QString& address);

    // ---- decisions ----
    // The remembered decision for `key`, moved to the most recent place; a decision whose file
    // has gone is forgotten and counts as none.
    std::optional<ResolvedImage> cachedResolution(const QString& key);
    // The decision for the address: a running one for the same key is shared; a new one is
    // remembered unless invalid. Never throws: what cannot be resolved is invalid.
    QCoro::Task<ResolvedImage> resolve(QString address, bool useCache);
    void forget(const QString& key);
    void forgetAll();
    int resolutionCount() const { return int(resolutions_.size()); }
    bool isResolving(const QString& key) const { return inFlight_.contains(key); }

    // ---- loading for the views ----
    // The body of a GET of the address (status 200-399, not empty, within the size limit).
    QCoro::Task<QByteArray> loadBytes(QString address);
    // The content type of a HEAD of the address when the status is 200-399; nothing on any
    // failure.
    QCoro::Task<std::optional<QString>> headMimeType(QString address);
    // The file of the address in the image file cache (a variant at most 300 × 300 when
    // `limitSize`).
    QCoro::Task<QString> cachedFile(QString address, bool limitSize);

    const Config& config() const { return config_; }
    ImageCacheManager& imageCache() const;

private:
    QCoro::Task<void> resolveAndCache(QString key, QString address, std::optional<QString> guessed,
                                      bool useCache, Completer<ResolvedImage> done);
    QCoro::Task<ResolvedImage> resolveSvg(QString address, bool useCache);
    QCoro::Task<ResolvedImage> resolveUnknown(QString address, bool useCache);
    void remember(const QString& key, const ResolvedImage& image);
    QNetworkAccessManager& network();

    Config config_;
    ImageCacheManager* cache_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::deque<std::pair<QString, ResolvedImage>> resolutions_;  // oldest first
    QHash<QString, Completer<ResolvedImage>> inFlight_;
};
