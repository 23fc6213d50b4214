#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ClockTimer;

// The time left until a deadline, split into parts. A part is absent when every larger part is
// absent and it is itself zero: 90 s is {min 1, sec 30}, one day and 5 s is {1, 0, 0, 5}.
struct CurrentRemainingTime {
    std::optional<int> days;
    std::optional<int> hours;
    std::optional<int> min;
    int sec = 0;

    // None once fewer than one whole second is left.
    static std::optional<CurrentRemainingTime> between(qint64 nowMs, qint64 endMs);
    QString toString() const;
    bool operator==(const CurrentRemainingTime&) const = default;
};

// Counts down to an end time on the Clock, once a second, and calls its end action once when
// the deadline has passed. Listeners follow `changed`.
class CountdownTimerController : public QObject {
    Q_OBJECT
public:
    CountdownTimerController(std::function<void()> onEnd, qint64 endTimeMs,
                             QObject* parent = nullptr);
    ~CountdownTimerController() override;

    void start();
    void disposeTimer();

    bool isRunning() const { return running_; }
    qint64 endTime() const { return endTimeMs_; }
    const std::optional<CurrentRemainingTime>& currentRemainingTime() const { return current_; }
    bool hasTimer() const { return timer_ != nullptr; }

signals:
    void changed();

private:
    void tick();

    std::function<void()> onEnd_;
    qint64 endTimeMs_;
    bool running_ = false;
    std::optional<CurrentRemainingTime> current_;
    std::unique_ptr<ClockTimer> timer_;
};
