#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace device_time_guard {

// A marker computed once, at the first request, and unchanged from then on: the boot of the
// machine does not change while the process runs, even when the wall clock is set. Safe when two
// threads ask at the same time.
class BootMarkerCache {
public:
    explicit BootMarkerCache(std::function<std::string()> compute);
    const std::string& get();

private:
    std::function<std::string()> compute_;
    std::once_flag once_;
    std::string marker_;
};

// The process's marker, computed by computeBootMarker.
const std::string& processBootMarker();

}  // namespace device_time_guard
