#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One country of the country list.
struct LocationResponse {
    std::int64_t id = -1;
    QString name;
    QString prefix;
    QString code;

    static LocationResponse fromJson(const Json& json);

    bool operator==(const LocationResponse&) const = default;
};
