#include "printer_setup/network_analytics_cubit.h"

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/network_info/local_network_address.h"
#include "common/network_info/network_info.h"
#include "common/utils/text_ref.h"
#include "printer_setup/ipv4_address.h"

#include <QPointer>

#include <cmath>

double NetworkChartAxis::roundToNearest(double x) {
    const double step = x > 10 ? 5 : 2;
    const double rest = std::fmod(x, step);
    return rest != 0 ? x + step - rest : x;
}

double NetworkChartAxis::findYInterval(double x) {
    return roundToNearest(roundToNearest(x) / 5);
}

NetworkChartAxis NetworkChartAxis::of(const QList<double>& pings) {
    std::optional<double> largest;
    for (const double p : pings) {
        if (p != -1 && (!largest || p > *largest)) largest = p;
    }
    if (!largest) return {};
    // All samples at 0 ms would give an interval of 0 and a grid that never ends.
    const double interval = std::max(findYInterval(*largest), 2.0);
    return {*largest + interval, interval};
}

AnalyticsResult analyticsVerdict(double averagePing, double dataLostRate) {
    if (averagePing < 60 && dataLostRate < 5) return AnalyticsResult::excellent;
    if (averagePing < 100 && dataLostRate < 5) return AnalyticsResult::fair;
    return AnalyticsResult::poor;
}

NetworkAnalyticsCubit::Environment NetworkAnalyticsCubit::Environment::standard() {
    Environment env;
    env.ping = std::make_shared<SystemPingFacility>();
    env.defaultGateway = []() -> std::optional<QString> {
        try {
            return LocalNetworkAddress::getDefaultGatewayIp(*NetworkInfo::current());
        } catch (...) {
            return std::nullopt;
        }
    };
    env.showToastError = [](const QString& message) { ViewUtils::showToastError(message); };
    return env;
}

NetworkAnalyticsCubit::NetworkAnalyticsCubit(std::optional<QString> targetIP, Environment environment,
                                             QObject* parent)
    : QObject(parent), env_(std::move(environment)) {
    state_.targetIP = std::move(targetIP);
}

NetworkAnalyticsCubit::~NetworkAnalyticsCubit() {
    stopRun();
}

std::optional<QString> NetworkAnalyticsCubit::validateIp(const std::optional<QString>& ip) {
    if (!ip || ip->trimmed().isEmpty()) return Texts::text({"ipRequired", "IP không được để trống"});
    const auto address = Ipv4Address::parse(ip->trimmed());
    // Only the shop's own network is probed: the address may come from synced settings.
    if (!address || !address->isLanDestination()) return Texts::text({"ipInvalid", "IP không hợp lệ"});
    return std::nullopt;
}

void NetworkAnalyticsCubit::emitState(NetworkAnalyticsState next) {
    if (closed_) return;
    state_ = std::move(next);
    emit stateChanged();
}

void NetworkAnalyticsCubit::stopRun() {
    ++*generation_;
    if (env_.ping) {
        try {
            env_.ping->stop();
        } catch (...) {
        }
    }
}

void NetworkAnalyticsCubit::updateIp(const QString& ip) {
    NetworkAnalyticsState next = state_;
    next.targetIP = ip;
    emitState(next);
}

void NetworkAnalyticsCubit::startPing() {
    if (closed_) return;
    stopRun();
    std::optional<QString> target = state_.targetIP;
    if (!target && env_.defaultGateway) target = env_.defaultGateway();
    if (const auto problem = validateIp(target)) {
        if (env_.showToastError) env_.showToastError(*problem);
        NetworkAnalyticsState next = state_;
        next.isPinging = false;
        emitState(next);
        return;
    }
    const QString address = Ipv4Address::parse(target->trimmed())->toString();
    NetworkAnalyticsState next = state_;
    next.targetIP = address;
    next.isPinging = true;
    next.pings.clear();
    next.dataLostCount = 0;
    next.dataLostRate = 0;
    next.averagePing = 0;
    emitState(next);
    const int generation = *generation_;
    std::weak_ptr<int> weak = generation_;
    QPointer<NetworkAnalyticsCubit> self(this);
    Clock::instance().singleShot(std::chrono::milliseconds(200), this, [this, self, weak, generation, address] {
        if (!self || closed_ || weak.expired() || *weak.lock() != generation) return;
        env_.ping->start(address, [self, weak, generation](const PingEvent& event) {
            const auto g = weak.lock();
            if (!self || !g || *g != generation) return;
            self->onPingEvent(event);
        });
    });
}

void NetworkAnalyticsCubit::onPingEvent(const PingEvent& event) {
    if (closed_) return;
    NetworkAnalyticsState next = state_;
    if (event.reply) {
        const int sequence = event.reply->sequence.value_or(-999);
        if (sequence + 1 == next.pings.size()) return;  // the last reply again
        next.pings << (event.reply->timeMicros ? double(*event.reply->timeMicros) / 1000.0 : -1.0);
        double sum = 0;
        int count = 0;
        for (const double p : next.pings) {
            if (p == -1) continue;
            sum += p;
            ++count;
        }
        next.averagePing = count ? sum / count : 0;
    }
    if (event.lost) {
        ++next.dataLostCount;
        next.dataLostRate = next.dataLostCount / 60.0 * 100.0;
    }
    if (event.summary) {
        stopRun();
        const int sent = event.summary->transmitted.value_or(0);
        const int received = event.summary->received.value_or(0);
        next.dataLostRate = sent == 0 ? 0 : (1.0 - double(received) / sent) * 100.0;
        next.result = analyticsVerdict(next.averagePing, next.dataLostRate);
        next.isPinging = false;
    }
    emitState(next);
}

void NetworkAnalyticsCubit::close() {
    stopRun();
    closed_ = true;
}
