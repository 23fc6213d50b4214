#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace store {
template <class E>
struct EntityDef;
}

// One push message waiting in the push-message queue (store entity 28), keyed by `key`, the
// moment it was queued in milliseconds since the epoch (a put with a stored key replaces that
// record, so the queue takes its keys from nextKey).
struct PushNotification {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> key;
    std::optional<QString> data;
    std::optional<std::int64_t> pushType;
    std::int64_t error = 0;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> receiveInForeground;
    bool playSound = false;

    bool isReceivedInForeground() const { return receiveInForeground.value_or(0) == 1; }

    // The key for a message queued at `nowMs` when `lastKey` is the largest key stored: two
    // messages queued within one millisecond would otherwise share a key, and the second put
    // would silently replace the first.
    static std::int64_t nextKey(std::int64_t nowMs, std::optional<std::int64_t> lastKey) {
        return lastKey && *lastKey >= nowMs ? *lastKey + 1 : nowMs;
    }

    friend bool operator==(const PushNotification&, const PushNotification&) = default;
    static const store::EntityDef<PushNotification>& storeEntity();
};
