#pragma once

#include "common/clock.h"
#include "common/completer.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <type_traits>

// Thrown by withTimeout when the awaited work did not finish in time.
class TimeoutException : public std::runtime_error {
public:
    explicit TimeoutException(std::chrono::milliseconds after)
        : std::runtime_error("Timed out after " + std::to_string(after.count()) + " ms"),
          duration_(after) {}
    std::chrono::milliseconds duration() const { return duration_; }

private:
    std::chrono::milliseconds duration_;
};

namespace with_timeout_detail {

// Marks our own expiry, so that a TimeoutException thrown by the inner work is not mistaken for
// it when a fallback is given.
struct Expired {};

template <typename T, typename A>
QCoro::Task<void> forwardTo(A awaitable, Completer<T> done) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(awaitable);
            done.tryComplete();
        } else {
            done.tryComplete(co_await std::move(awaitable));
        }
    } catch (...) {
        done.tryCompleteError(std::current_exception());
    }
}

struct TimerDeleteLater {
    void operator()(ClockTimer* timer) const {
        timer->stop();
        timer->deleteLater();  // may be inside its own emission
    }
};

template <typename T, typename A>
QCoro::Task<T> race(A awaitable, std::chrono::milliseconds timeout, Clock& clock) {
    Completer<T> done;
    // Starts at once and keeps running after a time-out; its late result is dropped.
    forwardTo<T>(std::move(awaitable), done);
    std::unique_ptr<ClockTimer, TimerDeleteLater> timer;
    if (!done.isCompleted()) {
        timer.reset(clock.createTimer().release());
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &ClockTimer::timeout, timer.get(), [done]() mutable {
            done.tryCompleteError(std::make_exception_ptr(Expired{}));
        });
        timer->start(timeout);
    }
    co_return co_await done.future();
}

template <typename A>
struct AwaitResult {
    using type = QCoro::detail::awaitable_return_type_t<A>;
};
template <typename T>
struct AwaitResult<QCoro::Task<T>> {
    using type = T;
};

}  // namespace with_timeout_detail

// Awaits `awaitable` (a task or any awaitable) for at most `timeout` on `clock`; throws
// TimeoutException when the time runs out first. The work itself is not cancelled.
template <typename A, typename T = typename with_timeout_detail::AwaitResult<std::decay_t<A>>::type>
QCoro::Task<T> withTimeout(A awaitable, std::chrono::milliseconds timeout,
                           Clock& clock = Clock::instance()) {
    try {
        co_return co_await with_timeout_detail::race<T>(std::move(awaitable), timeout, clock);
    } catch (const with_timeout_detail::Expired&) {
        throw TimeoutException(timeout);
    }
}

// As above, but yields onTimeout() in place of throwing.
template <typename A, typename F,
          typename T = typename with_timeout_detail::AwaitResult<std::decay_t<A>>::type>
    requires std::is_invocable_v<F>
QCoro::Task<T> withTimeout(A awaitable, std::chrono::milliseconds timeout, F onTimeout,
                           Clock& clock = Clock::instance()) {
    try {
        co_return co_await with_timeout_detail::race<T>(std::move(awaitable), timeout, clock);
    } catch (const with_timeout_detail::Expired&) {
    }
    co_return onTimeout();  // reached only on expiry
}
