#include "composite/viewers/c_video_player.h"

#include <QMediaPlayer>
#include <QStackedLayout>
#include <QUrl>
#include <QVideoWidget>

#include "common/controls/feedback/c_loading.h"

CVideoPlayer::CVideoPlayer(const QString& file, QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedLayout(this);
    auto* loading = new CLoading();
    auto* video = new QVideoWidget;
    video->setAspectRatioMode(Qt::KeepAspectRatio);
    stack_->addWidget(loading);
    stack_->addWidget(video);
    player_ = new QMediaPlayer(this);
    player_->setVideoOutput(video);
    player_->setLoops(QMediaPlayer::Infinite);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (ready_ || (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia)) {
            return;
        }
        ready_ = true;
        stack_->setCurrentIndex(1);
        player_->play();
    });
    player_->setSource(QUrl::fromLocalFile(file));
}

CVideoPlayer::~CVideoPlayer() {
    player_->stop();
}
