// The two clocks of the plug-ins: the tick count (time since boot, immune to wall-clock changes)
// and the wall clock in Windows file-time units.

#include <time.h>

#include "win32/windows_api.h"

namespace {

// Seconds from 1601-01-01 (the file-time epoch) to 1970-01-01 (the POSIX epoch).
constexpr uint64_t kClockEpochDeltaSeconds = 11644473600ULL;

}  // namespace

ULONGLONG GetTickCount64() {
    // CLOCK_BOOTTIME keeps counting while the machine sleeps, as the Windows tick count does;
    // CLOCK_MONOTONIC would stop.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<ULONGLONG>(ts.tv_sec) * 1000ULL +
           static_cast<ULONGLONG>(ts.tv_nsec) / 1000000ULL;
}

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime) {
    if (lpSystemTimeAsFileTime == nullptr) return;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // A wall clock set before 1970 still lies after 1601; tv_sec is negative then.
    const int64_t units =
        (static_cast<int64_t>(ts.tv_sec) + static_cast<int64_t>(kClockEpochDeltaSeconds)) *
            10000000LL +
        ts.tv_nsec / 100;
    const auto value = static_cast<uint64_t>(units);
    lpSystemTimeAsFileTime->dwLowDateTime = static_cast<DWORD>(value & 0xFFFFFFFFULL);
    lpSystemTimeAsFileTime->dwHighDateTime = static_cast<DWORD>(value >> 32);
}
