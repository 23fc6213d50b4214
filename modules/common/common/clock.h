#pragma once

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

namespace QCoro {
template <typename T>
class Task;
}

class Clock;
struct ManualClockState;

// A timer whose time comes from a Clock. Services make their timers through Clock::createTimer so
// that tests driving a ManualClock decide when they fire. Same shape as QTimer: single-shot or
// repeating, timeout() on the object's thread.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    ~ClockTimer() override;

    void setInterval(std::chrono::milliseconds interval) { interval_ = interval; }
    std::chrono::milliseconds interval() const { return interval_; }
    void setSingleShot(bool singleShot) { singleShot_ = singleShot; }
    bool isSingleShot() const { return singleShot_; }

    // (Re)starts the timer with its interval; a running timer starts over.
    void start();
    void start(std::chrono::milliseconds interval);
    void stop();
    virtual bool isActive() const = 0;

signals:
    void timeout();

protected:
    explicit ClockTimer(QObject* parent) : QObject(parent) {}
    virtual void arm() = 0;
    virtual void disarm() = 0;
    void fire();

private:
    std::chrono::milliseconds interval_{0};
    bool singleShot_ = false;
};

// The time of the process. Everything that reads "now" or waits takes it from here, so a test can
// set the date and run hours of timers in no time. The process-wide instance is a SystemClock
// unless a test installs another one (ScopedClockOverride).
class Clock {
public:
    virtual ~Clock() = default;

    static Clock& instance();
    // Installs a clock for the whole process (nullptr restores the system clock). The caller
    // keeps ownership and must restore before the clock dies.
    static void setInstance(Clock* clock);

    // Local wall time.
    virtual QDateTime now() const = 0;
    // Milliseconds since the epoch, wall time.
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
    // A monotonic reading in milliseconds for measuring durations: never goes back when the
    // wall time is changed.
    virtual qint64 monotonicMs() const = 0;

    virtual std::unique_ptr<ClockTimer> createTimer(QObject* parent = nullptr) = 0;

    // Calls fn once after delay, unless context is destroyed first.
    void singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> fn);

    // Awaitable pause; resumes the awaiting coroutine inline when the timer fires.
    QCoro::Task<void> sleep(std::chrono::milliseconds delay);
};

// The real clock: system time and QTimer.
class SystemClock : public Clock {
public:
    QDateTime now() const override;
    qint64 monotonicMs() const override;
    std::unique_ptr<ClockTimer> createTimer(QObject* parent = nullptr) override;
};

// A clock for tests: time stands still until advanced; advancing fires the due timers in order of
// their due time (each one seeing now() equal to its due time), running what they start inline.
class ManualClock : public Clock {
public:
    explicit ManualClock(const QDateTime& start = QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
    ~ManualClock() override;

    QDateTime now() const override;
    qint64 monotonicMs() const override;
    std::unique_ptr<ClockTimer> createTimer(QObject* parent = nullptr) override;

    // Moves the wall time only (as if the user changed the system clock); timers are unaffected.
    void setNow(const QDateTime& now);
    // Moves time forward, firing every timer that falls due on the way.
    void advance(std::chrono::milliseconds by);
    // Number of armed timers.
    int pendingTimers() const;

private:
    friend class ManualClockTimer;
    std::shared_ptr<ManualClockState> state_;
};

// Installs a clock for the lifetime of this object.
class ScopedClockOverride {
public:
    explicit ScopedClockOverride(Clock& clock);
    ~ScopedClockOverride();
    ScopedClockOverride(const ScopedClockOverride&) = delete;
    ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

private:
    Clock* previous_;
};
