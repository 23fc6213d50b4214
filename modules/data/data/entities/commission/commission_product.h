#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

namespace store {
template <class E>
struct EntityDef;
}

// One line of a commission rule or price list: the product and unit it covers, the minimum
// quantity from which it counts and the percent or amount it gives. Store entity 9, reached only
// through its rule's `listProduct`; keyed by `compositeId` (replace on conflict). The first six
// members keep their order: the order engine's and the grid's fixtures build lines positionally.
struct CommissionProduct {
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> unitId;
    // The minimum quantity of a quantity tier (absent counts as 0).
    std::optional<double> productAmount;
    std::optional<double> commissionPercent;
    std::optional<double> commissionPrice;
    std::optional<std::int64_t> commissionMasterId;
    // The category of the product the line covers; a forcing list shows only these categories.
    std::optional<std::int64_t> productCategoryId;
    std::optional<QString> productName;
    std::optional<QString> unitName;
    std::optional<double> productPrice;
    double lastPrice = 0;
    std::optional<std::int64_t> shopId;
    std::optional<QString> productCategoryName;
    QString compositeId;
    std::optional<std::int64_t> id;

    bool hasValue() const {
        return commissionPrice.value_or(0) > 0 || commissionPercent.value_or(0) > 0;
    }

    // The line's key within the rule of `masterId`: product, unit, rule and minimum quantity,
    // absent parts as "null" ("5-null-12-0"). The quantity is part of the key because one product
    // unit has one line per quantity tier, and a key without it kept only one tier per unit.
    static QString keyFor(const CommissionProduct& line, std::optional<std::int64_t> masterId);
    void refreshCompositeId(std::optional<std::int64_t> masterId) {
        compositeId = keyFor(*this, masterId);
    }

    static CommissionProduct fromJson(const Json& map);
    Json toJson() const;

    friend bool operator==(const CommissionProduct& a, const CommissionProduct& b);
    static const store::EntityDef<CommissionProduct>& storeEntity();
};
