#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One business group of the tax declaration.
struct BusinessGroupResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<std::int64_t> type;
    std::optional<double> vatPercent;
    std::optional<double> pitPercent;

    static BusinessGroupResponse fromJson(const Json& json);

    bool operator==(const BusinessGroupResponse&) const = default;
};
