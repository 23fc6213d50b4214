#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/entities/catalogue/food_promotion_dto.h"

// One rule line of a promotion: the products or categories it targets, how many units one
// application needs and, for discounts, the kind and value of the discount. Rule lines are never
// changed once read, so copies of a promotion share them.
struct PromotionDetail {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> promotionDetailId;
    std::optional<std::int64_t> promotionId;
    std::optional<double> amount;  // the server's absent value reads as 1
    std::optional<std::int64_t> discountType;
    std::optional<double> discountValue;
    std::optional<std::int64_t> isCategory;
    std::optional<std::int64_t> isAll;
    std::optional<std::int64_t> foodId;
    std::optional<QString> foods;  // JSON list of FoodPromotionDto
    std::optional<QString> foods2;
    std::optional<std::int64_t> comboProductMasterId;

    // The entries of `foods`; empty when absent, unreadable or when any entry cannot be read.
    // Parsed on every call: hot loops take the list once.
    std::vector<FoodPromotionDto> foodsList() const;
};

// One promotion or voucher programme as the device keeps it, with the per-order state the order
// engine writes into its own copies (the code entered, the gift flags, the time-slot seconds,
// the restore reason). Listed or stored records are never changed in place: the engine works on
// clones, which share the rule lines.
struct Promotion {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> promotionId;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> promotionType;
    std::optional<std::int64_t> promotionSubtype;
    std::optional<std::int64_t> promotionSubtype2;
    std::optional<QString> promotionValue;
    std::optional<QString> promotionCode;
    std::optional<QString> promotionName;
    std::optional<QString> targetDetailtype;  // JSON list of customer-group ids
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<std::int64_t> isWeekdays;
    std::optional<QString> weekdays;
    std::optional<QString> conditionDetail;  // minimum order value as text
    std::optional<QString> promotionExtraCondition;
    std::optional<double> promotionMaxPrice;
    std::optional<std::int64_t> autoApplyFlag;
    std::optional<QString> targetChannel;  // JSON list of sale-channel ids
    std::optional<std::int64_t> maxUse;
    std::optional<std::int64_t> toppingFlg;
    std::optional<std::int64_t> reachAmountFlg;
    std::optional<double> minimumQuantity;
    std::optional<std::int64_t> maxUseDaily;
    std::optional<QString> promotionTimeSlots;
    std::optional<std::int64_t> countUsed;
    std::optional<std::int64_t> countUsedToday;
    std::optional<std::int64_t> mainPromotionId;
    std::optional<double> maxNumberGift;
    std::optional<std::int64_t> allowApplyConcurrentFlg;
    std::optional<std::int64_t> applyOnOriginalPriceFlg;
    bool promotionCodeCacheFlg = false;
    std::optional<QString> compositeId;
    std::optional<QString> promotionCodeExpiredDate;
    std::optional<std::int64_t> promotionCodeCustomerId;
    bool allowApplySameProgramConcurrentFlg = false;

    std::vector<std::shared_ptr<const PromotionDetail>> promotionDetail;

    // Kept in memory only.
    bool giftMatched = false;
    bool giftAvailable = false;
    std::optional<std::int64_t> secondsToStart;
    std::optional<std::int64_t> secondsToEnd;
    std::optional<QString> restoreReasonCode;

    // A copy without the store id; the rule lines are the same objects.
    Promotion clone() const;
};
