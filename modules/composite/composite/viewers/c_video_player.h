#pragma once

#include <QString>
#include <QWidget>

class QMediaPlayer;
class QStackedLayout;

// Plays a local video file in a loop (the customer display's screen saver): the kit's spinner
// until the file is loaded, then the video centred. Leaving stops and releases the player.
class CVideoPlayer : public QWidget {
    Q_OBJECT
public:
    explicit CVideoPlayer(const QString& file, QWidget* parent = nullptr);
    ~CVideoPlayer() override;

    bool isReady() const { return ready_; }
    QMediaPlayer* player() const { return player_; }

private:
    QMediaPlayer* player_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    bool ready_ = false;
};
