#include "common/services/sound_manager.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <stdexcept>

#include "common/completer.h"
#include "common/services/app_assets.h"

// Named (not anonymous): these live in coroutine frames.
namespace sound_detail {
struct ScopedConnections {
    QList<QMetaObject::Connection> list;
    ScopedConnections() = default;
    ScopedConnections(ScopedConnections&& other) noexcept : list(std::move(other.list)) {}
    ScopedConnections(const ScopedConnections&) = delete;
    ~ScopedConnections() {
        for (const auto& c : list) QObject::disconnect(c);
    }
};

ScopedConnections completeWhenDone(AudioPlayer* player, Completer<> finished) {
    const auto done = [finished]() mutable { finished.tryComplete(); };
    ScopedConnections connections;
    connections.list << QObject::connect(player, &AudioPlayer::completed, player, done)
                     << QObject::connect(player, &AudioPlayer::stopped, player, done)
                     << QObject::connect(player, &QObject::destroyed, done);
    return connections;
}
}  // namespace sound_detail

SoundManager& SoundManager::instance() {
    static SoundManager manager;
    return manager;
}

SoundManager::SoundManager(AudioPlayerFactory factory) : factory_(std::move(factory)) {
    if (!factory_) factory_ = createSystemAudioPlayer;
}

SoundManager::~SoundManager() = default;

AudioPlayer& SoundManager::player(std::unique_ptr<AudioPlayer>& slot) {
    if (!slot) slot = factory_();
    return *slot;
}

QStringList SoundManager::orderNotifyPlaylist(int hour, int minute) {
    QStringList names{QStringLiteral("assets/sound/order_notify/intro.mp3"),
                      QStringLiteral("assets/sound/order_notify/hour_%1.mp3").arg(hour)};
    if (minute > 0) names << QStringLiteral("assets/sound/order_notify/minute_%1.mp3").arg(minute);
    return names;
}

namespace {
QString soundAssetFile(const QString& asset) {
    const QString file = AppAssets::path(asset);
    if (file.isEmpty()) throw std::invalid_argument("not a sound asset name: " + asset.toStdString());
    return file;
}
void soundCheckName(const QString& name) {
    if (!AppAssets::isPlainName(name)) {
        throw std::invalid_argument("not a sound file name: " + name.toStdString());
    }
}
}  // namespace

QCoro::Task<void> SoundManager::playOne(AudioPlayer& player, QString asset) {
    const QString file = soundAssetFile(asset);
    QPointer<AudioPlayer> p = &player;  // the player may be disposed while we wait
    QStringList files;  // not a braced list: its backing array cannot live in a coroutine frame
    files << file;
    co_await p->setPlaylist(files);
    if (p) co_await p->play();
}

QCoro::Task<void> SoundManager::playSuccessSound() {
    co_await playOne(player(success_), QStringLiteral("sound/success.mp3"));
}

QCoro::Task<void> SoundManager::playErrorSound() {
    co_await playOne(player(error_), QStringLiteral("sound/error.mp3"));
}

QCoro::Task<void> SoundManager::playOrderNotificationSound(QString name) {
    // The name comes with the order (its source's sound): only a plain file name is accepted.
    soundCheckName(name);
    co_await playOne(player(notification_), QStringLiteral("sound/") + name);
}

void SoundManager::addAutoAcceptOrderListener(std::function<void()> callback) {
    AudioPlayer& p = player(notification_);
    QObject::connect(&p, &AudioPlayer::completed, &p, [callback = std::move(callback)] { callback(); });
}

QCoro::Task<void> SoundManager::playOrderNotifyTime(int hour, int minute) {
    QPointer<AudioPlayer> p = &player(announcement_);
    co_await p->stop();
    QStringList files;
    for (const QString& name : orderNotifyPlaylist(hour, minute)) files << AppAssets::path(name);
    if (!p) co_return;
    co_await p->setPlaylist(files);
    if (!p) co_return;
    // Ends with the announcement: completed, stopped by the next one, or the player disposed.
    Completer<> finished;
    sound_detail::ScopedConnections connections = sound_detail::completeWhenDone(p, finished);
    co_await p->play();
    co_await finished.future();
}

void SoundManager::disposeAutoAcceptPlayer() { notification_.reset(); }

void SoundManager::disposeOrderNotifyPlayer() { announcement_.reset(); }
