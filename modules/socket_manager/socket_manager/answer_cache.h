#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "socket_manager/link_connection.h"
#include "socket_manager/message.h"

// The answers of the last few minutes by (device code, request id). A handheld that times out
// after 10 s may send the same request again; that copy gets the first one's answer instead of
// a second split, a second code or a second order. A copy that arrives while the first is still
// being handled is not queued: the first answer goes to the newest connection.
class AnswerCache {
public:
    static constexpr std::int64_t kLifetimeMs = 5 * 60 * 1000;
    static constexpr std::size_t kMaxEntries = 4096;

    enum class Admission { fresh, inFlight, answered };

    // Records a request that arrives; for `answered` the cached answer is in `cached`.
    Admission admit(const QString& deviceCode, const QString& requestId,
                    std::shared_ptr<LinkConnection> connection, std::int64_t nowMs,
                    std::optional<Message>* cached = nullptr);
    // Stores the answer and returns the connection it is to go to (the newest copy's).
    std::shared_ptr<LinkConnection> answered(const QString& deviceCode, const QString& requestId,
                                             const Message& answer, std::int64_t nowMs);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::optional<Message> answer;
        std::shared_ptr<LinkConnection> connection;
        std::int64_t expiresAtMs = 0;
    };
    void prune(std::int64_t nowMs);
    std::map<std::pair<QString, QString>, Entry> entries_;
};
