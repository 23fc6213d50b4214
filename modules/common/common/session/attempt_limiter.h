#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// Slows down guessing of a short secret (a PIN, a manager code): the first few wrong answers
// cost nothing, each further one makes the next attempt wait twice as long as the one before
// (up to a ceiling), and a right answer clears the count. Time comes from the Clock, so tests
// move it. Where quitting the program must not reset the count, the owner passes `load`/`save`
// to keep the state in its preferences.
class AttemptLimiter {
public:
    struct Policy {
        int freeAttempts = 5;
        std::int64_t firstDelayMs = 30'000;
        std::int64_t maxDelayMs = 15 * 60'000;
    };
    struct State {
        int failures = 0;
        std::int64_t lastFailureMs = 0;
    };
    // `load` answers none when its store is not at hand; the count then stays in memory.
    struct Persistence {
        std::function<std::optional<State>()> load;
        std::function<void(const State&)> save;
    };

    AttemptLimiter() : AttemptLimiter(Policy{}) {}
    explicit AttemptLimiter(Policy policy, Persistence persistence = {});

    // Milliseconds to wait before the next attempt may be checked; 0 when it may be now.
    std::int64_t waitMs() const;
    bool allowsAttempt() const { return waitMs() == 0; }
    // The wait in whole seconds, rounded up (for the "try again in N seconds" text).
    int waitSeconds() const;
    void recordFailure();
    void recordSuccess();
    int failures() const { return state().failures; }

private:
    State state() const;
    void store(const State& state);

    Policy policy_;
    Persistence persistence_;
    State memory_;
};
