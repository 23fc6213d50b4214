#include "socket_manager/answer_cache.h"

void AnswerCache::prune(std::int64_t nowMs) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Requests still in flight stay whatever their age: their answer is owed.
        if (it->second.answer && it->second.expiresAtMs <= nowMs) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // A flood of distinct ids cannot grow memory without bound: the oldest answers go first.
    while (entries_.size() > kMaxEntries) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.answer && (oldest == entries_.end() || it->second.expiresAtMs < oldest->second.expiresAtMs))
                oldest = it;
        }
        if (oldest == entries_.end()) break;
        entries_.erase(oldest);
    }
}

AnswerCache::Admission AnswerCache::admit(const QString& deviceCode, const QString& requestId,
                                          std::shared_ptr<LinkConnection> connection,
                                          std::int64_t nowMs, std::optional<Message>* cached) {
    prune(nowMs);
    auto key = std::make_pair(deviceCode, requestId);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_[key] = Entry{std::nullopt, std::move(connection), 0};
        return Admission::fresh;
    }
    it->second.connection = std::move(connection);
    if (it->second.answer) {
        if (cached) *cached = it->second.answer;
        return Admission::answered;
    }
    return Admission::inFlight;
}

std::shared_ptr<LinkConnection> AnswerCache::answered(const QString& deviceCode, const QString& requestId,
                                                      const Message& answer, std::int64_t nowMs) {
    auto& entry = entries_[std::make_pair(deviceCode, requestId)];
    entry.answer = answer;
    entry.expiresAtMs = nowMs + kLifetimeMs;
    return entry.connection;
}
