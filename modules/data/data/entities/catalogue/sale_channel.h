#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// A way orders reach the shop with its commercial terms. Store entity 34, keyed by `channelId`
// (replace on conflict).
struct SaleChannel {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> channelId;
    std::optional<QString> name;
    std::optional<std::int64_t> assetId;
    std::optional<double> discount;
    std::int64_t isDiscountPercent = 0;
    std::int64_t isPayAfterDiscount = 0;
    std::optional<bool> revenueAfterDiscountDisplayFlag;
    std::int64_t autoAcceptOrder = 0;
    std::int64_t shopId = 0;
    bool isHidden = false;
    std::optional<QString> description;
    std::optional<QString> metadata;

    // The server's form: "settings" (an object or its JSON text) holds the terms; discount kind
    // and pay-after-discount default to 1.
    static SaleChannel fromJson(const Json& map);
    // "id", "name", "shop_id", "is_hidden", "description", "metadata", "settings" {...}.
    Json toJson() const;
    // The body of a create (no settings) or update request.
    Json toSaveMap(std::int64_t shopId, bool create, bool hasPermission = true) const;
    static SaleChannel fake();
    // Every field but the row id, with `isHidden` replaced.
    SaleChannel copyWith(bool isHidden) const;

    friend bool operator==(const SaleChannel& a, const SaleChannel& b);
    static const store::EntityDef<SaleChannel>& storeEntity();
};
