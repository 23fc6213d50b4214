#include "common/controls/text/c_countdown_timer.h"

#include "common/clock.h"

#include <QVBoxLayout>

using namespace std::chrono_literals;

CCountdownTimer::CCountdownTimer(qint64 endMs, Builder builder, std::function<void()> onEnd,
                                 QWidget* parent)
    : QWidget(parent), endMs_(endMs), builder_(std::move(builder)), onEnd_(std::move(onEnd)) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    timer_ = Clock::instance().createTimer();
    timer_->setSingleShot(false);
    connect(timer_.get(), &ClockTimer::timeout, this, [this] { tick(); });
    timer_->start(1s);
    tick();
}

CCountdownTimer::~CCountdownTimer() = default;

void CCountdownTimer::setEndTime(qint64 endMs) {
    endMs_ = endMs;
    ended_ = false;
    timer_->start(1s);
    tick();
}

void CCountdownTimer::tick() {
    const auto left = OtpCode::remaining(endMs_, Clock::instance().nowMs());
    QWidget* next = builder_ ? builder_(left) : nullptr;
    if (current_) {
        layout_->removeWidget(current_);
        current_->hide();
        current_->deleteLater();
    }
    current_ = next;
    if (current_) layout_->addWidget(current_);
    if (!left && !ended_) {
        ended_ = true;
        timer_->stop();
        if (onEnd_) {
            const auto cb = onEnd_;
            cb();
        }
    }
}
