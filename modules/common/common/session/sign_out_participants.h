#pragma once

#include <QString>

#include <memory>

#include "common/json.h"

namespace QCoro {
template <typename T>
class Task;
}

// The services that sign-out stops or resets. Each subsystem registers its implementation in the
// ServiceLocator under the interface's type when it starts; sign-out skips (and logs) one that
// is not registered.

// The order-code pool of this device.
class OrderCodeSync {
public:
    virtual ~OrderCodeSync() = default;
    // Stores the device's current order-code counter on the server (cashier device only).
    virtual QCoro::Task<void> updateCurrentCodeToServer() = 0;
};

// The background services of the signed-in shop.
class BackgroundServiceControl {
public:
    virtual ~BackgroundServiceControl() = default;
    virtual void stopSystemService() = 0;
    // The order-processing queue finishes its current job and stops; the next job restarts it.
    virtual void stopOrderProcessing() = 0;
    // The order upload service stops and cancels its timer.
    virtual void disposeOrderSync() = 0;
};

// The device links of the signed-in shop (channel service clients and the local link).
class DeviceLinkControl {
public:
    virtual ~DeviceLinkControl() = default;
    virtual QCoro::Task<void> disconnectShopEvents() = 0;
    virtual QCoro::Task<void> disconnectCashierPusher() = 0;
    virtual QCoro::Task<void> stopCashierServer() = 0;
    virtual QCoro::Task<void> disconnectPdaPusher(bool userInitiated) = 0;
    virtual void disconnectPdaSocket() = 0;
};

// The HTTP client's base addresses.
class ApiBaseAddress {
public:
    virtual ~ApiBaseAddress() = default;
    // Back to the address of the environment chosen for the system API (or its default).
    virtual void restoreBaseUrlSystem() = 0;
};

// The error cards of the team-chat log channel.
class ErrorChatLog {
public:
    virtual ~ErrorChatLog() = default;
    // Sends a red error card; not awaited by the callers.
    virtual void sendError(const QString& title, const QString& message, const Json& details) = 0;
};
