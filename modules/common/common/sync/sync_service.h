#pragma once

#include <functional>
#include <memory>

#include "common/sync/sync_data_type.h"

namespace QCoro {
template <typename T>
class Task;
}

// A sync operation: re-downloads one kind of master data; throws on failure.
using SyncOperation = std::function<QCoro::Task<void>()>;

// The shop-data service's sync operations (registered in the ServiceLocator by the data layer).
class SyncService {
public:
    virtual ~SyncService() = default;
    // The operation that re-downloads the kind's data; empty for a kind without one.
    virtual SyncOperation handleSyncNotification(SyncDataType type) = 0;

    static std::shared_ptr<SyncService> current();
};
