#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "common/services/audio_player.h"

namespace QCoro {
template <typename T>
class Task;
}

// Plays the application's short sounds: payment success and error, the notification of a new
// online order and the spoken time of an order. Each kind has its own player, made at first use.
class SoundManager {
public:
    static SoundManager& instance();
    // Players from `factory` (the system's audio output when empty); files are found by AppAssets.
    explicit SoundManager(AudioPlayerFactory factory = {});
    ~SoundManager();

    QCoro::Task<void> playSuccessSound();
    QCoro::Task<void> playErrorSound();
    // Plays "sound/" + name; a name that is not a plain file name is refused.
    QCoro::Task<void> playOrderNotificationSound(QString name);
    // Each completion of the notification player calls the callback, until that player is
    // disposed. Every call adds one more.
    void addAutoAcceptOrderListener(std::function<void()> callback);
    // Announces the time: intro, the hour, and the minute when it is not 0. Stops a running
    // announcement first; completes when the announcement has finished.
    QCoro::Task<void> playOrderNotifyTime(int hour, int minute);
    void disposeAutoAcceptPlayer();
    void disposeOrderNotifyPlayer();

    // The asset names of an announcement.
    static QStringList orderNotifyPlaylist(int hour, int minute);

private:
    AudioPlayer& player(std::unique_ptr<AudioPlayer>& slot);
    static QCoro::Task<void> playOne(AudioPlayer& player, QString asset);

    AudioPlayerFactory factory_;
    std::unique_ptr<AudioPlayer> success_;
    std::unique_ptr<AudioPlayer> error_;
    std::unique_ptr<AudioPlayer> notification_;
    std::unique_ptr<AudioPlayer> announcement_;
};
