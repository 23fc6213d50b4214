#include "smart_otp/smart_otp_attempt_limit.h"

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/json.h"
#include "common/utils/parse_utils.h"
#include "data/app_preferences.h"

namespace smart_otp_attempt_limit_detail {
QCoro::Task<void> save(std::shared_ptr<AppPreferences> preferences,
                       SmartOtpAttemptLimit::State state) {
    // One key, so the count and the lock are written together or not at all.
    Json map = Json::object();
    map["failures"] = state.failures;
    map["lockedUntil"] = state.lockedUntilMs;
    co_await preferences->setHashMap(QString::fromLatin1(SmartOtpAttemptLimit::kPreferenceKey),
                                     map);
}
}  // namespace smart_otp_attempt_limit_detail

SmartOtpAttemptLimit::SmartOtpAttemptLimit(Storage storage, Clock* clock)
    : storage_(std::move(storage)), clock_(clock) {}

Clock& SmartOtpAttemptLimit::clock() const { return clock_ ? *clock_ : Clock::instance(); }

std::int64_t SmartOtpAttemptLimit::lockSecondsAfter(std::int64_t failures) {
    if (failures < kFreeAttempts) return 0;
    std::int64_t seconds = kFirstLockSeconds;
    for (std::int64_t n = kFreeAttempts; n < failures && seconds < kLongestLockSeconds; ++n) {
        seconds *= 2;
    }
    return std::min(seconds, kLongestLockSeconds);
}

std::int64_t SmartOtpAttemptLimit::lockedSeconds() const {
    const State state = storage_.load();
    const std::int64_t leftMs = state.lockedUntilMs - clock().nowMs();
    if (leftMs <= 0) return 0;
    // A wall clock set back would stretch the lock without end: it never lasts longer than the
    // lock its count earned.
    const std::int64_t earnedMs = lockSecondsAfter(std::max<std::int64_t>(state.failures, kFreeAttempts)) * 1000;
    return (std::min(leftMs, earnedMs) + 999) / 1000;
}

QCoro::Task<void> SmartOtpAttemptLimit::recordFailure() {
    State state = storage_.load();
    state.failures = std::max<std::int64_t>(state.failures, 0) + 1;
    const std::int64_t lock = lockSecondsAfter(state.failures);
    if (lock > 0) state.lockedUntilMs = clock().nowMs() + lock * 1000;
    // The page that asked may close meanwhile: the frame keeps its own copy of the writer.
    const auto save = storage_.save;
    co_await save(state);
}

QCoro::Task<void> SmartOtpAttemptLimit::recordSuccess() {
    const auto save = storage_.save;
    co_await save(State{});
}

SmartOtpAttemptLimit::Storage SmartOtpAttemptLimit::preferencesStorage(
    std::shared_ptr<AppPreferences> preferences) {
    Storage storage;
    storage.load = [preferences] {
        const Json map = preferences->getHashMap(QString::fromLatin1(kPreferenceKey));
        return State{ParseUtils::getInt(map.value("failures", Json())).value_or(0),
                     ParseUtils::getInt(map.value("lockedUntil", Json())).value_or(0)};
    };
    storage.save = [preferences](State state) {
        return smart_otp_attempt_limit_detail::save(preferences, state);
    };
    return storage;
}

SmartOtpAttemptLimit SmartOtpAttemptLimit::standard() {
    if (auto preferences = ServiceLocator::instance().getOrNull<AppPreferences>()) {
        return SmartOtpAttemptLimit(preferencesStorage(std::move(preferences)));
    }
    static State memory;
    Storage storage;
    storage.load = [] { return memory; };
    storage.save = [](State state) -> QCoro::Task<void> {
        memory = state;
        co_return;
    };
    return SmartOtpAttemptLimit(std::move(storage));
}
