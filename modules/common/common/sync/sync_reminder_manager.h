#pragma once

#include <QList>
#include <QObject>

#include "common/sync/sync_service.h"

namespace QCoro {
template <typename T>
class Task;
}

// The kinds of data waiting for a manual sync, in the order they were first added. Survives
// restarts in the preference "syncReminder" (the kinds' ids as a JSON list); emptied only by a
// fully successful run of the sync dialog. Every change publishes a new list.
class SyncReminderManager : public QObject {
    Q_OBJECT
public:
    static SyncReminderManager& instance();

    const QList<SyncDataType>& pending() const { return pending_; }

    // Appends the kinds not yet pending and saves the preference.
    QCoro::Task<void> addAll(QList<SyncDataType> types);
    // Empties the list and removes the preference.
    QCoro::Task<void> clear();
    // The sync operation of each pending kind, in order; kinds without one are left out.
    QList<SyncOperation> syncFunction() const;

    // Reads the preference again (at first use, and in tests).
    void reload();

signals:
    void pendingChanged();

private:
    SyncReminderManager();
    QList<SyncDataType> pending_;
};
