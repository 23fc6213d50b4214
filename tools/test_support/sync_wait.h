#pragma once

#include <QCoro/QCoroTask>

#include "common/with_timeout.h"

#include <exception>
#include <optional>
#include <type_traits>

// QCoro::waitFor never returns when the awaited work throws (the error stays in a task nobody
// awaits, so its event loop is never quit). This waits the same way and rethrows the error.
template <typename A>
auto syncWait(A&& awaitable) {
    using Awaited = std::decay_t<A>;
    using T = typename with_timeout_detail::AwaitResult<Awaited>::type;
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor([](Awaited a, std::exception_ptr& e) -> QCoro::Task<> {
            try {
                co_await std::move(a);
            } catch (...) {
                e = std::current_exception();
            }
        }(std::forward<A>(awaitable), error));
        if (error) std::rethrow_exception(error);
    } else {
        std::optional<T> out;
        QCoro::waitFor([](Awaited a, std::optional<T>& o, std::exception_ptr& e) -> QCoro::Task<> {
            try {
                o.emplace(co_await std::move(a));
            } catch (...) {
                e = std::current_exception();
            }
        }(std::forward<A>(awaitable), out, error));
        if (error) std::rethrow_exception(error);
        return std::move(*out);
    }
}
