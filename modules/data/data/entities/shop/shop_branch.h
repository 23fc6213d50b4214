#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct ShopBranchResponse;

namespace store {
template <class E>
struct EntityDef;
}

// One shop of the chain the signed-in account may work in. Store entity 36; the row id is the
// server's id of the account–shop entry, never one the store picks. `token` is the account's
// access token for that shop: a secret, which the local source keeps protected on disk and
// which is never logged.
struct ShopBranch {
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
    std::optional<QString> deletedAt;
    // Declared by the store's schema for this entity; no operation reads or writes it.
    std::optional<QString> spareText;
    std::optional<QString> showDateFormat;
    std::optional<QString> shopLogoImage;
    std::optional<QString> address;
    std::optional<std::int64_t> mainShopid;
    std::optional<QString> shopPhone;
    std::optional<QString> email;
    std::optional<QString> shopWardName;
    std::optional<std::int64_t> shopWardId;
    std::optional<QString> shopRegionName;
    std::optional<QString> shopRegionId;
    std::optional<QString> shopTownName;
    std::optional<std::int64_t> shopTownId;
    std::optional<QString> shopCountryName;
    std::optional<std::int64_t> shopCountryId;
    std::optional<QString> imageDomain;

    // Field for field; a missing "deleted_at" becomes the empty text.
    static ShopBranch fromResponse(const ShopBranchResponse& response);
    // The signed-in user's own shop when no branch is stored: id and shop id the user's shop,
    // a fixed registration date, every optional field absent.
    static ShopBranch fromUser(std::int64_t accountId, std::optional<std::int64_t> shopId,
                               const std::optional<QString>& token,
                               const std::optional<QString>& shopName);

    friend bool operator==(const ShopBranch& a, const ShopBranch& b);
    static const store::EntityDef<ShopBranch>& storeEntity();
};

// Exclusive-or of the fields' hashes; equal branches hash equally.
std::size_t qHash(const ShopBranch& branch, std::size_t seed = 0);
