#include "common/session/attempt_limiter.h"

#include "common/clock.h"

#include <algorithm>

namespace {

std::int64_t attemptLimiterNowMs() {
    return Clock::instance().now().toMSecsSinceEpoch();
}

}  // namespace

AttemptLimiter::AttemptLimiter(Policy policy, Persistence persistence)
    : policy_(policy), persistence_(std::move(persistence)) {}

AttemptLimiter::State AttemptLimiter::state() const {
    if (persistence_.load) {
        if (const std::optional<State> stored = persistence_.load()) return *stored;
    }
    return memory_;
}

void AttemptLimiter::store(const State& state) {
    memory_ = state;
    if (persistence_.save) persistence_.save(state);
}

std::int64_t AttemptLimiter::waitMs() const {
    const State s = state();
    if (s.failures < policy_.freeAttempts) return 0;
    // Doubling from the first delay; the shift is bounded before it can overflow.
    const int doublings = std::min(s.failures - policy_.freeAttempts, 30);
    const std::int64_t delay = std::min(policy_.firstDelayMs << doublings, policy_.maxDelayMs);
    const std::int64_t now = attemptLimiterNowMs();
    // A clock set back before the last failure does not open the gate early.
    const std::int64_t since = std::max<std::int64_t>(0, now - s.lastFailureMs);
    return std::max<std::int64_t>(0, delay - since);
}

int AttemptLimiter::waitSeconds() const {
    return int((waitMs() + 999) / 1000);
}

void AttemptLimiter::recordFailure() {
    State s = state();
    s.failures = std::min(s.failures + 1, policy_.freeAttempts + 60);
    s.lastFailureMs = attemptLimiterNowMs();
    store(s);
}

void AttemptLimiter::recordSuccess() {
    if (state().failures == 0) return;
    store(State{});
}
