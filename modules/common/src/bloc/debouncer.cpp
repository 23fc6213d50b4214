#include "common/bloc/debouncer.h"

#include "common/clock.h"
#include "common/services/log_utils.h"

Debouncer::Debouncer(std::chrono::milliseconds delay) : Debouncer(delay, Clock::instance()) {}

Debouncer::Debouncer(std::chrono::milliseconds delay, Clock& clock)
    : delay_(delay), clock_(clock) {}

Debouncer::~Debouncer() = default;

void Debouncer::run(std::function<void()> action) {
    cancel();
    action_ = std::move(action);
    if (!timer_) {
        timer_ = clock_.createTimer();
        timer_->setSingleShot(true);
        QObject::connect(timer_.get(), &ClockTimer::timeout, timer_.get(), [this] {
            auto action = std::move(action_);
            action_ = nullptr;
            if (!action) return;
            try {
                action();
            } catch (...) {
                reportUncaught(std::current_exception(), "Debouncer");
            }
        });
    }
    timer_->start(delay_);
}

void Debouncer::cancel() {
    if (timer_) timer_->stop();
    action_ = nullptr;
}

bool Debouncer::isPending() const {
    return timer_ && timer_->isActive();
}
