#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"

class ClockTimer;

namespace QCoro {
template <typename T>
class Task;
}

// The till's end of its push channel: the shop's server keeps the device's push messages and
// the till fetches them over its authenticated connection (TLS to the configured server, the
// signed-in bearer token, and a push token the server issued to that sign-in). Nothing else can
// hand the till a push message, so a sign-out order or a data request always comes from the
// shop's own server.
class PushChannelClient : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kPollInterval{2};

    struct Environment {
        // POST "/api/device-push/token": a new push token for this sign-in.
        std::function<QCoro::Task<QString>()> requestToken;
        // GET "/api/device-push/pending": the messages after `after`, as
        // [{"seq": n, "data": {...}}, ...], oldest first.
        std::function<QCoro::Task<Json>(QString token, std::int64_t after)> fetchPending;
        // Hands one message on (PushNotificationService::handleRemoteMessage).
        std::function<QCoro::Task<void>(Json data)> deliver;
    };

    explicit PushChannelClient(Environment env, QObject* parent = nullptr);
    ~PushChannelClient() override;

    // The push token; a cached one with allowCache, else a new one. None on failure.
    QCoro::Task<std::optional<QString>> getToken(bool allowCache = false);
    void start();
    void stop();
    bool isStarted() const;
    // One fetch now (the timer's tick).
    QCoro::Task<void> poll();
    std::int64_t lastSeq() const { return lastSeq_; }

private:
    Environment env_;
    std::unique_ptr<ClockTimer> timer_;
    std::optional<QString> token_;
    std::int64_t lastSeq_ = 0;
    bool polling_ = false;
};
