#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The detail of one staff account. "token", "password" and "pin_code" are secrets: kept as sent,
// never logged.
struct AccountResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<QString> username;
    std::optional<QString> email;
    std::optional<QString> fullName;
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<std::int64_t> role;
    std::optional<std::int64_t> roleShop;
    std::optional<QString> langcode;
    std::optional<std::int64_t> loginFlg;
    std::optional<std::int64_t> loginType;
    std::optional<QString> token;
    std::optional<std::int64_t> rolePermissionId;
    std::optional<QString> rolePermissionName;
    std::optional<std::int64_t> accountGroupId;
    std::optional<QString> accountGroupName;
    std::optional<QString> inviteCode;
    std::optional<std::int64_t> customerSupplierId;
    std::optional<QString> shopBranchName;
    std::optional<QString> password;
    std::optional<QString> pinCode;

    static AccountResponse fromJson(const Json& json);

    bool operator==(const AccountResponse&) const = default;
};
