#pragma once

#include <chrono>
#include <functional>
#include <memory>

class Clock;
class ClockTimer;

// Runs an action only once input has been quiet for the delay: each run() replaces the pending
// action and starts the wait again. Its timer comes from the Clock, so tests decide when it fires.
class Debouncer {
public:
    explicit Debouncer(std::chrono::milliseconds delay);
    Debouncer(std::chrono::milliseconds delay, Clock& clock);
    ~Debouncer();
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    void run(std::function<void()> action);
    void cancel();
    bool isPending() const;
    std::chrono::milliseconds delay() const { return delay_; }

private:
    std::chrono::milliseconds delay_;
    Clock& clock_;
    std::unique_ptr<ClockTimer> timer_;
    std::function<void()> action_;
};
