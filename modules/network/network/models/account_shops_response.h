#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// The support contact of an account shop; the system keeps none of its keys.
struct SupportInfoResponse {
    static SupportInfoResponse fromJson(const Json& json);

    bool operator==(const SupportInfoResponse&) const = default;
};

// One shop of an account, from "account_shops" of the account sign-in.
struct AccountShopsResponse {
    std::optional<std::int64_t> accountId;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> mainShopFlg;
    std::optional<QString> apiDomain;  // host of the shop's system API
    std::optional<QString> v2ApiDomain;
    std::optional<QString> imageDomain;
    std::optional<QString> wsAuthApiDomain;

    static AccountShopsResponse fromJson(const Json& json);

    // The shop of a stored branch, for the offline sign-in: account, shop and main-shop flag.
    template <class ShopBranchT>
    static AccountShopsResponse fromLoginLocal(const ShopBranchT& shopBranch) {
        AccountShopsResponse out;
        out.accountId = shopBranch.accountId;
        out.shopId = shopBranch.shopId;
        out.mainShopFlg = shopBranch.mainshopFlg;
        return out;
    }

    bool operator==(const AccountShopsResponse&) const = default;
};
