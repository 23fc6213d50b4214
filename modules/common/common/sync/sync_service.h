#pragma once

#include <QList>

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
    // The operations for a set of kinds, one per download: kinds that share a download (the
    // shop's settings record, say) give it once. Kinds without an operation give none.
    virtual QList<SyncOperation> handleSyncNotifications(const QList<SyncDataType>& types) {
        QList<SyncOperation> operations;
        for (const SyncDataType type : types) {
            if (SyncOperation operation = handleSyncNotification(type)) {
                operations.push_back(std::move(operation));
            }
        }
        return operations;
    }

    static std::shared_ptr<SyncService> current();
};
