#include "data/entities/table/table_lock_state.h"

#include <QString>
#include <string>

namespace {

const Json& tableLockValue(const Json& map, const char* key) {
    static const Json kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

std::optional<std::int64_t> tableLockDecimalKey(const std::string& key) {
    bool ok = false;
    const qlonglong id = QString::fromStdString(key).toLongLong(&ok);
    if (!ok || key.empty() || key.find_first_not_of("-0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return id;
}

}  // namespace

TableLockState TableLockState::fromJson(const Json& map) {
    if (!map.is_object()) throw TableLockStateFormatError("table lock state is no object");
    const Json& table = tableLockValue(map, "tableId");
    const Json& locked = tableLockValue(map, "isLocked");
    const Json& expiry = tableLockValue(map, "unlockExpiryTimestamp");
    if (!table.is_number_integer()) throw TableLockStateFormatError("tableId is no integer");
    if (!locked.is_boolean()) throw TableLockStateFormatError("isLocked is no boolean");
    if (!expiry.is_null() && !expiry.is_number_integer()) {
        throw TableLockStateFormatError("unlockExpiryTimestamp is no integer");
    }
    TableLockState state;
    state.tableId = table.get<std::int64_t>();
    state.isLocked = locked.get<bool>();
    if (!expiry.is_null()) state.unlockExpiryTimestamp = expiry.get<std::int64_t>();
    return state;
}

Json TableLockState::toJson() const {
    Json out = Json::object();
    out["tableId"] = tableId;
    out["isLocked"] = isLocked;
    out["unlockExpiryTimestamp"] = unlockExpiryTimestamp ? Json(*unlockExpiryTimestamp) : Json();
    return out;
}

bool TableLockState::isUnlockedAndValid(std::int64_t nowMs) const {
    if (isLocked) return false;
    if (!unlockExpiryTimestamp) return true;
    return nowMs < *unlockExpiryTimestamp;
}

std::optional<std::int64_t> TableLockState::remainingSeconds(std::int64_t nowMs) const {
    if (isLocked || !unlockExpiryTimestamp) return std::nullopt;
    const std::int64_t left = *unlockExpiryTimestamp - nowMs;
    if (left <= 0) return 0;
    return left / 1000 + (left % 1000 != 0 ? 1 : 0);
}

TableLockStates TableLockStates::fromJson(const Json& map) {
    TableLockStates out;
    if (!map.is_object()) return out;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const std::optional<std::int64_t> table = tableLockDecimalKey(it.key());
        if (!table) {
            ++out.skipped;
            continue;
        }
        try {
            TableLockState state = TableLockState::fromJson(it.value());
            // The key names the table; a record that disagrees still belongs to its key.
            state.tableId = *table;
            out.states.push_back(state);
        } catch (const TableLockStateFormatError&) {
            ++out.skipped;
        }
    }
    return out;
}

Json TableLockStates::toJson() const {
    Json out = Json::object();
    for (const TableLockState& state : states) {
        out[std::to_string(state.tableId)] = state.toJson();
    }
    return out;
}
