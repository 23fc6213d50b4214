#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// A result that is set later and awaited meanwhile: `co_await completer.future()` suspends until
// complete() or completeError() is called, then yields the value or throws the error. Any number
// of coroutines may await the same completer; they resume inline, in the order they began
// waiting, from within the completing call. Copies share one state, so a completer can be
// captured by the callbacks that finish it. Completing twice is a programming fault
// (std::logic_error); tryComplete/tryCompleteError are for racing sources.
template <typename T = void>
class Completer {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

    struct State {
        std::optional<Stored> value;
        std::exception_ptr error;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;

        void finish() {
            done = true;
            auto waiting = std::move(waiters);
            waiters.clear();
            for (auto handle : waiting) handle.resume();
        }
    };

public:
    // The awaiting side only: cannot complete.
    class Future {
    public:
        bool isCompleted() const { return state_->done; }
        bool await_ready() const noexcept { return state_->done; }
        void await_suspend(std::coroutine_handle<> handle) { state_->waiters.push_back(handle); }
        T await_resume() const {
            if (state_->error) std::rethrow_exception(state_->error);
            if constexpr (!std::is_void_v<T>) {
                if constexpr (std::is_copy_constructible_v<T>) {
                    return *state_->value;
                } else {
                    return std::move(*state_->value);  // move-only: one consumer
                }
            }
        }

    private:
        friend class Completer;
        explicit Future(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    Completer() : state_(std::make_shared<State>()) {}

    bool isCompleted() const { return state_->done; }
    Future future() const { return Future(state_); }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    void complete(U value) {
        if (!tryComplete(std::move(value))) throw std::logic_error("Completer already completed");
    }
    template <typename U = T>
        requires std::is_void_v<U>
    void complete() {
        if (!tryComplete()) throw std::logic_error("Completer already completed");
    }
    void completeError(std::exception_ptr error) {
        if (!tryCompleteError(std::move(error))) {
            throw std::logic_error("Completer already completed");
        }
    }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool tryComplete(U value) {
        if (state_->done) return false;
        state_->value.emplace(std::move(value));
        keepAlive(state_)->finish();
        return true;
    }
    template <typename U = T>
        requires std::is_void_v<U>
    bool tryComplete() {
        if (state_->done) return false;
        state_->value.emplace(true);
        keepAlive(state_)->finish();
        return true;
    }
    bool tryCompleteError(std::exception_ptr error) {
        if (state_->done) return false;
        state_->error = error ? std::move(error)
                              : std::make_exception_ptr(std::logic_error("Completer error"));
        keepAlive(state_)->finish();
        return true;
    }

private:
    // A resumed waiter may destroy the completer that is finishing: hold the state meanwhile.
    static std::shared_ptr<State> keepAlive(const std::shared_ptr<State>& s) { return s; }
    std::shared_ptr<State> state_;
};
