#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <memory>

#include "common/clock.h"
#include "common/session/session_preferences.h"
#include "services/clock/server_clock_service.h"
#include "../services_preferences_fake.h"
#include "sync_wait.h"

namespace {

// The device-clock plug-in and the server as the service sees them: the monotonic clock is the
// ManualClock's since a boot 10 minutes before the test, the server's time is the wall clock
// plus `serverAhead` unless the server is down.
class ServerClockTest : public ::testing::Test {
protected:
    ServerClockService::Environment environment() {
        ServerClockService::Environment env;
        env.deviceTimezone = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("GMT+07:00");
        };
        env.bootMarker = [this]() -> QCoro::Task<std::optional<QString>> { co_return marker; };
        env.monotonicTimeMs = [this]() -> QCoro::Task<std::optional<qint64>> {
            co_return clock_.monotonicMs() - bootAt + 600'000;
        };
        env.serverEpochMs = [this](QString) -> QCoro::Task<std::optional<qint64>> {
            ++serverAsked;
            if (serverDown) throw std::runtime_error("no route to host");
            co_return clock_.nowMs() + serverAhead;
        };
        env.preferences = preferences;
        return env;
    }

    std::unique_ptr<ServerClockService> started() {
        auto service = std::make_unique<ServerClockService>(environment());
        syncWait(service->syncOnStartup());
        return service;
    }

    ManualClock clock_{QDateTime(QDate(2024, 6, 1), QTime(8, 0))};
    ScopedClockOverride override_{clock_};
    qint64 bootAt = clock_.monotonicMs();
    std::optional<QString> marker = QStringLiteral("boot-1");
    qint64 serverAhead = 0;
    bool serverDown = false;
    int serverAsked = 0;
    std::shared_ptr<ServicesMemoryPreferences> preferences = std::make_shared<ServicesMemoryPreferences>();
};

using namespace std::chrono_literals;

TEST_F(ServerClockTest, TheStateFollowsUptimeAndDriftAtTheEdges) {
    struct Case {
        const char* name;
        std::chrono::milliseconds uptime;     // monotonic and wall time both move
        std::chrono::milliseconds wallShift;  // then the wall clock alone
        ClockState expected;
    };
    const Case cases[] = {
        {"5 h 59 min later, no drift", 5h + 59min, 0ms, ClockState::inSync},
        {"6 h and 1 ms later", 6h + 1ms, 0ms, ClockState::stale},
        {"exactly 6 h later", 6h, 0ms, ClockState::inSync},
        {"3 min 0.001 s ahead", 1min, 3min + 1ms, ClockState::outOfSync},
        {"exactly 3 min ahead", 1min, 3min, ClockState::inSync},
        {"4 min behind", 1min, -4min, ClockState::outOfSync},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto service = started();
        ASSERT_TRUE(service->snapshot());
        clock_.advance(c.uptime);
        clock_.setNow(clock_.now().addMSecs(c.wallShift.count()));
        EXPECT_EQ(syncWait(service->refreshStatus()).state, c.expected);
        EXPECT_EQ(service->status()->state, c.expected);
        clock_.setNow(clock_.now().addMSecs(-c.wallShift.count()));
    }
}

TEST_F(ServerClockTest, AfterARebootTheSnapshotIsDiscardedInvalidThenUnverified) {
    auto service = started();
    ASSERT_TRUE(preferences->getString(ServerClockService::kSnapshotKey));
    std::vector<ClockState> published;
    QObject::connect(service.get(), &ServerClockService::statusChanged,
                     [&](ServerClockStatus s) { published.push_back(s.state); });
    marker = QStringLiteral("boot-2");
    EXPECT_EQ(syncWait(service->refreshStatus()).state, ClockState::invalid);
    EXPECT_EQ(published, (std::vector<ClockState>{ClockState::unverified, ClockState::invalid}));
    EXPECT_FALSE(preferences->getString(ServerClockService::kSnapshotKey));
    EXPECT_EQ(syncWait(service->evaluate()).state, ClockState::unverified);

    // A restart of the program on the same boot keeps a snapshot.
    auto again = started();
    ServerClockService restarted(environment());
    EXPECT_EQ(syncWait(restarted.evaluate()).state, ClockState::inSync);
}

TEST_F(ServerClockTest, ASnapshotWithoutBootMarkerIsJudgedByTheMonotonicClockAlone) {
    marker = std::nullopt;
    auto service = started();
    EXPECT_TRUE(service->snapshot()->bootMarkerAtSync.isEmpty());
    marker = QStringLiteral("boot-7");
    EXPECT_EQ(syncWait(service->evaluate()).state, ClockState::inSync);
    bootAt += 60'000;  // the monotonic clock now reads below the snapshot's: a reboot
    EXPECT_EQ(syncWait(service->evaluate()).state, ClockState::invalid);
}

TEST_F(ServerClockTest, AnUnreachableServerIsRetriedAfter30And120And300And900SecondsAndNoMore) {
    serverDown = true;
    auto service = started();
    EXPECT_EQ(service->status()->state, ClockState::unverified);
    std::vector<std::int64_t> askedAt;
    int seen = serverAsked;
    const qint64 start = clock_.monotonicMs();
    for (int second = 0; second < 3000; ++second) {
        clock_.advance(1s);
        if (serverAsked != seen) {
            seen = serverAsked;
            askedAt.push_back((clock_.monotonicMs() - start) / 1000);
        }
    }
    EXPECT_EQ(askedAt, (std::vector<std::int64_t>{30, 150, 450, 1350}));
    EXPECT_FALSE(service->retryPending());

    serverDown = false;  // the next start-up still tries once, and success clears the count
    syncWait(service->syncOnStartup());
    EXPECT_EQ(service->status()->state, ClockState::inSync);
    EXPECT_EQ(service->retryIndex(), 0);
}

TEST_F(ServerClockTest, TwoCallersAtOnceShareOneRequest) {
    Completer<void> gate;
    auto env = environment();
    env.serverEpochMs = [&](QString) -> QCoro::Task<std::optional<qint64>> {
        ++serverAsked;
        co_await gate.future();
        co_return clock_.nowMs();
    };
    ServerClockService service(std::move(env));
    auto first = service.syncFromServer();
    auto second = service.syncFromServer();
    gate.complete();
    const auto a = syncWait(std::move(first));
    const auto b = syncWait(std::move(second));
    EXPECT_EQ(serverAsked, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
}

}  // namespace
