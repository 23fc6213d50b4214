#pragma once

#include <optional>
#include <vector>

#include "common/enums/edition_enums.h"

// The device types that may connect to a cashier; absent until start-up stores them.
class SocketManagerConfig {
public:
    static SocketManagerConfig& instance();
    // Start-up gives pdaPos, pda, posOrder and kds.
    void init(std::vector<POSDeviceType> allowed);
    void reset() { allowed_.reset(); }
    // True for every type while no list (or an empty one) is stored.
    bool isDeviceTypeAllowed(POSDeviceType type) const;

private:
    std::optional<std::vector<POSDeviceType>> allowed_;
};
