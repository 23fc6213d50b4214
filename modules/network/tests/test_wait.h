#pragma once

#include "sync_wait.h"

// The result of a task, or its exception rethrown.
template <typename T>
T awaitTask(QCoro::Task<T>&& task) {
    return syncWait(std::move(task));
}
