#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// A customer group with its price policy, debt limits and category exclusions.
struct CustomerGroupResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<QString> groupName;
    std::optional<QString> memo;
    std::optional<std::int64_t> pricePolicyId;
    std::optional<QString> usevat;
    std::optional<std::int64_t> paymentMethod;
    std::optional<std::int64_t> customerFlg;
    std::optional<std::int64_t> supplierFlg;
    std::optional<QString> regdate;
    std::optional<std::int64_t> isDefaultCustomerAgencyRegister;
    std::optional<QString> groupCode;
    std::optional<double> allowDebtPercent;
    std::optional<std::int64_t> totalProductBuyPerDay;
    std::optional<QString> productCategoriesDoNotApplyScholarship;
    std::optional<QString> productCategoriesDoNotApplyPrepaidCard;
    std::optional<double> allowDebtAmountPerMonth;
    std::optional<QString> totalProductBuyPerDayApplyProductCategories;
    std::optional<QString> groupThumbnail;
    std::optional<std::int64_t> createdShopId;
    std::optional<std::int64_t> defaultFlg;
    std::optional<std::int64_t> canAction;

    static CustomerGroupResponse fromJson(const Json& json);

    bool operator==(const CustomerGroupResponse&) const = default;
};
