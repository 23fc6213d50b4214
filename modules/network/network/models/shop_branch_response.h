#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One shop branch that the signed-in account can work in. "token" is the branch's access token: a
// secret, never logged.
struct ShopBranchResponse {
    std::int64_t id = 0;
    std::int64_t accountId = 0;
    std::int64_t shopId = 0;
    QString shopName;
    std::optional<std::int64_t> rolePermissionId;
    QString token;
    std::optional<std::int64_t> mainshopFlg;
    QString regdate;
    std::optional<QString> menuKeys;
    std::optional<QString> pushOptions;
    std::optional<QString> pushOptionsExtra;
    QString deletedAt;
    std::optional<QString> showDateFormat;
    std::optional<QString> shopLogoImage;
    std::optional<QString> address;
    std::optional<std::int64_t> mainShopid;
    std::optional<QString> shopPhone;
    std::optional<QString> email;
    std::optional<QString> wardName;
    std::optional<std::int64_t> wardId;
    std::optional<QString> regionName;
    std::optional<QString> regionId;
    std::optional<QString> townName;
    std::optional<std::int64_t> townId;
    std::optional<QString> countryName;
    std::optional<std::int64_t> countryId;
    std::optional<QString> imageDomain;

    static ShopBranchResponse fromJson(const Json& json);

    bool operator==(const ShopBranchResponse&) const = default;
};
