#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "network/models/shift_response.h"

// One page of the shop's recent shifts.
struct RecentlyShiftResponse {
    std::optional<std::int64_t> currentPage;
    std::optional<std::int64_t> total;
    std::optional<QList<ShiftResponse>> listItems;

    static RecentlyShiftResponse fromJson(const Json& json);

    bool operator==(const RecentlyShiftResponse&) const = default;
};
