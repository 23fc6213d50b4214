#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// A unit of measure.
struct UnitResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> unitname;
    std::optional<std::int64_t> unitTime;
    std::optional<std::int64_t> unitValue;
    std::optional<std::int64_t> unitType;
    std::optional<std::int64_t> unitMasterRootId;
    std::optional<QString> unitCode;

    static UnitResponse fromJson(const Json& json);

    bool operator==(const UnitResponse&) const = default;
};
