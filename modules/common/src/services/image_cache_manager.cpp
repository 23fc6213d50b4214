#include "common/services/image_cache_manager.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSize>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/json.h"

#include <tuple>

namespace {
QString imageCacheHash(const QString& key) {
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString imageCacheSuffix(const QUrl& url) {
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{1,5}$"));
    const QString suffix = QFileInfo(url.path()).suffix().toLower();
    return plain.match(suffix).hasMatch() ? suffix : QString();
}

QUrl imageCacheWebUrl(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        throw ImageCacheException("not an http(s) image address");
    }
    return url;
}

QString imageCacheResizeKey(const QString& url, QSize bound) {
    return QStringLiteral("resized:%1x%2:").arg(bound.width()).arg(bound.height()) + url;
}

// The scaled image as PNG bytes; empty when the file does not decode.
QByteArray imageCacheScale(const QString& path, QSize bound) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.isValid()) {
        const QSize limit(bound.width() > 0 ? bound.width() : size.width(),
                          bound.height() > 0 ? bound.height() : size.height());
        if (size.width() > limit.width() || size.height() > limit.height()) {
            reader.setScaledSize(size.scaled(limit, Qt::KeepAspectRatio));
        }
    }
    const QImage image = reader.read();
    if (image.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
}  // namespace

namespace image_cache_detail {
QFuture<QByteArray> scaleOnWorker(const QString& path, QSize bound) {
    return QtConcurrent::run([path, bound] { return imageCacheScale(path, bound); });
}
}  // namespace image_cache_detail

ImageCacheManager& ImageCacheManager::instance() {
    static ImageCacheManager manager;
    return manager;
}

ImageCacheManager::ImageCacheManager(ImageCacheConfig config, Clock* clock)
    : config_(std::move(config)), clock_(clock) {}

ImageCacheManager::~ImageCacheManager() = default;

qint64 ImageCacheManager::nowMs() const { return (clock_ ? *clock_ : Clock::instance()).nowMs(); }

QString ImageCacheManager::directory() const {
    const QString base = config_.baseDirectory.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                             : config_.baseDirectory;
    return base + QLatin1Char('/') + config_.key;
}

QString ImageCacheManager::indexPath() const { return directory() + QStringLiteral(".json"); }

void ImageCacheManager::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    QDir().mkpath(directory());
    QFile file(indexPath());
    if (!file.open(QIODevice::ReadOnly)) return;
    const Json index = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!index.is_object()) return;  // a damaged index only costs downloads
    for (auto it = index.begin(); it != index.end(); ++it) {
        const Json& e = it.value();
        if (!e.is_object() || !e.value("file", Json()).is_string()) continue;
        const QString name = QString::fromStdString(e["file"].get<std::string>());
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1String(".."))) continue;
        entries_.insert(QString::fromStdString(it.key()),
                        Entry{name, e.value("validTill", qint64(0)), e.value("touched", qint64(0))});
    }
}

void ImageCacheManager::saveIndex() const {
    Json index = Json::object();
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
        index[it.key().toStdString()] = {{"file", it->file.toStdString()},
                                         {"validTill", it->validTillMs},
                                         {"touched", it->touchedMs}};
    }
    QSaveFile file(indexPath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromStdString(index.dump()));
        file.commit();
    }
}

void ImageCacheManager::trim() {
    while (entries_.size() > config_.maxObjects) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (oldest == entries_.end() || std::tie(it->touchedMs, it->use) <
                                                std::tie(oldest->touchedMs, oldest->use)) {
                oldest = it;
            }
        }
        QFile::remove(directory() + QLatin1Char('/') + oldest->file);
        entries_.erase(oldest);
    }
}

QString ImageCacheManager::store(const QString& key, const QByteArray& bytes, const QString& suffix) {
    ensureLoaded();
    QDir().mkpath(directory());
    const QString name = imageCacheHash(key) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    const QString path = directory() + QLatin1Char('/') + name;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw ImageCacheException("cannot write the image cache");
    }
    const qint64 now = nowMs();
    entries_.insert(key, Entry{name, now + qint64(config_.stalePeriod.count()) * 1000, now, ++useCounter_});
    trim();
    saveIndex();
    return path;
}

std::optional<QString> ImageCacheManager::cachedFile(const QString& url) {
    ensureLoaded();
    const auto it = entries_.constFind(url);
    if (it == entries_.cend()) return std::nullopt;
    const QString path = directory() + QLatin1Char('/') + it->file;
    if (!QFileInfo::exists(path)) return std::nullopt;
    return path;
}

void ImageCacheManager::removeFile(const QString& url) {
    ensureLoaded();
    const auto it = entries_.find(url);
    if (it == entries_.end()) return;
    QFile::remove(directory() + QLatin1Char('/') + it->file);
    entries_.erase(it);
    saveIndex();
}

void ImageCacheManager::emptyCache() {
    ensureLoaded();
    for (const Entry& e : std::as_const(entries_)) QFile::remove(directory() + QLatin1Char('/') + e.file);
    entries_.clear();
    saveIndex();
}

int ImageCacheManager::objectCount() {
    ensureLoaded();
    return int(entries_.size());
}

QCoro::Task<void> ImageCacheManager::acquireSlot() {
    if (activeDownloads_ < config_.maxConcurrentDownloads) {
        ++activeDownloads_;
    } else {
        Completer<> turn;
        waiting_.push_back(turn);
        co_await turn.future();  // the finishing download handed its slot over
    }
    peakDownloads_ = std::max(peakDownloads_, activeDownloads_);
}

void ImageCacheManager::releaseSlot() {
    if (!waiting_.empty()) {
        Completer<> next = waiting_.front();
        waiting_.pop_front();
        next.complete();
    } else {
        --activeDownloads_;
    }
}

QCoro::Task<QByteArray> ImageCacheManager::download(QString url) {
    if (!network_) {
        if (!ownNetwork_) ownNetwork_ = std::make_unique<QNetworkAccessManager>();
        network_ = ownNetwork_.get();
    }
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(int(config_.timeout.count()));
    QPointer<QNetworkReply> reply = network_->get(request);
    co_await reply.get();
    if (!reply) throw ImageCacheException("the download was cancelled");
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        throw ImageCacheException("image download failed: " + reply->errorString().toStdString());
    }
    co_return reply->readAll();
}

QCoro::Task<void> ImageCacheManager::fetch(QString url, Completer<QString> done) {
    co_await acquireSlot();
    std::exception_ptr failure;
    try {
        const QByteArray bytes = co_await download(url);
        const QString path = store(url, bytes, imageCacheSuffix(QUrl(url)));
        inFlight_.remove(url);
        releaseSlot();
        done.tryComplete(path);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    inFlight_.remove(url);
    releaseSlot();
    if (const auto stale = cachedFile(url)) {
        done.tryComplete(*stale);
    } else {
        done.tryCompleteError(failure);
    }
}

QCoro::Task<QString> ImageCacheManager::getSingleFile(QString url) {
    imageCacheWebUrl(url);
    ensureLoaded();
    if (auto it = entries_.find(url); it != entries_.end() && it->validTillMs > nowMs()) {
        if (const auto path = cachedFile(url)) {
            it->touchedMs = nowMs();
            it->use = ++useCounter_;
            co_return *path;
        }
    }
    auto running = inFlight_.constFind(url);
    if (running == inFlight_.cend()) {
        Completer<QString> done;
        inFlight_.insert(url, done);
        fetch(url, done);
        co_return co_await done.future();
    }
    Completer<QString> shared = *running;
    co_return co_await shared.future();
}

QCoro::Task<void> ImageCacheManager::resize(QString url, QString key, QSize bound,
                                            Completer<QString> done) {
    try {
        const QString original = co_await getSingleFile(url);
        const QByteArray png = co_await image_cache_detail::scaleOnWorker(original, bound);
        if (png.isEmpty()) throw ImageCacheException("the image does not decode");
        const QString path = store(key, png, QStringLiteral("png"));
        inFlight_.remove(key);
        done.tryComplete(path);
        co_return;
    } catch (...) {
        inFlight_.remove(key);
        done.tryCompleteError(std::current_exception());
    }
}

QCoro::Task<QString> ImageCacheManager::getResizedFile(QString url, int maxWidth, int maxHeight) {
    imageCacheWebUrl(url);
    const QSize bound(std::max(0, maxWidth), std::max(0, maxHeight));
    const QString key = imageCacheResizeKey(url, bound);
    ensureLoaded();
    if (auto it = entries_.find(key); it != entries_.end() && it->validTillMs > nowMs()) {
        if (const auto path = cachedFile(key)) {
            it->touchedMs = nowMs();
            it->use = ++useCounter_;
            co_return *path;
        }
    }
    auto running = inFlight_.constFind(key);
    if (running == inFlight_.cend()) {
        Completer<QString> done;
        inFlight_.insert(key, done);
        resize(url, key, bound, done);
        co_return co_await done.future();
    }
    Completer<QString> shared = *running;
    co_return co_await shared.future();
}
