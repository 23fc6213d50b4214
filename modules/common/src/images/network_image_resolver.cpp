#include "common/images/network_image_resolver.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include "common/services/image_cache_manager.h"

#include <algorithm>

namespace {

const QString& imageResolverDefaultMime() {
    static const QString mime = QStringLiteral("application/octet-stream");
    return mime;
}

QNetworkRequest imageResolverRequest(const QString& address,
                                     const NetworkImageResolverConfig& config) {
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(int(config.timeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(config.maxRedirects);
    // A picture host gets no cookies or credentials of ours.
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    return request;
}

bool imageResolverStatusAccepted(QNetworkReply* reply) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status <= 399;
}

}  // namespace

NetworkImageResolver& NetworkImageResolver::instance() {
    static NetworkImageResolver resolver;
    return resolver;
}

NetworkImageResolver::NetworkImageResolver(Config config, ImageCacheManager* cache)
    : config_(config), cache_(cache) {}

NetworkImageResolver::~NetworkImageResolver() = default;

ImageCacheManager& NetworkImageResolver::imageCache() const {
    return cache_ ? *cache_ : ImageCacheManager::instance();
}

QNetworkAccessManager& NetworkImageResolver::network() {
    if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
    return *network_;
}

// ---- pure rules ------------------------------------------------------------------------------

std::optional<QString> NetworkImageResolver::normalizeMimeType(const QString& mime) {
    if (mime.isEmpty()) return std::nullopt;
    const QString type = mime.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (type.isEmpty()) return std::nullopt;
    return type;
}

QString NetworkImageResolver::pathOf(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty()) return url.path();
    return address;
}

std::optional<QString> NetworkImageResolver::mimeTypeByName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) return std::nullopt;
    static const QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault()) return std::nullopt;
    return normalizeMimeType(type.name());
}

std::optional<QString> NetworkImageResolver::mimeTypeByContent(const QString& path,
                                                               const QByteArray& head) {
    static const QMimeDatabase db;
    const QMimeType byData = db.mimeTypeForData(head);
    if (byData.isValid() && !byData.isDefault() && byData.name() != imageResolverDefaultMime() &&
        byData.name() != QLatin1String("text/plain")) {
        return normalizeMimeType(byData.name());
    }
    if (auto byName = mimeTypeByName(path)) return byName;
    if (byData.isValid() && !byData.isDefault()) return normalizeMimeType(byData.name());
    return std::nullopt;
}

bool NetworkImageResolver::isBitmapType(const std::optional<QString>& mime) {
    static const QStringList bitmaps = {
        QStringLiteral("image/bmp"),  QStringLiteral("image/gif"),
        QStringLiteral("image/jpeg"), QStringLiteral("image/png"),
        QStringLiteral("image/webp"), QStringLiteral("image/x-ms-bmp")};
    return mime && bitmaps.contains(*mime);
}

bool NetworkImageResolver::isSvgType(const std::optional<QString>& mime) {
    return mime && *mime == QLatin1String("image/svg+xml");
}

bool NetworkImageResolver::isGenericType(const std::optional<QString>& mime) {
    return mime &&
           (*mime == imageResolverDefaultMime() || *mime == QLatin1String("binary/octet-stream"));
}

bool NetworkImageResolver::looksLikeSvg(const QByteArray& bytes) {
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes.left(4096));
    const qsizetype bom = text.indexOf(QChar(0xFEFF));
    if (bom >= 0) text.remove(bom, 1);
    static const QRegularExpression svgTag(QStringLiteral("<svg(?:\\s|>)"));
    return svgTag.match(text.toLower()).hasMatch();
}

QString NetworkImageResolver::cacheKey(bool useCache, const QString& address) {
    return (useCache ? QStringLiteral("true:") : QStringLiteral("false:")) + address;
}

bool NetworkImageResolver::isWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// ---- decisions -------------------------------------------------------------------------------

std::optional<ResolvedImage> NetworkImageResolver::cachedResolution(const QString& key) {
    const auto it = std::find_if(resolutions_.begin(), resolutions_.end(),
                                 [&](const auto& e) { return e.first == key; });
    if (it == resolutions_.end()) return std::nullopt;
    ResolvedImage image = it->second;
    resolutions_.erase(it);
    if (image.file && !QFileInfo::exists(*image.file)) return std::nullopt;
    resolutions_.emplace_back(key, image);
    return image;
}

void NetworkImageResolver::remember(const QString& key, const ResolvedImage& image) {
    forget(key);
    resolutions_.emplace_back(key, ResolvedImage{image.type, image.file, std::nullopt});
    while (int(resolutions_.size()) > std::max(0, config_.maxResolutions)) {
        resolutions_.pop_front();
    }
}

void NetworkImageResolver::forget(const QString& key) {
    std::erase_if(resolutions_, [&](const auto& e) { return e.first == key; });
}

void NetworkImageResolver::forgetAll() {
    resolutions_.clear();
}

QCoro::Task<ResolvedImage> NetworkImageResolver::resolve(QString address, bool useCache) {
    const QString key = cacheKey(useCache, address);
    auto running = inFlight_.constFind(key);
    if (running == inFlight_.cend()) {
        Completer<ResolvedImage> done;
        inFlight_.insert(key, done);
        resolveAndCache(key, address, mimeTypeByName(pathOf(address)), useCache, done);
        co_return co_await done.future();
    }
    Completer<ResolvedImage> shared = *running;
    co_return co_await shared.future();
}

QCoro::Task<void> NetworkImageResolver::resolveAndCache(QString key, QString address,
                                                        std::optional<QString> guessed,
                                                        bool useCache,
                                                        Completer<ResolvedImage> done) {
    ResolvedImage image;
    try {
        if (!isWebAddress(address)) {
            image = ResolvedImage{};
        } else if (isSvgType(guessed)) {
            image = co_await resolveSvg(address, useCache);
        } else {
            image = co_await resolveUnknown(address, useCache);
        }
    } catch (...) {
        image = ResolvedImage{};
    }
    if (image.type != ResolvedImageType::invalid) remember(key, image);
    inFlight_.remove(key);
    done.tryComplete(image);
}

QCoro::Task<ResolvedImage> NetworkImageResolver::resolveSvg(QString address, bool useCache) {
    if (!useCache) co_return ResolvedImage{ResolvedImageType::svg, std::nullopt, std::nullopt};
    try {
        const QString file = co_await imageCache().getSingleFile(address);
        co_return ResolvedImage{ResolvedImageType::svg, file, std::nullopt};
    } catch (...) {
        co_return ResolvedImage{};
    }
}

QCoro::Task<ResolvedImage> NetworkImageResolver::resolveUnknown(QString address, bool useCache) {
    const std::optional<QString> served = co_await headMimeType(address);
    if (isSvgType(served)) co_return co_await resolveSvg(address, useCache);
    if (isBitmapType(served)) {
        co_return ResolvedImage{ResolvedImageType::bitmap, std::nullopt, std::nullopt};
    }
    if (served && !isGenericType(served)) co_return ResolvedImage{};

    std::optional<QString> file;
    QByteArray bytes;
    try {
        if (useCache) {
            file = co_await imageCache().getSingleFile(address);
            QFile f(*file);
            if (!f.open(QIODevice::ReadOnly)) co_return ResolvedImage{};
            if (f.size() > config_.maxBodyBytes) co_return ResolvedImage{};
            bytes = f.readAll();
        } else {
            bytes = co_await loadBytes(address);
        }
    } catch (...) {
        co_return ResolvedImage{};
    }
    const std::optional<QString> sniffed = mimeTypeByContent(pathOf(address), bytes.left(4096));
    const std::optional<QByteArray> kept =
        useCache ? std::nullopt : std::optional<QByteArray>(bytes);
    if (isSvgType(sniffed) || looksLikeSvg(bytes)) {
        co_return ResolvedImage{ResolvedImageType::svg, file, kept};
    }
    if (isBitmapType(sniffed)) co_return ResolvedImage{ResolvedImageType::bitmap, file, kept};
    co_return ResolvedImage{};
}

// ---- loading ---------------------------------------------------------------------------------

QCoro::Task<std::optional<QString>> NetworkImageResolver::headMimeType(QString address) {
    if (!isWebAddress(address)) co_return std::nullopt;
    QPointer<QNetworkReply> reply = network().head(imageResolverRequest(address, config_));
    co_await reply.get();
    if (!reply) co_return std::nullopt;
    reply->deleteLater();
    if (!imageResolverStatusAccepted(reply)) co_return std::nullopt;
    co_return normalizeMimeType(
        QString::fromLatin1(reply->rawHeader(QByteArrayLiteral("content-type"))));
}

QCoro::Task<QByteArray> NetworkImageResolver::loadBytes(QString address) {
    if (!isWebAddress(address)) throw NetworkImageException("not an http(s) image address");
    QPointer<QNetworkReply> reply = network().get(imageResolverRequest(address, config_));
    auto tooLarge = std::make_shared<bool>(false);
    const qint64 limit = config_.maxBodyBytes;
    QNetworkReply* raw = reply.get();
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, limit, tooLarge] {
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit) {
            *tooLarge = true;
            raw->abort();
        }
    });
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                     [raw, limit, tooLarge](qint64 received, qint64) {
                         if (received > limit) {
                             *tooLarge = true;
                             raw->abort();
                         }
                     });
    co_await reply.get();
    if (!reply) throw NetworkImageException("Unable to load network image");
    reply->deleteLater();
    if (*tooLarge) throw NetworkImageException("the image is larger than allowed");
    if (!imageResolverStatusAccepted(reply)) {
        throw NetworkImageException("Unable to load network image");
    }
    QByteArray bytes = reply->readAll();
    if (bytes.size() > limit) throw NetworkImageException("the image is larger than allowed");
    if (bytes.isEmpty()) throw NetworkImageException("Unable to load network image");
    co_return bytes;
}

QCoro::Task<QString> NetworkImageResolver::cachedFile(QString address, bool limitSize) {
    if (!isWebAddress(address)) throw NetworkImageException("not an http(s) image address");
    if (limitSize) co_return co_await imageCache().getResizedFile(address, 300, 300);
    co_return co_await imageCache().getSingleFile(address);
}
