#include "common/composite/countdown_timer_controller.h"

#include "common/clock.h"

using namespace std::chrono_literals;

namespace {
QString countdownPart(const std::optional<int>& part) {
    return part ? QString::number(*part) : QStringLiteral("null");
}
}  // namespace

std::optional<CurrentRemainingTime> CurrentRemainingTime::between(qint64 nowMs, qint64 endMs) {
    qint64 seconds = (endMs - nowMs) / 1000;
    if (seconds < 1) return std::nullopt;
    CurrentRemainingTime t;
    if (seconds >= 86400) {
        t.days = int(seconds / 86400);
        seconds %= 86400;
    }
    if (seconds >= 3600) {
        t.hours = int(seconds / 3600);
        seconds %= 3600;
    } else if (t.days) {
        t.hours = 0;
    }
    if (seconds >= 60) {
        t.min = int(seconds / 60);
        seconds %= 60;
    } else if (t.hours) {
        t.min = 0;
    }
    t.sec = int(seconds);
    return t;
}

QString CurrentRemainingTime::toString() const {
    return QStringLiteral("CurrentRemainingTime{days: %1, hours: %2, min: %3, sec: %4, "
                          "milliseconds: null}")
        .arg(countdownPart(days), countdownPart(hours), countdownPart(min), QString::number(sec));
}

CountdownTimerController::CountdownTimerController(std::function<void()> onEnd, qint64 endTimeMs,
                                                   QObject* parent)
    : QObject(parent), onEnd_(std::move(onEnd)), endTimeMs_(endTimeMs) {}

CountdownTimerController::~CountdownTimerController() { disposeTimer(); }

void CountdownTimerController::start() {
    disposeTimer();
    running_ = true;
    tick();
    // The first tick may already have found the deadline passed: no periodic timer then.
    if (!running_) return;
    timer_ = Clock::instance().createTimer();
    timer_->setSingleShot(false);
    connect(timer_.get(), &ClockTimer::timeout, this, [this] { tick(); });
    timer_->start(1s);
}

void CountdownTimerController::disposeTimer() {
    running_ = false;
    if (!timer_) return;
    // The last tick runs inside the timer's own signal: it is deleted once that has returned.
    timer_->stop();
    timer_.release()->deleteLater();
}

void CountdownTimerController::tick() {
    current_ = CurrentRemainingTime::between(Clock::instance().nowMs(), endTimeMs_);
    emit changed();
    if (!current_) {
        // Stop before calling out: the end action may start a new count or delete this.
        disposeTimer();
        if (onEnd_) {
            const auto onEnd = onEnd_;
            onEnd();
        }
    }
}
