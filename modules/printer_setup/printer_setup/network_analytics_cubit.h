#pragma once

#include "printer_setup/network_analytics_state.h"
#include "printer_setup/ping_facility.h"

#include <QObject>

#include <functional>
#include <memory>

// Runs the reachability test of one address: a ping run whose replies, losses and summary make
// the page's state. Without an address it tests the network's default gateway.
class NetworkAnalyticsCubit : public QObject {
    Q_OBJECT
public:
    struct Environment {
        std::shared_ptr<PingFacility> ping;
        std::function<std::optional<QString>()> defaultGateway;
        std::function<void(const QString&)> showToastError;
        static Environment standard();
    };

    NetworkAnalyticsCubit(std::optional<QString> targetIP, Environment environment, QObject* parent = nullptr);
    ~NetworkAnalyticsCubit() override;

    const NetworkAnalyticsState& state() const { return state_; }
    void startPing();
    void updateIp(const QString& ip);
    // Stops the run; later events change nothing.
    void close();
    bool isClosed() const { return closed_; }

    // Applies one event of the run (public for the page's tests).
    void onPingEvent(const PingEvent& event);

    // The address check of the page: none when usable, else the message to show.
    static std::optional<QString> validateIp(const std::optional<QString>& ip);

signals:
    void stateChanged();

private:
    void emitState(NetworkAnalyticsState next);
    void stopRun();

    Environment env_;
    NetworkAnalyticsState state_;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
    bool closed_ = false;
};
