#include "common/clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QCoro/QCoroTask>

#include <algorithm>
#include <atomic>
#include <vector>

// ---- ClockTimer ------------------------------------------------------------------------------

ClockTimer::~ClockTimer() = default;

void ClockTimer::start() {
    disarm();
    arm();
}

void ClockTimer::start(std::chrono::milliseconds interval) {
    interval_ = interval;
    start();
}

void ClockTimer::stop() { disarm(); }

void ClockTimer::fire() {
    // Nothing may touch `this` after the emission: a receiver is free to delete the timer.
    emit timeout();
}

// ---- Clock -----------------------------------------------------------------------------------

namespace {
std::atomic<Clock*> clockCurrent{nullptr};

Clock& clockSystemInstance() {
    static SystemClock clock;
    return clock;
}
}  // namespace

Clock& Clock::instance() {
    Clock* c = clockCurrent.load(std::memory_order_acquire);
    return c ? *c : clockSystemInstance();
}

void Clock::setInstance(Clock* clock) { clockCurrent.store(clock, std::memory_order_release); }

void Clock::singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> fn) {
    ClockTimer* timer = createTimer(context).release();
    timer->setSingleShot(true);
    QObject::connect(timer, &ClockTimer::timeout, timer, [timer, fn = std::move(fn)] {
        // Deleted later: the timer is still inside its own emission here.
        timer->deleteLater();
        fn();
    });
    timer->start(delay);
}

// Named (not anonymous) namespace: the awaiter lives in a coroutine frame with external linkage.
namespace clock_detail {
struct ClockSleepAwaiter {
    ClockTimer* timer;
    std::chrono::milliseconds delay;
    QMetaObject::Connection connection;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        connection = QObject::connect(timer, &ClockTimer::timeout, timer, [this, handle] {
            QObject::disconnect(connection);
            handle.resume();
        });
        timer->start(delay);
    }
    void await_resume() const noexcept {}
};
}  // namespace clock_detail

QCoro::Task<void> Clock::sleep(std::chrono::milliseconds delay) {
    std::unique_ptr<ClockTimer> timer = createTimer();
    timer->setSingleShot(true);
    // Named, not a temporary inside co_await: g++ 12 destroys such aggregate temporaries twice.
    clock_detail::ClockSleepAwaiter awaiter{timer.get(), delay, {}};
    co_await awaiter;
    // We were resumed from inside the timer's own emission: let it go once that returns.
    timer.release()->deleteLater();
}

// ---- SystemClock -----------------------------------------------------------------------------

namespace {
class SystemClockTimer final : public ClockTimer {
public:
    explicit SystemClockTimer(QObject* parent) : ClockTimer(parent), timer_(new QTimer(this)) {
        timer_->setTimerType(Qt::PreciseTimer);
        connect(timer_, &QTimer::timeout, this, &SystemClockTimer::fire);
    }
    bool isActive() const override { return timer_->isActive(); }

protected:
    void arm() override {
        timer_->setSingleShot(isSingleShot());
        timer_->start(interval());
    }
    void disarm() override { timer_->stop(); }

private:
    QTimer* timer_;
};

const QElapsedTimer& clockMonotonicBase() {
    static const QElapsedTimer base = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return base;
}
}  // namespace

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

qint64 SystemClock::monotonicMs() const { return clockMonotonicBase().elapsed(); }

std::unique_ptr<ClockTimer> SystemClock::createTimer(QObject* parent) {
    return std::make_unique<SystemClockTimer>(parent);
}

// ---- ManualClock -----------------------------------------------------------------------------

struct ManualClockState {
    struct Entry {
        ClockTimer* timer;
        qint64 due;
        quint64 sequence;
    };
    qint64 monotonic = 0;
    qint64 wallOffsetMs = 0;  // wall ms = monotonic + wallOffsetMs
    quint64 sequence = 0;
    std::vector<Entry> entries;

    void unschedule(const ClockTimer* timer) {
        std::erase_if(entries, [timer](const Entry& e) { return e.timer == timer; });
    }
    void schedule(ClockTimer* timer, qint64 due) {
        unschedule(timer);
        entries.push_back({timer, due, sequence++});
    }
    bool isScheduled(const ClockTimer* timer) const {
        return std::any_of(entries.begin(), entries.end(),
                           [timer](const Entry& e) { return e.timer == timer; });
    }
};

class ManualClockTimer final : public ClockTimer {
public:
    ManualClockTimer(std::weak_ptr<ManualClockState> state, QObject* parent)
        : ClockTimer(parent), state_(std::move(state)) {}
    ~ManualClockTimer() override { disarm(); }

    bool isActive() const override {
        auto s = state_.lock();
        return s && s->isScheduled(this);
    }
    void fireNow() { fire(); }

protected:
    void arm() override {
        if (auto s = state_.lock()) s->schedule(this, s->monotonic + interval().count());
    }
    void disarm() override {
        if (auto s = state_.lock()) s->unschedule(this);
    }

private:
    std::weak_ptr<ManualClockState> state_;
};

ManualClock::ManualClock(const QDateTime& start) : state_(std::make_shared<ManualClockState>()) {
    state_->wallOffsetMs = start.toMSecsSinceEpoch();
}

ManualClock::~ManualClock() = default;

QDateTime ManualClock::now() const {
    return QDateTime::fromMSecsSinceEpoch(state_->monotonic + state_->wallOffsetMs);
}

qint64 ManualClock::monotonicMs() const { return state_->monotonic; }

std::unique_ptr<ClockTimer> ManualClock::createTimer(QObject* parent) {
    return std::make_unique<ManualClockTimer>(state_, parent);
}

void ManualClock::setNow(const QDateTime& now) {
    state_->wallOffsetMs = now.toMSecsSinceEpoch() - state_->monotonic;
}

void ManualClock::advance(std::chrono::milliseconds by) {
    // Keep the state alive even if a fired callback destroys this clock.
    std::shared_ptr<ManualClockState> s = state_;
    const qint64 target = s->monotonic + std::max<qint64>(0, by.count());
    for (;;) {
        auto next = std::min_element(s->entries.begin(), s->entries.end(),
                                     [](const auto& a, const auto& b) {
                                         return a.due != b.due ? a.due < b.due
                                                               : a.sequence < b.sequence;
                                     });
        if (next == s->entries.end() || next->due > target) break;
        auto* timer = static_cast<ManualClockTimer*>(next->timer);
        s->monotonic = std::max(s->monotonic, next->due);
        // Re-arm (or drop) before firing so that the receiver may stop, restart or delete it.
        if (timer->isSingleShot()) {
            s->entries.erase(next);
        } else {
            next->due = s->monotonic + std::max<qint64>(1, timer->interval().count());
            next->sequence = s->sequence++;
        }
        timer->fireNow();
    }
    s->monotonic = std::max(s->monotonic, target);
}

int ManualClock::pendingTimers() const { return int(state_->entries.size()); }

// ---- ScopedClockOverride ---------------------------------------------------------------------

ScopedClockOverride::ScopedClockOverride(Clock& clock) : previous_(&Clock::instance()) {
    Clock::setInstance(&clock);
}

ScopedClockOverride::~ScopedClockOverride() {
    Clock::setInstance(previous_ == &clockSystemInstance() ? nullptr : previous_);
}
