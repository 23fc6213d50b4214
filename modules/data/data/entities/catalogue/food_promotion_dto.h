#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/json.h"

// One unit a promotion entry is limited to.
struct UnitPromotionDto {
    std::optional<std::int64_t> id;

    static UnitPromotionDto fromJson(const Json& map);
    bool operator==(const UnitPromotionDto&) const = default;
};

// One entry of a promotion's product list ("foods", "foods2"): a product, or a category when
// `isCategory` is set, with the rule's amounts and the units it is limited to.
struct FoodPromotionDto {
    std::optional<std::int64_t> foodId;
    std::optional<double> amount;
    std::optional<double> amount2;
    std::optional<bool> isCategory;
    std::vector<UnitPromotionDto> unitMasterIds;

    static FoodPromotionDto fromJson(const Json& map);
    bool operator==(const FoodPromotionDto&) const = default;
};
