#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// A work shift the shop defines (a name, start and end time of day, the week days it applies
// on): store entity 35, keyed by the server's `shiftId` (replace on conflict). Opening a
// cash-register shift sends the chosen row's `shiftId`.
struct ShiftWorkingHours {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shiftId;
    std::optional<std::int64_t> shopId;
    std::optional<QString> shiftName;
    std::optional<QString> startTime;  // "HH:mm:ss"
    std::optional<QString> endTime;    // "HH:mm:ss"
    std::optional<std::int64_t> type;
    std::optional<QString> description;
    QList<qint64> dateOfWeek;  // 0 Sunday ... 6 Saturday; always written, empty when none
    std::optional<std::int64_t> createdStaffId;

    // "date_of_week" as a list, the JSON text of one, comma-separated text or one number; an
    // empty list when absent or unreadable. The store id is never read.
    static ShiftWorkingHours fromJson(const Json& map);

    friend bool operator==(const ShiftWorkingHours& a, const ShiftWorkingHours& b);
    static const store::EntityDef<ShiftWorkingHours>& storeEntity();
};
