#pragma once

#include <QString>

#include <optional>

class QObject;

namespace QCoro {
template <typename T>
class Task;
}

// The handling of "sync reminder" pushes: forced kinds are synced at once in the background, the
// others join SyncReminderManager's pending list and the reminder opens.
class SyncReminderUtils {
public:
    // `data` is the push's "data" text: {"shop_id": …, "data_push": [{"type": id, "force": b}]}.
    // Never throws; errors are logged.
    static QCoro::Task<void> handleNotification(std::optional<QString> data);
    // The reminder, then (when the user chooses to sync) the sync dialog.
    static QCoro::Task<void> showReminderDialog(QObject* context);
    // The sync dialog over the pending kinds' operations; nothing when none has an operation.
    static void showSyncDialog(QObject* context);
};
