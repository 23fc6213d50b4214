#pragma once

#include <QList>

#include <functional>

#include "common/sync/sync_service.h"

class QObject;

// The sync reminder's dialogs, drawn by the composite controls and registered in the
// ServiceLocator under this type.
class SyncReminderUi {
public:
    virtual ~SyncReminderUi() = default;
    // The reminder listing SyncReminderManager's pending kinds (kept up to date); true when the
    // user chose to sync now, false for "remind later".
    virtual QCoro::Task<bool> showSyncReminderDialog(QObject* context) = 0;
    // The shared sync dialog: runs the operations; when all succeeded it closes, calls onSuccess
    // and then SyncReminderManager::clear(); after a failure it shows the failure and the pending
    // kinds stay.
    virtual void openSyncDialog(QObject* context, QList<SyncOperation> operations,
                                std::function<void()> onSuccess) = 0;
};
