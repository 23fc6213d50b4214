#include "data/promotion/promotion_mapper.h"

#include "common/clock.h"
#include "data/entities/promotion/promotion_ext.h"

PromotionDetail PromotionDetailMapper::mapToEntity(const PromotionDetailResponse& r) const {
    PromotionDetail d;
    d.promotionId = r.promotionId;
    d.amount = r.amount.value_or(1.0);
    d.amount2 = r.amount2.value_or(1.0);
    d.amountUsed = r.amountUsed;
    d.discountType = r.discountType;
    d.discountValue = r.discountValue.value_or(0.0);
    d.isCategory = r.isCategory;
    d.isCategory2 = r.isCategory2;
    d.isAll = r.isAll;
    d.isAll2 = r.isAll2;
    d.parentComboLocalId = r.parentComboLocalId;
    d.plusPrice = r.plusPrice;
    d.detailType = r.detailType;
    d.additionalCondition = r.additionalCondition;
    d.comboLocalId = r.comboLocalId;
    d.comboPrice = r.comboPrice;
    d.comboTitle = r.comboTitle;
    d.detailMaxPrice = r.detailMaxPrice;
    d.comboSelectType = r.comboSelectType;
    d.comboMaxChoose = r.comboMaxChoose;
    d.comboProductMasterId = r.comboProductMasterId;
    d.foods = r.foods;
    d.foods2 = r.foods2;
    d.unitMasterIds = r.unitMasterIds;
    d.unitMaster2Ids = r.unitMaster2Ids;
    d.foodId = r.foodId;
    return d;
}

Promotion PromotionMapper::mapToEntity(const PromotionResponse& r) const {
    Promotion p;
    p.promotionId = r.id;
    p.shopId = r.shopId;
    p.promotionType = r.promotionType;
    p.promotionSubtype = r.promotionSubtype;
    p.promotionSubtype2 = r.promotionSubtype2;
    p.promotionValue = r.promotionValue;
    p.promotionCode = r.promotionCode;
    p.promotionName = r.promotionName;
    p.promotionDesc = r.promotionDesc;
    p.promotionImage = r.promotionImage;
    p.targetType = r.targetType;
    p.targetDetailtype = r.targetDetailtype;
    p.startDate = r.startDate;
    p.endDate = r.endDate;
    p.isWeekdays = r.isWeekdays;
    p.weekdays = r.weekdays;
    p.isTime = r.isTime;
    p.startTime = r.startTime;
    p.toTime = r.toTime;
    p.conditionFlag = r.conditionFlag;
    p.conditionDetail = r.conditionDetail;
    p.promotionExtraCondition = r.promotionExtraCondition;
    p.promotionSubtype2Option = r.promotionSubtype2Option;
    p.regdate = r.regdate;
    p.lastupdate = r.lastupdate;
    p.invalid = r.invalid;
    p.branchIds = r.branchIds;
    p.promotionMaxPrice = r.promotionMaxPrice;
    p.autoApplyFlag = r.autoApplyFlg;
    p.targetChannel = r.targetChannel;
    p.externalAppIdentifies = r.externalAppIdentifies;
    p.promotionGroupId = r.promotionGroupId;
    p.maxUse = r.maxUse;
    p.onlineFlg = r.onlineFlg;
    p.branchesAreApplicable = r.branchesAreApplicable;
    p.comboLocalId = r.comboLocalId;
    p.toppingFlg = r.toppingFlg;
    p.reachAmountFlg = r.reachAmountFlg;
    p.minimumQuantity = r.minimumQuantity;
    p.status = r.status;
    p.maxUseDaily = r.maxUseDaily;
    p.promotionTimeSlots = r.promotionTimeSlots;
    p.countUsed = r.countUsed;
    p.countUsedToday = r.countUsedToday;
    p.lastUpdateLocal = Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    p.childPromotions = r.childPromotions;
    p.mainPromotionId = r.mainPromotionId;
    p.maxNumberGift = r.maxNumberGift;
    p.allowApplyConcurrentFlg = r.allowApplyConcurrentFlg;
    p.applyOnOriginalPriceFlg = r.applyOnOriginalPriceFlg;
    p.allowApplySameProgramConcurrentFlg = r.allowApplySameProgramConcurrentFlg;

    const PromotionDetailMapper details;
    std::vector<PromotionDetailList::Item> lines;
    if (r.promotionDetail) {
        lines.reserve(std::size_t(r.promotionDetail->size()));
        for (const PromotionDetailResponse& line : *r.promotionDetail) {
            lines.push_back(std::make_shared<const PromotionDetail>(details.mapToEntity(line)));
        }
    }
    p.promotionDetail.set(std::move(lines));
    PromotionExt::refreshCompositeId(p);
    return p;
}
