#include "services/sound/sound_noti_service.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/services/sound_manager.h"
#include "common/utils/date_time_utils.h"

namespace {

SoundNotiService*& soundNotiInstalled() {
    static SoundNotiService* installed = nullptr;
    return installed;
}

constexpr std::chrono::seconds kSoundPause{1};

}  // namespace

SoundNotiService& SoundNotiService::instance() {
    if (auto* installed = soundNotiInstalled()) return *installed;
    static SoundNotiService service;
    return service;
}

void SoundNotiService::installInstance(SoundNotiService* service) { soundNotiInstalled() = service; }

SoundNotiService::SoundNotiService() = default;

SoundNotiService::SoundNotiService(Environment env) : env_(std::move(env)) {}

SoundNotiService::~SoundNotiService() = default;

SoundManager& SoundNotiService::sounds() {
    return env_.sounds ? *env_.sounds : SoundManager::instance();
}

std::optional<NotificationSound> SoundNotiService::notificationSoundFor(
    std::optional<std::int64_t> channelId) {
    if (!channelId) return std::nullopt;
    switch (*channelId) {
        case 1:
        case 3:
        case 39:
        case 54:
            return NotificationSound::grabFood;
        case 12:
        case 15:
            return NotificationSound::shopeeFood;
        default:
            return std::nullopt;
    }
}

QString SoundNotiService::soundFile(std::optional<NotificationSound> sound) {
    if (!sound) return QStringLiteral("noti_auto_accept.mp3");
    return *sound == NotificationSound::grabFood ? QStringLiteral("noti_grab_food.mp3")
                                                 : QStringLiteral("noti_shopee_food.mp3");
}

QCoro::Task<void> SoundNotiService::playSound(std::optional<QString> bookingTime,
                                              std::optional<std::int64_t> externalAppIdentifyId) {
    if (playing_) co_return;
    option_ = notificationSoundLoopOptionOf(env_.loopingCount ? env_.loopingCount() : std::nullopt);
    if (option_ == NotificationSoundLoopOption::none) co_return;
    sound_ = notificationSoundFor(externalAppIdentifyId);
    announce_.reset();
    if (!sound_) {
        if (auto at = DateTimeUtils::tryParse(bookingTime)) {
            announce_ = std::make_pair(at->time().hour(), at->time().minute());
        }
    }
    playing_ = true;
    plays_ = 0;
    const std::uint64_t sequence = ++sequence_;
    if (!announce_) {
        QPointer<SoundNotiService> self = this;
        sounds().addAutoAcceptOrderListener([self, sequence] {
            if (!self || self->sequence_ != sequence) return;
            Clock::instance().singleShot(kSoundPause, self, [self, sequence] {
                if (self) runGuarded(self->playNext(sequence), "SoundNotiService.playNext");
            });
        });
    }
    if (announce_) {
        // An announcement completes only when spoken to its end: the caller waits for its start.
        runGuarded(playNext(sequence), "SoundNotiService.playNext");
    } else {
        co_await playNext(sequence);
    }
}

QCoro::Task<void> SoundNotiService::playNext(std::uint64_t sequence) {
    QPointer<SoundNotiService> self = this;
    if (!playing_ || sequence != sequence_) co_return;
    if (option_ != NotificationSoundLoopOption::continuous && plays_ >= 3) {
        stopSound();
        co_return;
    }
    ++plays_;
    try {
        if (announce_) {
            co_await sounds().playOrderNotifyTime(announce_->first, announce_->second);
            if (!self || sequence != sequence_) co_return;
            Clock::instance().singleShot(kSoundPause, this, [self, sequence] {
                if (self) runGuarded(self->playNext(sequence), "SoundNotiService.playNext");
            });
        } else {
            co_await sounds().playOrderNotificationSound(soundFile(sound_));
        }
    } catch (...) {
        // A missing or unplayable file ends the sequence instead of leaving it "playing".
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, false, false});
        if (self && sequence == sequence_) stopSound();
    }
}

void SoundNotiService::stopSound() {
    playing_ = false;
    ++sequence_;
    sounds().disposeAutoAcceptPlayer();
    sounds().disposeOrderNotifyPlayer();
}
