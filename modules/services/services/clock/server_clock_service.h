#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/completer.h"
#include "common/json.h"

class ClockTimer;
class RestApiClient;
class SessionPreferences;

namespace QCoro {
template <typename T>
class Task;
}

// How the device's wall clock compares with the server's time.
enum class ClockState { unverified, invalid, stale, outOfSync, inSync };

struct ServerClockStatus {
    ClockState state = ClockState::unverified;
    friend bool operator==(const ServerClockStatus&, const ServerClockStatus&) = default;
};

// The server time taken once against the device's monotonic clock, kept across restarts as the
// preference "serverClockSnapshot".
struct ServerClockSnapshot {
    QString bootMarkerAtSync;
    qint64 serverEpochMsAtSync = 0;
    qint64 monotonicTimeMsAtSync = 0;

    Json toJson() const;
    // Tolerant: a missing or non-text marker is empty, missing or non-integer numbers 0; none for
    // empty or unreadable text.
    static std::optional<ServerClockSnapshot> fromJsonText(const QString& text);
    friend bool operator==(const ServerClockSnapshot&, const ServerClockSnapshot&) = default;
};

// Tells whether the device's wall clock agrees with the server's. One snapshot of the server
// time is taken (with retries after 30, 120, 300 and 900 s) and carried forward on the device's
// monotonic clock, so any later moment can be judged without asking the server again: a
// snapshot of another boot, or a monotonic clock gone back, is discarded; one older than 6 h of
// uptime is stale; a drift above 3 min is out of sync. The clock banner shows `outOfSync`.
// A process-wide single instance; the initializer installs its environment before first use.
class ServerClockService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kStaleAfterMs = 21'600'000;
    static constexpr qint64 kDriftLimitMs = 180'000;
    static constexpr const char* kSnapshotKey = "serverClockSnapshot";

    struct Environment {
        // The device-clock plug-in's readings; each none when it cannot answer.
        std::function<QCoro::Task<std::optional<QString>>()> deviceTimezone;
        std::function<QCoro::Task<std::optional<QString>>()> bootMarker;
        std::function<QCoro::Task<std::optional<qint64>>()> monotonicTimeMs;
        // The server's time now (epoch ms) for the given time zone; none or a throw on failure.
        std::function<QCoro::Task<std::optional<qint64>>(QString timezone)> serverEpochMs;
        // Where the snapshot is kept; in memory only when null.
        std::shared_ptr<SessionPreferences> preferences;
        bool enabled = true;
        std::vector<std::chrono::seconds> retryDelays{std::chrono::seconds(30),
                                                      std::chrono::seconds(120),
                                                      std::chrono::seconds(300),
                                                      std::chrono::seconds(900)};
    };

    explicit ServerClockService(Environment environment);
    ~ServerClockService() override;

    static ServerClockService& instance();
    // Replaces the process-wide instance (the initializer at start; tests).
    static void install(Environment environment);

    bool isEnabled() const { return env_.enabled; }
    // Syncs once; a failure schedules the next retry, a success clears the retries; then
    // refreshes the status.
    QCoro::Task<void> syncOnStartup();
    // Joins the running sync when there is one.
    QCoro::Task<std::optional<ServerClockSnapshot>> syncFromServer();
    QCoro::Task<ServerClockStatus> refreshStatus();
    QCoro::Task<ServerClockStatus> evaluate();
    QCoro::Task<void> clear();
    // Cancels a pending retry; the count of retries made stays.
    void pauseRetry();

    // The last published status; none before the first evaluation.
    std::optional<ServerClockStatus> status() const { return status_; }
    bool retryPending() const;
    int retryIndex() const { return retryIndex_; }
    std::optional<ServerClockSnapshot> snapshot() const { return snapshot_; }

signals:
    void statusChanged(ServerClockStatus status);

private:
    QCoro::Task<std::optional<ServerClockSnapshot>> performSyncFromServer();
    QCoro::Task<void> runSync(Completer<std::optional<ServerClockSnapshot>> done);
    void scheduleRetry();
    void clearRetryState();
    void loadSnapshot();
    void publish(ServerClockStatus status);
    void forgetSnapshot();

    Environment env_;
    std::optional<ServerClockSnapshot> snapshot_;
    bool loaded_ = false;
    std::optional<Completer<std::optional<ServerClockSnapshot>>> running_;
    std::unique_ptr<ClockTimer> retry_;
    int retryIndex_ = 0;
    std::optional<ServerClockStatus> status_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The server's time from GET "/get-timezone" (the systemV2 family) with the query "timezone":
// the answer's "dateTime" (ISO 8601) in epoch milliseconds; none when it has no readable time.
QCoro::Task<std::optional<qint64>> serverClockFetchEpochMs(RestApiClient& client, QString timezone);
