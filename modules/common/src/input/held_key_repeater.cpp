#include "common/input/held_key_repeater.h"

#include "common/clock.h"

namespace {
// A timer may be dropped from inside its own timeout: it goes once control has left it.
void heldKeyDropTimer(std::unique_ptr<ClockTimer>& timer) {
    if (!timer) return;
    timer->stop();
    timer.release()->deleteLater();
}
}  // namespace

HeldKeyRepeater::HeldKeyRepeater(QObject* parent) : QObject(parent) {}

HeldKeyRepeater::~HeldKeyRepeater() = default;

void HeldKeyRepeater::start(std::function<bool()> action) {
    stop();
    if (!action) return;
    action_ = std::move(action);
    // The timers come from the clock in force now, so a test's clock drives them.
    hold_ = Clock::instance().createTimer();
    hold_->setSingleShot(true);
    connect(hold_.get(), &ClockTimer::timeout, this, [this] {
        repeat_ = Clock::instance().createTimer();
        repeat_->setSingleShot(false);
        connect(repeat_.get(), &ClockTimer::timeout, this, [this] {
            const auto action = action_;
            if (!action || !action()) stop();
        });
        repeat_->start(kPeriod);
    });
    hold_->start(kHoldDelay);
    const auto first = action_;
    first();
}

void HeldKeyRepeater::stop() {
    heldKeyDropTimer(hold_);
    heldKeyDropTimer(repeat_);
    action_ = nullptr;
}

bool HeldKeyRepeater::isRepeating() const {
    return (hold_ && hold_->isActive()) || (repeat_ && repeat_->isActive());
}
