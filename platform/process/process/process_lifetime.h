#pragma once

#include <cstdint>

namespace platform {

// Asks the system to kill this process when the parent that started it goes, as a backstop for a
// child that would otherwise only notice through its connection. Returns false when
// `expectedParent` is no longer this process's parent, that is when it died before the request
// took hold: the caller should end now. On Linux the request is tied to the thread that started
// the child, so a parent must start its children from a thread that lives as long as it does
// (the UI thread). Where the system has no such request, only the parent is checked.
bool endWithParent(std::int64_t expectedParent);

// Whether a process with this id exists (a zombie that nobody reaped yet counts as running).
bool processIsRunning(std::int64_t pid);

}  // namespace platform
