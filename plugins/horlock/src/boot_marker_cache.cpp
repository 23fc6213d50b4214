#include "boot_marker_cache.h"

#include "device_time_readings.h"

namespace device_time_guard {

BootMarkerCache::BootMarkerCache(std::function<std::string()> compute)
    : compute_(std::move(compute)) {}

const std::string& BootMarkerCache::get() {
    std::call_once(once_, [this] { marker_ = compute_(); });
    return marker_;
}

const std::string& processBootMarker() {
    static BootMarkerCache cache(computeBootMarker);
    return cache.get();
}

}  // namespace device_time_guard
