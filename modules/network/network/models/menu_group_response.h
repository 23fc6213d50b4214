#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

struct MenuGroupResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> name;

    static MenuGroupResponse fromJson(const Json& json);

    bool operator==(const MenuGroupResponse&) const = default;
};
