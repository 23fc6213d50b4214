#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// A group of the shop's staff accounts (an account group on the server): store entity 40, keyed
// by `groupId` (replace on conflict).
struct StaffGroup {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> groupId;
    std::optional<std::int64_t> shopId;
    std::optional<QString> groupName;
    std::optional<QString> memo;
    std::optional<std::int64_t> customerFlg;
    std::optional<std::int64_t> supplierFlg;
    std::optional<std::int64_t> accountFlg;
    std::optional<std::int64_t> isDefaultCustomerAgencyRegister;
    std::optional<std::int64_t> collaboratorFlg;
    std::optional<std::int64_t> shippingFlg;

    static StaffGroup fromJson(const Json& map);
    // The ten keys of the group requests; "account_flg" 1 and
    // "is_default_customer_agency_register" 0 when unset, other absent values null.
    Json toJson() const;
    // The group form's copy: name, memo, shipping flag and shop as given; no store id.
    StaffGroup copyWith(std::optional<QString> groupName, std::optional<QString> memo,
                        std::optional<std::int64_t> shippingFlg,
                        std::optional<std::int64_t> shopId) const;
    static StaffGroup fake();

    friend bool operator==(const StaffGroup& a, const StaffGroup& b);
    static const store::EntityDef<StaffGroup>& storeEntity();
};
