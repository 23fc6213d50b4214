#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class AppPreferences;
class Clock;

namespace QCoro {
template <typename T>
class Task;
}

// Four digits are guessed in minutes without a limit, so the code entry of this device stops
// taking codes after five wrong ones: for 60 s, then twice as long after each further wrong code
// (at most an hour), until a code is accepted. The count and the end of the lock are kept in the
// preferences, so closing the program does not reset them, and time comes from the Clock.
class SmartOtpAttemptLimit {
public:
    struct State {
        std::int64_t failures = 0;
        // Wall time (ms since the epoch) until which codes are refused; 0 when not locked.
        std::int64_t lockedUntilMs = 0;
    };
    struct Storage {
        std::function<State()> load;
        std::function<QCoro::Task<void>(State)> save;
    };

    static constexpr int kFreeAttempts = 5;
    static constexpr std::int64_t kFirstLockSeconds = 60;
    static constexpr std::int64_t kLongestLockSeconds = 3600;
    // A map {"failures", "lockedUntil"} in the preferences; sign-out leaves it.
    static constexpr char kPreferenceKey[] = "smartOtpAttempts";

    explicit SmartOtpAttemptLimit(Storage storage, Clock* clock = nullptr);

    // Whole seconds (rounded up) until codes are taken again; 0 when they are taken now.
    std::int64_t lockedSeconds() const;
    // Counts a wrong code and locks once the free attempts are used up.
    QCoro::Task<void> recordFailure();
    // An accepted code clears the count.
    QCoro::Task<void> recordSuccess();

    // The lock after the n-th wrong code (0 before the fifth).
    static std::int64_t lockSecondsAfter(std::int64_t failures);
    // The registered preferences' keys.
    static Storage preferencesStorage(std::shared_ptr<AppPreferences> preferences);
    // The limit the code entry uses: over the registered preferences, else in memory for the
    // process (without a store there is nothing to keep it in).
    static SmartOtpAttemptLimit standard();

private:
    Clock& clock() const;
    Storage storage_;
    Clock* clock_;
};
