#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "common/clock.h"

// The periodic check of one link end: every interval it awaits the check and calls the
// unhealthy handler when the check does not say true (or fails). Timers come from the Clock.
class HealthCheckService {
public:
    explicit HealthCheckService(std::chrono::milliseconds interval = std::chrono::seconds(10))
        : interval_(interval) {}
    ~HealthCheckService();

    // A running check keeps running.
    void start(std::function<QCoro::Task<bool>()> check, std::function<void()> onUnhealthy);
    void stop();
    bool isRunning() const { return timer_ != nullptr; }

private:
    std::chrono::milliseconds interval_;
    std::unique_ptr<ClockTimer> timer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Lets one reconnection attempt of a link end run at a time, 2 s after the trigger, and none
// after the user disconnected.
class ReconnectionCoordinator {
public:
    void reset() {
        isReconnecting = false;
        isUserDisconnected = false;
    }
    void markUserDisconnected() {
        isUserDisconnected = true;
        isReconnecting = false;
    }
    // Never throws; a failing action is logged. Holds the coordinator through its pause, so the
    // owner may go away meanwhile.
    static QCoro::Task<void> attemptReconnection(std::shared_ptr<ReconnectionCoordinator> self,
                                                 std::function<QCoro::Task<void>()> action,
                                                 std::chrono::milliseconds delay = std::chrono::seconds(2));

    bool isReconnecting = false;
    bool isUserDisconnected = false;
};
