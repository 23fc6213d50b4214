#pragma once

#include <cassert>
#include <coroutine>
#include <deque>
#include <utility>

// A mutual exclusion for coroutines on one thread: `auto lock = co_await mutex.lock();` waits
// (without blocking the thread) until the mutex is free and holds it until `lock` goes out of
// scope or is unlocked. Waiters get the mutex first come, first served; on unlock the next
// waiter receives it directly and resumes inline.
class AsyncMutex {
public:
    class Locker {
    public:
        Locker() = default;
        explicit Locker(AsyncMutex* mutex) : mutex_(mutex) {}
        Locker(Locker&& other) noexcept : mutex_(std::exchange(other.mutex_, nullptr)) {}
        Locker& operator=(Locker&& other) noexcept {
            if (this != &other) {
                unlock();
                mutex_ = std::exchange(other.mutex_, nullptr);
            }
            return *this;
        }
        Locker(const Locker&) = delete;
        Locker& operator=(const Locker&) = delete;
        ~Locker() { unlock(); }

        bool ownsLock() const { return mutex_ != nullptr; }
        void unlock() {
            if (auto* m = std::exchange(mutex_, nullptr)) m->unlock();
        }

    private:
        AsyncMutex* mutex_ = nullptr;
    };

    class LockAwaiter {
    public:
        explicit LockAwaiter(AsyncMutex& mutex) : mutex_(mutex) {}
        bool await_ready() { return mutex_.tryLock(); }
        void await_suspend(std::coroutine_handle<> handle) { mutex_.waiters_.push_back(handle); }
        // Reached either through tryLock or because unlock() handed the mutex over.
        Locker await_resume() { return Locker(&mutex_); }

    private:
        AsyncMutex& mutex_;
    };

    AsyncMutex() = default;
    AsyncMutex(const AsyncMutex&) = delete;
    AsyncMutex& operator=(const AsyncMutex&) = delete;
    ~AsyncMutex() { assert(waiters_.empty() && "AsyncMutex destroyed with waiters"); }

    LockAwaiter lock() { return LockAwaiter(*this); }

    bool tryLock() {
        if (locked_) return false;
        locked_ = true;
        return true;
    }

    // Releases the mutex; the longest waiter, if any, now holds it and runs.
    void unlock() {
        assert(locked_);
        if (waiters_.empty()) {
            locked_ = false;
            return;
        }
        auto next = waiters_.front();
        waiters_.pop_front();
        next.resume();
    }

    bool isLocked() const { return locked_; }
    int waiterCount() const { return int(waiters_.size()); }

private:
    bool locked_ = false;
    std::deque<std::coroutine_handle<>> waiters_;
};
