#include "process/process_lifetime.h"

#include <cerrno>
#include <csignal>

#if defined(__linux__)
#include <sys/prctl.h>
#endif
#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace platform {

bool endWithParent(std::int64_t expectedParent) {
#if defined(__linux__)
    // SIGKILL rather than a catchable signal: this is the last resort when the orderly path (the
    // connection closing) did not end the process, so nothing in it may hold the exit up.
    // Should the request fail, the connection remains the only way out; the check below holds.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
#if defined(_WIN32)
    return true;  // a job object would do this; the Windows build starts no child instance yet
#else
    // A parent that died before the request took hold has already handed this process over to
    // another one; its signal will never come.
    return getppid() == expectedParent;
#endif
}

bool processIsRunning(std::int64_t pid) {
#if defined(_WIN32)
    return true;  // not asked there: local sockets are named pipes and leave no files behind
#else
    if (pid <= 0) return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

}  // namespace platform
