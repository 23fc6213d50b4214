#pragma once

#include <qcoro/qcorotask.h>

#include <exception>

// QCoro::waitFor never returns when the awaited task throws (its helper skips the loop's quit),
// so tests that expect a failure wait for this instead: the task's error, or null.
struct TaskOutcome {
    std::exception_ptr error;
};

inline QCoro::Task<TaskOutcome> taskOutcome(QCoro::Task<void> task) {
    try {
        co_await task;
    } catch (...) {
        co_return TaskOutcome{std::current_exception()};
    }
    co_return TaskOutcome{};
}

inline std::exception_ptr waitForError(QCoro::Task<void> task) {
    return QCoro::waitFor(taskOutcome(std::move(task))).error;
}
