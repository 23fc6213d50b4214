#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The shop's working hours on one weekday.
struct ShopWorkingHourResponse {
    std::optional<std::int64_t> dateOfWeek;
    std::optional<QString> openTime;
    std::optional<QString> closeTime;
    std::optional<bool> breakFlg;
    std::optional<QString> breakTimeStart;
    std::optional<QString> breakTimeEnd;

    static ShopWorkingHourResponse fromJson(const Json& json);

    bool operator==(const ShopWorkingHourResponse&) const = default;
};
