#pragma once

#include <QList>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "common/json.h"

// A record the strict reader refused (a wrong type of a key).
class TableLockStateFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The device-local lock of one table against online ordering: no record means locked, an
// unlocked record carries the end of its unlock window. Kept together under the preference
// "table_lock_states" as {"<tableId>": record, ...}.
struct TableLockState {
    std::int64_t tableId = 0;
    bool isLocked = true;
    std::optional<std::int64_t> unlockExpiryTimestamp;  // epoch milliseconds, device clock

    // "tableId" an integer, "isLocked" a boolean, "unlockExpiryTimestamp" an integer, null or
    // missing; throws TableLockStateFormatError otherwise.
    static TableLockState fromJson(const Json& map);
    // Always the three keys, the expiry as null when absent.
    Json toJson() const;

    bool isUnlockedAndValid(std::int64_t nowMs) const;
    // Whole seconds left, rounded up; 0 once expired; none for a locked record or no expiry.
    std::optional<std::int64_t> remainingSeconds(std::int64_t nowMs) const;

    friend bool operator==(const TableLockState&, const TableLockState&) = default;
};

// The stored map of every table's record. Each entry is read on its own: an entry whose key is
// no decimal table id or whose record is refused is left out (and counted), so one bad entry
// never hides the other tables' locks, and writing the map back keeps every good record.
struct TableLockStates {
    QList<TableLockState> states;
    int skipped = 0;

    static TableLockStates fromJson(const Json& map);
    Json toJson() const;
};
