#pragma once

#include <QList>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <memory>

#include "data/entities/table/table_lock_state.h"

class ClockTimer;
class SessionPreferences;

// Which tables the staff have opened for online (QR) ordering, each for 20 minutes. A table
// without a record is locked; unlocking writes a record with its expiry, locking again (or
// paying the table's order) removes it, and a sweep every 30 s removes expired ones. The map
// lives in the preference "table_lock_states" and survives restarts; every save is published
// on statesChanged. Expiry is judged on the wall clock because the record is read again after
// a restart, when no monotonic reading of the unlock survives.
class TableLockService : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kUnlockFor{1200};
    static constexpr std::chrono::seconds kSweepEvery{30};
    static constexpr const char* kStatesKey = "table_lock_states";

    // Starts the sweep at once.
    explicit TableLockService(std::shared_ptr<SessionPreferences> preferences);
    ~TableLockService() override;

    // The stored records (good ones only; an unreadable record is left out and the next save
    // drops it).
    QList<TableLockState> getAllStates() const;
    void setUnlocked(std::int64_t tableId);
    void setLocked(std::int64_t tableId);
    bool isUnlocked(std::int64_t tableId) const;

signals:
    void statesChanged(const QList<TableLockState>& states);

private:
    void cleanupExpiredUnlocks();
    void saveAllStates(const QList<TableLockState>& states);

    std::shared_ptr<SessionPreferences> preferences_;
    std::unique_ptr<ClockTimer> sweep_;
};
