#include "services/clock/server_clock_service.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <cstdlib>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/session/session_preferences.h"
#include "common/utils/parse_utils.h"
#include "network/rest_api_client.h"

namespace {

std::unique_ptr<ServerClockService>& serverClockSingleton() {
    static std::unique_ptr<ServerClockService> service;
    return service;
}

}  // namespace

Json ServerClockSnapshot::toJson() const {
    return Json{{"bootMarkerAtSync", bootMarkerAtSync.toStdString()},
                {"serverEpochMsAtSync", serverEpochMsAtSync},
                {"monotonicTimeMsAtSync", monotonicTimeMsAtSync}};
}

std::optional<ServerClockSnapshot> ServerClockSnapshot::fromJsonText(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    const Json parsed = Json::parse(text.toStdString(), nullptr, false);
    if (!parsed.is_object() || parsed.empty()) return std::nullopt;
    const auto integer = [&](const char* key) -> qint64 {
        const auto it = parsed.find(key);
        return it != parsed.end() && it->is_number_integer() ? it->get<qint64>() : 0;
    };
    ServerClockSnapshot snapshot;
    const auto marker = parsed.find("bootMarkerAtSync");
    if (marker != parsed.end() && marker->is_string()) {
        snapshot.bootMarkerAtSync = QString::fromStdString(marker->get<std::string>());
    }
    snapshot.serverEpochMsAtSync = integer("serverEpochMsAtSync");
    snapshot.monotonicTimeMsAtSync = integer("monotonicTimeMsAtSync");
    return snapshot;
}

ServerClockService::ServerClockService(Environment environment) : env_(std::move(environment)) {}

ServerClockService::~ServerClockService() {
    *alive_ = false;
}

ServerClockService& ServerClockService::instance() {
    auto& service = serverClockSingleton();
    if (!service) service = std::make_unique<ServerClockService>(Environment{});
    return *service;
}

void ServerClockService::install(Environment environment) {
    serverClockSingleton() = std::make_unique<ServerClockService>(std::move(environment));
}

bool ServerClockService::retryPending() const {
    return retry_ && retry_->isActive();
}

void ServerClockService::loadSnapshot() {
    if (loaded_) return;
    loaded_ = true;
    if (!env_.preferences) return;
    snapshot_ = ServerClockSnapshot::fromJsonText(
        env_.preferences->getString(QString::fromLatin1(kSnapshotKey)).value_or(QString()));
}

void ServerClockService::publish(ServerClockStatus status) {
    status_ = status;
    emit statusChanged(status);
}

QCoro::Task<void> ServerClockService::syncOnStartup() {
    if (!isEnabled()) co_return;
    const std::shared_ptr<bool> alive = alive_;
    const std::optional<ServerClockSnapshot> taken = co_await syncFromServer();
    if (!*alive) co_return;
    if (taken) {
        clearRetryState();
    } else {
        scheduleRetry();
    }
    co_await refreshStatus();
}

QCoro::Task<std::optional<ServerClockSnapshot>> ServerClockService::syncFromServer() {
    if (running_) {
        const Completer<std::optional<ServerClockSnapshot>> joined = *running_;
        co_return co_await joined.future();
    }
    const Completer<std::optional<ServerClockSnapshot>> done;
    running_ = done;
    runGuarded(runSync(done), "ServerClockService.sync");
    co_return co_await done.future();
}

QCoro::Task<void> ServerClockService::runSync(Completer<std::optional<ServerClockSnapshot>> done) {
    const std::shared_ptr<bool> alive = alive_;
    std::optional<ServerClockSnapshot> taken;
    try {
        taken = co_await performSyncFromServer();
    } catch (...) {
        // A failed request is no snapshot; the caller retries later.
    }
    if (!*alive) co_return;
    running_.reset();
    done.tryComplete(taken);
}

QCoro::Task<std::optional<ServerClockSnapshot>> ServerClockService::performSyncFromServer() {
    if (!isEnabled() || !env_.deviceTimezone || !env_.monotonicTimeMs || !env_.serverEpochMs) {
        co_return std::nullopt;
    }
    const std::shared_ptr<bool> alive = alive_;
    const std::optional<QString> timezone = co_await env_.deviceTimezone();
    if (!timezone || timezone->trimmed().isEmpty()) co_return std::nullopt;
    const std::optional<QString> marker =
        env_.bootMarker ? co_await env_.bootMarker() : std::optional<QString>();
    const qint64 t0 = Clock::instance().nowMs();
    const std::optional<qint64> m0 = co_await env_.monotonicTimeMs();
    if (!m0) co_return std::nullopt;
    const std::optional<qint64> server = co_await env_.serverEpochMs(*timezone);
    if (!server) co_return std::nullopt;
    const qint64 t1 = Clock::instance().nowMs();
    const std::optional<qint64> m1 = co_await env_.monotonicTimeMs();
    if (!m1 || !*alive) co_return std::nullopt;
    loadSnapshot();
    ServerClockSnapshot snapshot;
    snapshot.bootMarkerAtSync = marker.value_or(QString());
    // Half the request's time: the server read its clock somewhere in the middle.
    snapshot.serverEpochMsAtSync = *server + (t1 - t0) / 2;
    snapshot.monotonicTimeMsAtSync = *m1;
    snapshot_ = snapshot;
    if (env_.preferences) {
        co_await env_.preferences->setString(
            QString::fromLatin1(kSnapshotKey), QString::fromStdString(snapshot.toJson().dump()));
    }
    co_return snapshot;
}

QCoro::Task<ServerClockStatus> ServerClockService::refreshStatus() {
    const std::shared_ptr<bool> alive = alive_;
    const ServerClockStatus status = co_await evaluate();
    if (*alive) publish(status);
    co_return status;
}

QCoro::Task<ServerClockStatus> ServerClockService::evaluate() {
    loadSnapshot();
    if (!isEnabled() || !snapshot_ || !env_.monotonicTimeMs) co_return ServerClockStatus{};
    const std::shared_ptr<bool> alive = alive_;
    const std::optional<qint64> now = co_await env_.monotonicTimeMs();
    if (!now || !*alive || !snapshot_) co_return ServerClockStatus{};
    const std::optional<QString> marker =
        env_.bootMarker ? co_await env_.bootMarker() : std::optional<QString>();
    if (!*alive || !snapshot_) co_return ServerClockStatus{};
    const ServerClockSnapshot taken = *snapshot_;
    const bool sameBoot = taken.bootMarkerAtSync.isEmpty() || !marker || marker->isEmpty() ||
                          *marker == taken.bootMarkerAtSync;
    if (sameBoot && *now >= taken.monotonicTimeMsAtSync) {
        const qint64 elapsed = *now - taken.monotonicTimeMsAtSync;
        if (elapsed > kStaleAfterMs) co_return ServerClockStatus{ClockState::stale};
        const qint64 drift =
            Clock::instance().nowMs() - (taken.serverEpochMsAtSync + elapsed);
        co_return ServerClockStatus{std::abs(drift) > kDriftLimitMs ? ClockState::outOfSync
                                                                     : ClockState::inSync};
    }
    // Another boot, or a monotonic clock below the snapshot's: the snapshot says nothing now.
    co_await clear();
    co_return ServerClockStatus{ClockState::invalid};
}

QCoro::Task<void> ServerClockService::clear() {
    loaded_ = true;
    snapshot_.reset();
    if (env_.preferences) co_await env_.preferences->remove(QString::fromLatin1(kSnapshotKey));
    publish(ServerClockStatus{});
}

void ServerClockService::pauseRetry() {
    retry_.reset();
}

void ServerClockService::clearRetryState() {
    retryIndex_ = 0;
    retry_.reset();
}

void ServerClockService::scheduleRetry() {
    if (retryPending() || retryIndex_ >= int(env_.retryDelays.size())) return;
    retry_ = Clock::instance().createTimer(this);
    retry_->setSingleShot(true);
    connect(retry_.get(), &ClockTimer::timeout, this, [this] {
        runGuarded(
            [](ServerClockService* self, std::shared_ptr<bool> alive) -> QCoro::Task<void> {
                self->retry_.reset();
                const std::optional<ServerClockSnapshot> taken = co_await self->syncFromServer();
                if (!*alive) co_return;
                if (taken) {
                    self->clearRetryState();
                } else {
                    self->scheduleRetry();
                }
                co_await self->refreshStatus();
            }(this, alive_),
            "ServerClockService.retry");
    });
    retry_->start(std::chrono::milliseconds(env_.retryDelays[std::size_t(retryIndex_)]));
    ++retryIndex_;
}

QCoro::Task<std::optional<qint64>> serverClockFetchEpochMs(RestApiClient& client, QString timezone) {
    InvokeArgs args;
    args.apiType = ApiType::systemV2;
    args.queryParameters = Json{{"timezone", timezone.toStdString()}};
    const ApiResponse answer =
        co_await client.invoke(QStringLiteral("/get-timezone"), RequestType::get, args);
    Json data = answer.data;
    if (data.is_string()) data = Json::parse(data.get<std::string>(), nullptr, false);
    if (!data.is_object()) co_return std::nullopt;
    const auto raw = data.find("dateTime");
    if (raw == data.end() || !raw->is_string()) co_return std::nullopt;
    const QDateTime at =
        QDateTime::fromString(QString::fromStdString(raw->get<std::string>()), Qt::ISODateWithMs);
    if (!at.isValid()) co_return std::nullopt;
    co_return at.toMSecsSinceEpoch();
}
