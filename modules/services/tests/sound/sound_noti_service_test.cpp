#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/services/sound_manager.h"
#include "services/sound/sound_noti_service.h"
#include "sync_wait.h"

namespace {

// Records each playlist and finishes when the test says so.
class SoundNotiFakePlayer : public AudioPlayer {
public:
    explicit SoundNotiFakePlayer(std::vector<QString>* log) : log_(log) {}
    QCoro::Task<void> setPlaylist(QStringList files) override {
        QStringList names;
        for (const QString& file : files) names << file.section(QLatin1Char('/'), -1);
        log_->push_back(names.join(QLatin1Char(',')));
        co_return;
    }
    QCoro::Task<void> play() override { co_return; }
    QCoro::Task<void> stop() override { co_return; }
    void finish() { emit completed(); }

private:
    std::vector<QString>* log_;
};

class SoundNotiServiceTest : public ::testing::Test {
protected:
    SoundNotiServiceTest() { qputenv("ZENTIL_ASSETS_DIR", "/assets-root"); }
    ~SoundNotiServiceTest() override { qunsetenv("ZENTIL_ASSETS_DIR"); }

    SoundNotiService& service(std::optional<std::int64_t> loopingCount) {
        looping_ = loopingCount;
        return service_;
    }
    // The newest player finishes its sound; the next one follows after the 1 s pause.
    void finishAndPause() {
        players_.back()->finish();
        clock_.advance(std::chrono::milliseconds(999));
    }

    ManualClock clock_;
    ScopedClockOverride override_{clock_};
    std::vector<QString> played_;
    std::vector<SoundNotiFakePlayer*> players_;
    SoundManager sounds_{[this] {
        auto player = std::make_unique<SoundNotiFakePlayer>(&played_);
        players_.push_back(player.get());
        return player;
    }};
    std::optional<std::int64_t> looping_;
    SoundNotiService service_{SoundNotiService::Environment{&sounds_, [this] { return looping_; }}};
};

TEST_F(SoundNotiServiceTest, ThreeTimesMeansExactlyThreePlaysOneSecondApart) {
    syncWait(service(3).playSound(std::nullopt, 39));
    EXPECT_EQ(played_, std::vector<QString>{QStringLiteral("noti_grab_food.mp3")});
    finishAndPause();
    EXPECT_EQ(played_.size(), 1u);  // not before the second has passed
    clock_.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(played_.size(), 2u);
    players_.back()->finish();
    clock_.advance(std::chrono::seconds(1));
    players_.back()->finish();
    clock_.advance(std::chrono::seconds(5));
    EXPECT_EQ(played_.size(), 3u);
    EXPECT_FALSE(service_.isPlaying());
    // A second order while idle starts a new sequence: ShopeeFood's own sound.
    syncWait(service_.playSound(std::nullopt, 12));
    EXPECT_EQ(played_.back(), QStringLiteral("noti_shopee_food.mp3"));
}

TEST_F(SoundNotiServiceTest, ARunningSequenceIsNeitherRestartedNorChanged) {
    syncWait(service(-1).playSound());
    syncWait(service_.playSound(std::nullopt, 39));
    EXPECT_EQ(played_, std::vector<QString>{QStringLiteral("noti_auto_accept.mp3")});
    for (int i = 0; i < 5; ++i) {
        players_.back()->finish();
        clock_.advance(std::chrono::seconds(1));
    }
    EXPECT_EQ(played_.size(), 6u);  // continuous: no end of its own
    service_.stopSound();
    clock_.advance(std::chrono::seconds(10));
    EXPECT_EQ(played_.size(), 6u);
    EXPECT_FALSE(service_.isPlaying());
}

TEST_F(SoundNotiServiceTest, APickUpOrderAnnouncesItsTimeAndZeroStaysSilent) {
    syncWait(service(0).playSound(QStringLiteral("2024-05-01 18:30:00"), 2));
    EXPECT_TRUE(played_.empty());
    syncWait(service(3).playSound(QStringLiteral("2024-05-01 18:30:00"), 2));
    ASSERT_EQ(played_.size(), 1u);
    EXPECT_EQ(played_[0], QStringLiteral("intro.mp3,hour_18.mp3,minute_30.mp3"));
    service_.stopSound();
    syncWait(service_.playSound(QStringLiteral("2024-05-01 18:00:00"), 2));
    EXPECT_EQ(played_.back(), QStringLiteral("intro.mp3,hour_18.mp3"));
}

}  // namespace
