#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One rule of a promotion: its first set of products ("foods", "unit_master_ids", "amount",
// "is_category", "is_all") and its second ("foods2" and the others ending in 2).
struct PromotionDetailResponse {
    std::optional<std::int64_t> promotionId;
    std::optional<QString> foods;
    std::optional<QString> unitMasterIds;
    std::optional<std::int64_t> foodId;
    std::optional<double> amount;
    std::optional<QString> foods2;
    std::optional<QString> unitMaster2Ids;
    std::optional<double> amount2;
    std::optional<std::int64_t> amountUsed;
    std::optional<std::int64_t> discountType;
    std::optional<double> discountValue;
    std::optional<std::int64_t> isCategory;
    std::optional<std::int64_t> isCategory2;
    std::optional<std::int64_t> isAll;
    std::optional<std::int64_t> isAll2;
    std::optional<QString> comboLocalId;
    std::optional<QString> comboTitle;
    std::optional<double> comboPrice;
    std::optional<QString> parentComboLocalId;
    std::optional<double> plusPrice;
    std::optional<double> detailMaxPrice;
    std::optional<std::int64_t> detailType;
    std::optional<std::int64_t> comboSelectType;
    std::optional<std::int64_t> comboMaxChoose;
    std::optional<std::int64_t> additionalCondition;
    std::optional<std::int64_t> comboProductMasterId;

    static PromotionDetailResponse fromJson(const Json& json);

    bool operator==(const PromotionDetailResponse&) const = default;
};

// One promotion programme. "start_date"/"end_date" bound its validity, "start_time"/"to_time" its
// daily hours.
struct PromotionResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> promotionType;
    std::optional<std::int64_t> promotionSubtype;
    std::optional<std::int64_t> promotionSubtype2;
    std::optional<QString> promotionValue;
    std::optional<QString> promotionCode;
    std::optional<QString> promotionName;
    std::optional<QString> promotionDesc;
    std::optional<QString> promotionImage;
    std::optional<std::int64_t> targetType;
    std::optional<QString> targetDetailtype;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<std::int64_t> isWeekdays;
    std::optional<QString> weekdays;
    std::optional<std::int64_t> isTime;
    std::optional<QString> startTime;
    std::optional<QString> toTime;
    std::optional<std::int64_t> conditionFlag;
    std::optional<QString> conditionDetail;
    std::optional<QString> promotionExtraCondition;
    std::optional<std::int64_t> promotionSubtype2Option;
    std::optional<QString> regdate;
    std::optional<QString> lastupdate;
    std::optional<std::int64_t> invalid;
    std::optional<QString> branchIds;
    std::optional<QList<PromotionDetailResponse>> promotionDetail;
    std::optional<double> promotionMaxPrice;
    std::optional<std::int64_t> autoApplyFlg;
    QString targetChannel = QStringLiteral("[]");
    std::optional<std::int64_t> externalAppIdentifies;  // one number, although the key is plural
    std::optional<std::int64_t> promotionGroupId;
    std::optional<std::int64_t> maxUse;
    std::optional<std::int64_t> onlineFlg;
    QString branchesAreApplicable;  // "null" when absent
    std::optional<QString> comboLocalId;
    std::optional<std::int64_t> toppingFlg;
    std::optional<std::int64_t> reachAmountFlg;
    std::optional<double> minimumQuantity;
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> maxUseDaily;
    std::optional<QString> promotionTimeSlots;
    std::optional<std::int64_t> countUsed;
    std::optional<std::int64_t> countUsedToday;
    QString childPromotions;  // the promotions of a group promotion; "null" when absent
    std::optional<std::int64_t> mainPromotionId;
    std::optional<double> maxNumberGift;
    std::int64_t applyOnOriginalPriceFlg = 1;
    std::optional<std::int64_t> allowApplyConcurrentFlg;
    bool allowApplySameProgramConcurrentFlg = false;

    static PromotionResponse fromJson(const Json& json);

    bool operator==(const PromotionResponse&) const = default;
};
