#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/completer.h"
#include "common/services/app_assets.h"
#include "common/services/sound_manager.h"
#include "sync_wait.h"

namespace {
// Records what it is asked to play; completes when the test says so.
class SoundTestPlayer : public AudioPlayer {
public:
    explicit SoundTestPlayer(std::vector<QString>* log) : log_(log) {}
    QCoro::Task<void> setPlaylist(QStringList files) override {
        playlist = files;
        log_->push_back("load " + files.join(","));
        co_return;
    }
    QCoro::Task<void> play() override {
        log_->push_back(QStringLiteral("play"));
        playing = true;
        co_return;
    }
    QCoro::Task<void> stop() override {
        log_->push_back(QStringLiteral("stop"));
        if (std::exchange(playing, false)) emit stopped();
        co_return;
    }
    void finish() {
        playing = false;
        emit completed();
    }
    QStringList playlist;
    bool playing = false;

private:
    std::vector<QString>* log_;
};

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest()
        : manager([this] {
              auto player = std::make_unique<SoundTestPlayer>(&log);
              players.push_back(player.get());
              return player;
          }) {
        qputenv("ZENTIL_ASSETS_DIR", "/assets-root");
    }
    ~SoundManagerTest() override { qunsetenv("ZENTIL_ASSETS_DIR"); }

    std::vector<QString> log;
    std::vector<SoundTestPlayer*> players;
    SoundManager manager;
};
}  // namespace

TEST_F(SoundManagerTest, AnnouncesTheTimeAndCompletesWhenDone) {
    EXPECT_EQ(SoundManager::orderNotifyPlaylist(14, 0),
              (QStringList{"assets/sound/order_notify/intro.mp3", "assets/sound/order_notify/hour_14.mp3"}));
    EXPECT_EQ(SoundManager::orderNotifyPlaylist(9, 5).last(), "assets/sound/order_notify/minute_5.mp3");

    bool done = false;
    auto task = [](SoundManager& m, bool& flag) -> QCoro::Task<void> {
        co_await m.playOrderNotifyTime(9, 5);
        flag = true;
    }(manager, done);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(log, (std::vector<QString>{"stop",
                                         "load /assets-root/sound/order_notify/intro.mp3,"
                                         "/assets-root/sound/order_notify/hour_9.mp3,"
                                         "/assets-root/sound/order_notify/minute_5.mp3",
                                         "play"}));
    EXPECT_FALSE(done);
    players[0]->finish();
    EXPECT_TRUE(done);
}

TEST_F(SoundManagerTest, ANewAnnouncementStopsTheRunningOne) {
    bool firstDone = false;
    auto first = [](SoundManager& m, bool& flag) -> QCoro::Task<void> {
        co_await m.playOrderNotifyTime(10, 0);
        flag = true;
    }(manager, firstDone);
    auto second = manager.playOrderNotifyTime(11, 30);
    EXPECT_TRUE(firstDone);  // stopped, so its wait ends
    EXPECT_EQ(log[3], "stop");
    EXPECT_TRUE(players[0]->playlist.last().endsWith("minute_30.mp3"));
    manager.disposeOrderNotifyPlayer();  // a disposed player ends the wait too
    EXPECT_NO_THROW(syncWait(std::move(second)));
}

TEST_F(SoundManagerTest, CompletionListenersUntilDisposalAndSafeNames) {
    int a = 0, b = 0;
    manager.addAutoAcceptOrderListener([&] { ++a; });
    manager.addAutoAcceptOrderListener([&] { ++b; });
    syncWait(manager.playOrderNotificationSound(QStringLiteral("grab.mp3")));
    EXPECT_EQ(players[0]->playlist, QStringList{"/assets-root/sound/grab.mp3"});
    players[0]->finish();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    manager.disposeAutoAcceptPlayer();
    syncWait(manager.playOrderNotificationSound(QStringLiteral("noti_auto_accept.mp3")));
    ASSERT_EQ(players.size(), 2u);
    players[1]->finish();
    EXPECT_EQ(a, 1);  // listeners ended with the old player

    EXPECT_THROW(syncWait(manager.playOrderNotificationSound(QStringLiteral("../../etc/passwd"))),
                 std::invalid_argument);
    EXPECT_EQ(AppAssets::path(QStringLiteral("sound/../x.mp3")), "");
}
