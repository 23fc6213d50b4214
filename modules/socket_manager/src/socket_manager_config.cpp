#include "socket_manager/socket_manager_config.h"

#include <algorithm>

SocketManagerConfig& SocketManagerConfig::instance() {
    static SocketManagerConfig config;
    return config;
}

void SocketManagerConfig::init(std::vector<POSDeviceType> allowed) { allowed_ = std::move(allowed); }

bool SocketManagerConfig::isDeviceTypeAllowed(POSDeviceType type) const {
    if (!allowed_ || allowed_->empty()) return true;
    return std::find(allowed_->begin(), allowed_->end(), type) != allowed_->end();
}
