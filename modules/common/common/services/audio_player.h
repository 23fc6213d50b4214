#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace QCoro {
template <typename T>
class Task;
}

// A player of sound files: a playlist played in order, then completed(). Failures (a missing or
// unplayable file) are thrown to the caller.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioPlayer() override = default;

    // Loads the files to play; completes when loaded.
    virtual QCoro::Task<void> setPlaylist(QStringList files) = 0;
    // Starts playing; completes when playback has started.
    virtual QCoro::Task<void> play() = 0;
    virtual QCoro::Task<void> stop() = 0;

signals:
    // The last file of the playlist has finished.
    void completed();
    // Playback stopped before the end (stop() or a failure).
    void stopped();
};

using AudioPlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;

// The player over Qt Multimedia (the system's audio output).
std::unique_ptr<AudioPlayer> createSystemAudioPlayer();
