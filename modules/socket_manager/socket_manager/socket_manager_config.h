#pragma once

#include <optional>
#include <vector>

#include "common/enums/edition_enums.h"

struct DeviceLinkEnvironments;

// The device types that may connect to a cashier (absent until start-up stores them), and the
// registration of the device link's objects in the container.
class SocketManagerConfig {
public:
    static SocketManagerConfig& instance();
    // Start-up gives pdaPos, pda, posOrder and kds. With environments it also registers, in
    // the ServiceLocator: factories of HealthCheckService, PusherClientManager and
    // ReconnectionCoordinator (every link end owns its own), and lazy singletons of the request
    // handlers, MessageHandler, PdaSocket, ShopEventPusher, CashierPusher, PdaPusher,
    // CashierSocket, AssistantPusher and ConnectionInitializationService. A type already
    // registered is kept.
    void init(std::vector<POSDeviceType> allowed, const DeviceLinkEnvironments* environments = nullptr);
    void reset() { allowed_.reset(); }
    // True for every type while no list (or an empty one) is stored.
    bool isDeviceTypeAllowed(POSDeviceType type) const;

private:
    std::optional<std::vector<POSDeviceType>> allowed_;
};
