#pragma once

#include "common/input/otp_code.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ClockTimer;
class QVBoxLayout;

// Shows what its builder makes of the time left until an end time, redrawn every second on
// Clock, and calls its end callback once when the end is reached. A new end time starts the
// count afresh.
class CCountdownTimer : public QWidget {
    Q_OBJECT

public:
    using Builder = std::function<QWidget*(const std::optional<OtpCode::Remaining>& left)>;
    CCountdownTimer(qint64 endMs, Builder builder, std::function<void()> onEnd,
                    QWidget* parent = nullptr);
    ~CCountdownTimer() override;

    void setEndTime(qint64 endMs);
    qint64 endTime() const { return endMs_; }
    QWidget* current() const { return current_; }
    // Redraws for the present time (what each tick does).
    void tick();

private:
    qint64 endMs_;
    Builder builder_;
    std::function<void()> onEnd_;
    bool ended_ = false;
    std::unique_ptr<ClockTimer> timer_;
    QVBoxLayout* layout_;
    QWidget* current_ = nullptr;
};
