#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace store {
template <class E>
struct EntityDef;
}

// One pending upload of a locally saved order (store entity 51): the order's `localId` and when
// the upload falls due, in milliseconds since the epoch. `onSuccess` lives in memory only, so a
// schedule read back after a restart has none.
struct OrderSyncSchedule {
    std::optional<std::int64_t> id;
    QString localId;
    std::int64_t scheduleTime = 0;
    std::function<void()> onSuccess;

    static const store::EntityDef<OrderSyncSchedule>& storeEntity();
};
