#pragma once

#include "sync_wait.h"

#include <exception>

// The task's error, or null when it succeeded.
inline std::exception_ptr waitForError(QCoro::Task<void> task) {
    try {
        syncWait(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}
