#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/async_mutex.h"
#include "common/clock.h"
#include "common/completer.h"
#include "common/with_timeout.h"
#include "sync_wait.h"

#include <string>
#include <vector>

using namespace std::chrono_literals;

TEST(ManualClock, FiresDueTimersInOrderAtTheirDueTime) {
    ManualClock clock(QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
    std::vector<std::pair<std::string, qint64>> fired;
    auto a = clock.createTimer();
    auto b = clock.createTimer();
    a->setSingleShot(true);
    QObject::connect(a.get(), &ClockTimer::timeout, [&] { fired.push_back({"a", clock.monotonicMs()}); });
    QObject::connect(b.get(), &ClockTimer::timeout, [&] { fired.push_back({"b", clock.monotonicMs()}); });
    a->start(250ms);
    b->start(100ms);  // repeating

    clock.advance(350ms);
    const std::vector<std::pair<std::string, qint64>> expected{
        {"b", 100}, {"b", 200}, {"a", 250}, {"b", 300}};
    EXPECT_EQ(fired, expected);
    EXPECT_FALSE(a->isActive());
    EXPECT_TRUE(b->isActive());
    EXPECT_EQ(clock.now(), QDateTime(QDate(2024, 5, 1), QTime(8, 0, 0, 350)));

    b->stop();
    clock.advance(1s);
    EXPECT_EQ(fired.size(), 4u);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(ManualClock, SettingWallTimeLeavesTimersAndMonotonicAlone) {
    ManualClock clock;
    int fired = 0;
    clock.singleShot(10s, nullptr, [&] { ++fired; });
    clock.setNow(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    EXPECT_EQ(clock.monotonicMs(), 0);
    clock.advance(9s);
    EXPECT_EQ(fired, 0);
    clock.advance(1s);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(clock.now(), QDateTime(QDate(2030, 1, 1), QTime(0, 0, 10)));
}

TEST(ManualClock, ReceiverMayRestartOrDeleteTheTimerWhileFiring) {
    ManualClock clock;
    int fired = 0;
    auto restarted = clock.createTimer();
    restarted->setSingleShot(true);
    QObject::connect(restarted.get(), &ClockTimer::timeout, [&] {
        if (++fired < 3) restarted->start(5ms);
    });
    restarted->start(5ms);
    ClockTimer* deleted = clock.createTimer().release();
    QObject::connect(deleted, &ClockTimer::timeout, [&] { delete deleted; });
    deleted->start(1ms);
    clock.advance(100ms);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(ManualClock, SingleShotIsDroppedWithItsContext) {
    ManualClock clock;
    int fired = 0;
    auto* context = new QObject;
    clock.singleShot(1s, context, [&] { ++fired; });
    delete context;
    clock.advance(2s);
    EXPECT_EQ(fired, 0);
}

TEST(ManualClock, SleepResumesWhenAdvanced) {
    ManualClock clock;
    bool woke = false;
    auto task = [](Clock& c, bool& flag) -> QCoro::Task<> {
        co_await c.sleep(3s);
        flag = true;
    }(clock, woke);
    clock.advance(2999ms);
    EXPECT_FALSE(woke);
    clock.advance(1ms);
    EXPECT_TRUE(woke);
}

TEST(ScopedClockOverride, InstallsAndRestores) {
    Clock* system = &Clock::instance();
    {
        ManualClock clock;
        ScopedClockOverride use(clock);
        EXPECT_EQ(&Clock::instance(), &clock);
    }
    EXPECT_EQ(&Clock::instance(), system);
}

TEST(SystemClock, SleepWaitsOnTheEventLoop) {
    SystemClock clock;
    const qint64 start = clock.monotonicMs();
    syncWait(clock.sleep(20ms));
    EXPECT_GE(clock.monotonicMs() - start, 19);
}

TEST(Completer, ResumesEveryWaiterWithTheValueInOrder) {
    Completer<int> completer;
    std::vector<std::string> seen;
    auto waiter = [](Completer<int>::Future f, std::vector<std::string>& out,
                     std::string name) -> QCoro::Task<> {
        const int v = co_await f;
        out.push_back(name + std::to_string(v));
    };
    auto t1 = waiter(completer.future(), seen, "a");
    auto t2 = waiter(completer.future(), seen, "b");
    EXPECT_TRUE(seen.empty());
    completer.complete(7);
    EXPECT_EQ(seen, (std::vector<std::string>{"a7", "b7"}));
    // Late awaiters get the value at once.
    EXPECT_EQ(syncWait(completer.future()), 7);
    EXPECT_THROW(completer.complete(8), std::logic_error);
    EXPECT_FALSE(completer.tryComplete(8));
}

TEST(Completer, ErrorIsRethrownToAwaiters) {
    Completer<> completer;
    completer.completeError(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_THROW(syncWait(completer.future()), std::runtime_error);
    EXPECT_FALSE(completer.tryComplete());
}

TEST(Completer, MoveOnlyValue) {
    Completer<std::unique_ptr<int>> completer;
    completer.complete(std::make_unique<int>(3));
    auto v = syncWait(completer.future());
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, 3);
}

TEST(AsyncMutex, SerialisesCriticalSectionsFirstComeFirstServed) {
    AsyncMutex mutex;
    std::vector<Completer<>> gates(3);
    std::vector<std::string> log;
    auto worker = [](AsyncMutex& m, Completer<>::Future gate, std::vector<std::string>& out,
                     std::string name) -> QCoro::Task<> {
        auto lock = co_await m.lock();
        out.push_back(name + "+");
        co_await gate;
        out.push_back(name + "-");
    };
    auto a = worker(mutex, gates[0].future(), log, "a");
    auto b = worker(mutex, gates[1].future(), log, "b");
    auto c = worker(mutex, gates[2].future(), log, "c");
    EXPECT_EQ(mutex.waiterCount(), 2);
    gates[2].complete();  // c is still waiting for the mutex: nothing moves
    EXPECT_EQ(log, (std::vector<std::string>{"a+"}));
    gates[0].complete();  // a leaves, b enters and waits on its gate
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+"}));
    gates[1].complete();  // b leaves, c enters and passes its open gate
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+", "b-", "c+", "c-"}));
    EXPECT_FALSE(mutex.isLocked());
}

TEST(AsyncMutex, ReleasesOnException) {
    AsyncMutex mutex;
    auto failing = [](AsyncMutex& m) -> QCoro::Task<> {
        auto lock = co_await m.lock();
        throw std::runtime_error("fail");
    };
    EXPECT_THROW(syncWait(failing(mutex)), std::runtime_error);
    EXPECT_FALSE(mutex.isLocked());
}

TEST(WithTimeout, PassesResultErrorAndExpiry) {
    ManualClock clock;
    // Result in time.
    Completer<int> quick;
    int got = 0;
    auto t1 = [](Completer<int>::Future f, ManualClock& c, int& out) -> QCoro::Task<> {
        out = co_await withTimeout(f, 5s, c);
    }(quick.future(), clock, got);
    clock.advance(4s);
    quick.complete(42);
    EXPECT_EQ(got, 42);
    EXPECT_EQ(clock.pendingTimers(), 0);

    // Expiry.
    Completer<int> slow;
    std::string error;
    auto t2 = [](Completer<int>::Future f, ManualClock& c, std::string& out) -> QCoro::Task<> {
        try {
            co_await withTimeout(f, 5s, c);
        } catch (const TimeoutException& e) {
            out = e.what();
        }
    }(slow.future(), clock, error);
    clock.advance(5s);
    EXPECT_EQ(error, "Timed out after 5000 ms");
    slow.complete(1);  // late result is dropped without harm

    // The inner error passes through.
    auto failing = []() -> QCoro::Task<int> {
        throw std::runtime_error("inner");
        co_return 0;
    };
    EXPECT_THROW(syncWait(withTimeout(failing(), 1s, clock)), std::runtime_error);
}

TEST(WithTimeout, FallbackOnExpiryButNotOnInnerTimeout) {
    ManualClock clock;
    Completer<QString> never;
    QString got;
    auto t = [](Completer<QString>::Future f, ManualClock& c, QString& out) -> QCoro::Task<> {
        out = co_await withTimeout(f, 1s, [] { return QStringLiteral("fallback"); }, c);
    }(never.future(), clock, got);
    clock.advance(1s);
    EXPECT_EQ(got, "fallback");

    auto innerTimeout = []() -> QCoro::Task<QString> {
        throw TimeoutException(10ms);
        co_return QString();
    };
    EXPECT_THROW(syncWait(withTimeout(innerTimeout(), 1s, [] { return QString("x"); }, clock)),
                 TimeoutException);
}

TEST(WithTimeout, UsesTheSystemClockByDefault) {
    auto never = Completer<>();
    EXPECT_THROW(syncWait(withTimeout(never.future(), 10ms)), TimeoutException);
}
