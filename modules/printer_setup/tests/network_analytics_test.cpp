#include "printer_setup/network_analytics_cubit.h"

#include "common/clock.h"

#include <gtest/gtest.h>

namespace {

class RecordingPing : public PingFacility {
public:
    void start(const QString& address, OnEvent onEvent) override {
        started << address;
        handler = std::move(onEvent);
    }
    void stop() override { ++stops; }
    QStringList started;
    OnEvent handler;
    int stops = 0;
};

struct AnalyticsRig {
    explicit AnalyticsRig(std::optional<QString> target, std::optional<QString> gateway = std::nullopt)
        : override(clock) {
        NetworkAnalyticsCubit::Environment env;
        env.ping = ping;
        env.defaultGateway = [gateway] { return gateway; };
        env.showToastError = [this](const QString& m) { toasts << m; };
        cubit = std::make_unique<NetworkAnalyticsCubit>(std::move(target), env);
    }
    static PingEvent reply(std::optional<int> seq, std::optional<std::int64_t> micros) {
        PingEvent e;
        e.reply = PingEvent::Reply{seq, micros};
        return e;
    }
    static PingEvent lost() {
        PingEvent e;
        e.lost = true;
        return e;
    }
    static PingEvent summary(int sent, int received) {
        PingEvent e;
        e.summary = PingEvent::Summary{sent, received};
        return e;
    }
    ManualClock clock;
    ScopedClockOverride override;
    std::shared_ptr<RecordingPing> ping = std::make_shared<RecordingPing>();
    QStringList toasts;
    std::unique_ptr<NetworkAnalyticsCubit> cubit;
};

TEST(NetworkAnalyticsTest, ARunCollectsRepliesAndLossesAndEndsWithAVerdict) {
    AnalyticsRig rig(std::nullopt, QString("192.168.1.1"));
    rig.cubit->startPing();
    EXPECT_TRUE(rig.cubit->state().isPinging);
    EXPECT_EQ(rig.cubit->state().targetIP, QString("192.168.1.1"));
    EXPECT_TRUE(rig.ping->started.isEmpty());  // the run starts 200 ms later
    rig.clock.advance(std::chrono::milliseconds(200));
    ASSERT_EQ(rig.ping->started, QStringList({"192.168.1.1"}));

    rig.ping->handler(AnalyticsRig::reply(0, 20000));
    rig.ping->handler(AnalyticsRig::reply(1, 30000));
    rig.ping->handler(AnalyticsRig::reply(1, 31000));  // repeats the last one
    rig.ping->handler(AnalyticsRig::reply(2, std::nullopt));
    EXPECT_EQ(rig.cubit->state().pings, QList<double>({20, 30, -1}));
    EXPECT_DOUBLE_EQ(rig.cubit->state().averagePing, 25.0);
    for (int i = 0; i < 3; ++i) rig.ping->handler(AnalyticsRig::lost());
    EXPECT_DOUBLE_EQ(rig.cubit->state().dataLostRate, 5.0);
    rig.ping->handler(AnalyticsRig::summary(60, 57));
    EXPECT_NEAR(rig.cubit->state().dataLostRate, 5.0, 1e-9);
    EXPECT_EQ(rig.cubit->state().result, AnalyticsResult::poor);  // 5 is not below 5
    EXPECT_FALSE(rig.cubit->state().isPinging);
}

TEST(NetworkAnalyticsTest, TargetsThatCannotBeTestedLeaveThePageIdle) {
    struct Case {
        std::optional<QString> target;
        std::optional<QString> gateway;
        const char* toast;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "IP không được để trống"},
        {QString("  "), std::nullopt, "IP không được để trống"},
        {QString("192.168.1.300"), std::nullopt, "IP không hợp lệ"},
        {QString("abc"), std::nullopt, "IP không hợp lệ"},
        {QString("192.168.01.5"), std::nullopt, "IP không hợp lệ"},
        {QString("8.8.8.8"), std::nullopt, "IP không hợp lệ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        AnalyticsRig rig(c.target, c.gateway);
        rig.cubit->startPing();
        rig.clock.advance(std::chrono::seconds(1));
        EXPECT_EQ(rig.toasts, QStringList({QString::fromUtf8(c.toast)}));
        EXPECT_FALSE(rig.cubit->state().isPinging);
        EXPECT_TRUE(rig.ping->started.isEmpty());
    }
}

TEST(NetworkAnalyticsTest, ClosingDuringTheStartPauseStartsNothingAndDropsLateEvents) {
    AnalyticsRig rig(QString("10.0.0.5"));
    rig.cubit->startPing();
    rig.cubit->close();
    rig.clock.advance(std::chrono::seconds(1));
    EXPECT_TRUE(rig.ping->started.isEmpty());
    EXPECT_GE(rig.ping->stops, 1);
}

TEST(NetworkAnalyticsTest, VerdictsAndChartAxes) {
    EXPECT_EQ(analyticsVerdict(59.9, 0), AnalyticsResult::excellent);
    EXPECT_EQ(analyticsVerdict(60.0, 0), AnalyticsResult::fair);
    EXPECT_EQ(analyticsVerdict(100.0, 0), AnalyticsResult::poor);
    struct Case {
        QList<double> pings;
        double interval;
        double top;
    };
    const Case cases[] = {
        {{3}, 2, 5},       {{10}, 2, 12},     {{12}, 4, 16},        {{23.4}, 6, 29.4}, {{60}, 15, 75},
        {{137.5, -1}, 30, 167.5}, {{}, 2, 12}, {{-1, -1}, 2, 12},
        {{0, 0}, 2, 2},  // all at 0 ms: a grid interval of 0 would never end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        const NetworkChartAxis axis = NetworkChartAxis::of(c.pings);
        EXPECT_DOUBLE_EQ(axis.interval, c.interval);
        EXPECT_DOUBLE_EQ(axis.top, c.top);
    }
}

TEST(NetworkAnalyticsTest, ThePingProgramsLinesBecomeEvents) {
    const auto reply = SystemPingFacility::parseLine("64 bytes from 10.0.0.5: icmp_seq=3 ttl=64 time=23.4 ms");
    ASSERT_TRUE(reply && reply->reply);
    EXPECT_EQ(reply->reply->sequence, 2);
    EXPECT_EQ(reply->reply->timeMicros, 23400);
    const auto lost = SystemPingFacility::parseLine("no answer yet for icmp_seq=4");
    ASSERT_TRUE(lost);
    EXPECT_TRUE(lost->lost);
    const auto summary =
        SystemPingFacility::parseLine("60 packets transmitted, 57 received, 5% packet loss, time 29512ms");
    ASSERT_TRUE(summary && summary->summary);
    EXPECT_EQ(summary->summary->transmitted, 60);
    EXPECT_EQ(summary->summary->received, 57);
    EXPECT_FALSE(SystemPingFacility::parseLine("PING 10.0.0.5 (10.0.0.5) 56(84) bytes of data."));
}

}  // namespace
