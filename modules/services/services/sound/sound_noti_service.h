#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/enums/small_enums.h"

class SoundManager;

namespace QCoro {
template <typename T>
class Task;
}

// The delivery platforms' own new-order sounds.
enum class NotificationSound { grabFood, shopeeFood };

// The new-order sound of an outside order, heard at the counter until someone reacts: the
// platform's sound for Grab and ShopeeFood orders, the spoken pick-up time for a pick-up order
// with a booking time, the general sound otherwise; three times or until stopped, as the shop's
// "notificationLoopingCount" says. One sequence for the whole application.
class SoundNotiService : public QObject {
    Q_OBJECT
public:
    struct Environment {
        SoundManager* sounds = nullptr;  // SoundManager::instance() when null
        // The shop's stored "notificationLoopingCount".
        std::function<std::optional<std::int64_t>()> loopingCount;
    };

    static SoundNotiService& instance();
    // Replaces the process-wide service (tests, the application's wiring); null restores the
    // default one.
    static void installInstance(SoundNotiService* service);

    SoundNotiService();
    explicit SoundNotiService(Environment env);
    ~SoundNotiService() override;

    // Completes once the first play has started. Does nothing while a sequence plays.
    QCoro::Task<void> playSound(std::optional<QString> bookingTime = std::nullopt,
                                std::optional<std::int64_t> externalAppIdentifyId = std::nullopt);
    void stopSound();
    bool isPlaying() const { return playing_; }
    int plays() const { return plays_; }

    static std::optional<NotificationSound> notificationSoundFor(std::optional<std::int64_t> channelId);
    static QString soundFile(std::optional<NotificationSound> sound);

private:
    QCoro::Task<void> playNext(std::uint64_t sequence);
    SoundManager& sounds();

    Environment env_;
    bool playing_ = false;
    NotificationSoundLoopOption option_ = NotificationSoundLoopOption::threeTimes;
    std::optional<NotificationSound> sound_;
    std::optional<std::pair<int, int>> announce_;
    int plays_ = 0;
    // Raised by every start and stop: a pause scheduled by an ended sequence plays nothing.
    std::uint64_t sequence_ = 0;
};
