#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>
#include <utility>

#include "common/completer.h"
#include "common/services/audio_player.h"

namespace {
class SystemAudioPlayer final : public AudioPlayer {
public:
    SystemAudioPlayer() : player_(new QMediaPlayer(this)), output_(new QAudioOutput(this)) {
        player_->setAudioOutput(output_);
        connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
            if (s != QMediaPlayer::EndOfMedia) return;
            if (index_ + 1 < files_.size()) {
                ++index_;
                player_->setSource(QUrl::fromLocalFile(files_[index_]));
                player_->play();
            } else {
                emit completed();
            }
        });
        connect(player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState s) {
            if (s == QMediaPlayer::PlayingState && starting_) {
                auto c = std::exchange(starting_, std::nullopt);
                c->tryComplete();
            }
        });
        connect(player_, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString& text) {
                    if (auto c = std::exchange(starting_, std::nullopt)) {
                        c->tryCompleteError(std::make_exception_ptr(std::runtime_error(text.toStdString())));
                    }
                    emit stopped();
                });
    }

    QCoro::Task<void> setPlaylist(QStringList files) override {
        for (const QString& file : files) {
            if (!QFileInfo::exists(file)) {
                throw std::runtime_error("sound file not found: " + file.toStdString());
            }
        }
        files_ = std::move(files);
        index_ = 0;
        player_->setSource(files_.isEmpty() ? QUrl() : QUrl::fromLocalFile(files_.first()));
        co_return;
    }

    QCoro::Task<void> play() override {
        if (files_.isEmpty()) throw std::runtime_error("nothing to play");
        Completer<> started;
        starting_ = started;
        player_->play();
        co_await started.future();
    }

    QCoro::Task<void> stop() override {
        const bool wasPlaying = player_->playbackState() != QMediaPlayer::StoppedState;
        player_->stop();
        index_ = 0;
        if (wasPlaying) emit stopped();
        co_return;
    }

private:
    QMediaPlayer* player_;
    QAudioOutput* output_;
    QStringList files_;
    int index_ = 0;
    std::optional<Completer<>> starting_;
};
}  // namespace

std::unique_ptr<AudioPlayer> createSystemAudioPlayer() { return std::make_unique<SystemAudioPlayer>(); }
