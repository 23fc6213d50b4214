#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

struct RoleResponse {
    std::optional<QList<QString>> permissionKeys;

    static RoleResponse fromJson(const Json& json);

    bool operator==(const RoleResponse&) const = default;
};

// An account's role in one shop.
struct UserRoleResponse {
    std::optional<std::int64_t> shopId;
    std::optional<RoleResponse> role;

    static UserRoleResponse fromJson(const Json& json);

    bool operator==(const UserRoleResponse&) const = default;
};
