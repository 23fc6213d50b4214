#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// A sale channel a sale-channel price list is bound to. Store entity 47, reached only through its
// rule's `commissionSaleChannels`; keyed by `compositeId` (channel and rule, replace on conflict).
struct CommissionSaleChannel {
    std::optional<std::int64_t> id;
    QString compositeId;
    std::optional<std::int64_t> saleChannelId;
    // The server sends a number here; a name that is no number reads as absent.
    std::optional<std::int64_t> name;
    std::optional<std::int64_t> commissionMasterId;

    void refreshCompositeId();

    static CommissionSaleChannel fromJson(const Json& map, std::optional<std::int64_t> masterId);
    Json toJson() const;

    friend bool operator==(const CommissionSaleChannel& a, const CommissionSaleChannel& b);
    static const store::EntityDef<CommissionSaleChannel>& storeEntity();
};
