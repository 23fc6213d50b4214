#include "socket_manager/health_check_service.h"

#include <QCoroTask>

#include "common/services/log_utils.h"

HealthCheckService::~HealthCheckService() {
    *alive_ = false;
    stop();
}

void HealthCheckService::start(std::function<QCoro::Task<bool>()> check, std::function<void()> onUnhealthy) {
    if (timer_) return;
    timer_ = Clock::instance().createTimer();
    timer_->setSingleShot(false);
    auto alive = alive_;
    QObject::connect(timer_.get(), &ClockTimer::timeout, timer_.get(), [check, onUnhealthy, alive]() {
        // Ticks are not skipped while an earlier check still runs.
        [](std::function<QCoro::Task<bool>()> check, std::function<void()> onUnhealthy,
           std::shared_ptr<bool> alive) -> QCoro::Task<void> {
            bool healthy = false;
            try {
                healthy = co_await check();
            } catch (const std::exception&) {
                healthy = false;
            }
            if (*alive && !healthy) onUnhealthy();
        }(check, onUnhealthy, alive);
    });
    timer_->start(interval_);
}

void HealthCheckService::stop() {
    if (!timer_) return;
    timer_->stop();
    timer_.release()->deleteLater();  // may be inside its own emission
}

QCoro::Task<void> ReconnectionCoordinator::attemptReconnection(std::shared_ptr<ReconnectionCoordinator> self,
                                                               std::function<QCoro::Task<void>()> action,
                                                               std::chrono::milliseconds delay) {
    auto& isUserDisconnected = self->isUserDisconnected;
    auto& isReconnecting = self->isReconnecting;
    if (isUserDisconnected) {
        Log::d(QStringLiteral("User disconnected, skipping reconnection"), "Reconnection");
        co_return;
    }
    if (isReconnecting) {
        Log::d(QStringLiteral("Already reconnecting, skipping duplicate attempt"), "Reconnection");
        co_return;
    }
    isReconnecting = true;
    co_await Clock::instance().sleep(delay);
    if (isUserDisconnected) {
        Log::d(QStringLiteral("User disconnected during delay, aborting reconnection"), "Reconnection");
        isReconnecting = false;
        co_return;
    }
    try {
        co_await action();
        Log::d(QStringLiteral("Reconnection successful"), "Reconnection");
    } catch (const std::exception& e) {
        Log::e(QStringLiteral("Error during reconnection: ") + e.what(), "Reconnection");
    }
    isReconnecting = false;
}
