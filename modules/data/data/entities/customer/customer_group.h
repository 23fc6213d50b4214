#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// A class of customers the shop defines on the server, synced whole into the store (entity 11,
// keyed by the server's `groupId`, replace on conflict).
struct CustomerGroup {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> groupId;
    std::optional<std::int64_t> shopId;
    std::optional<QString> groupName;
    std::optional<QString> memo;
    std::optional<std::int64_t> pricePolicyId;
    std::optional<QString> usevat;  // a number written as text
    std::optional<std::int64_t> paymentMethod;
    std::optional<std::int64_t> customerFlg;
    std::optional<std::int64_t> supplierFlg;
    std::optional<QString> regdate;
    std::optional<std::int64_t> isDefaultCustomerAgencyRegister;
    std::optional<double> allowDebtPercent = 0.0;
    std::optional<std::int64_t> totalProductBuyPerDay = 0;
    std::optional<QString> groupCode;
    std::optional<QString> productCategoriesDoNotApplyScholarship;  // JSON list as text
    std::optional<QString> productCategoriesDoNotApplyPrepaidCard;  // JSON list as text
    std::optional<double> allowDebtAmountPerMonth;
    std::optional<QString> totalProductBuyPerDayApplyProductCategories;
    std::optional<QString> groupThumbnail;
    std::optional<std::int64_t> createdShopId;
    std::optional<std::int64_t> defaultFlg;  // 1: the default group of new customers
    std::optional<std::int64_t> canAction;

    // The 22 keys of the server form in order, nulls included; "id" is `groupId`.
    Json toJson() const;

    struct Changes {
        std::optional<std::int64_t> shopId;
        std::optional<QString> groupName;
        std::optional<QString> memo;
        std::optional<QString> usevat;
        std::optional<double> allowDebtPercent;
        std::optional<std::int64_t> totalProductBuyPerDay;
        std::optional<QString> groupCode;
        std::optional<QString> productCategoriesDoNotApplyScholarship;
        std::optional<QString> productCategoriesDoNotApplyPrepaidCard;
    };
    // A copy without the store id, `defaultFlg` set; a given change replaces its field, an
    // absent one keeps it.
    CustomerGroup copyWith(std::int64_t defaultFlg, const Changes& changes = {}) const;

    static CustomerGroup fake();
    static const store::EntityDef<CustomerGroup>& storeEntity();
};
