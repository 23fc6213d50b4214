#include "network/models/promotion_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<PromotionDetailResponse>& promotionDetailResponseTable() {
    using M = PromotionDetailResponse;
    static const auto table = model_kit::ModelTable<M>("PromotionDetailResponse")
                                  .integer("promotion_id", &M::promotionId)
                                  .text("foods", &M::foods)
                                  .text("unit_master_ids", &M::unitMasterIds)
                                  .integer("food_id", &M::foodId)
                                  .real("amount", &M::amount)
                                  .text("foods2", &M::foods2)
                                  .text("unit_master2_ids", &M::unitMaster2Ids)
                                  .real("amount2", &M::amount2)
                                  .integer("amount_used", &M::amountUsed)
                                  .integer("discount_type", &M::discountType)
                                  .real("discount_value", &M::discountValue)
                                  .integer("is_category", &M::isCategory)
                                  .integer("is_category2", &M::isCategory2)
                                  .integer("is_all", &M::isAll)
                                  .integer("is_all2", &M::isAll2)
                                  .text("combo_local_id", &M::comboLocalId)
                                  .text("combo_title", &M::comboTitle)
                                  .real("combo_price", &M::comboPrice)
                                  .text("parent_combo_local_id", &M::parentComboLocalId)
                                  .real("plus_price", &M::plusPrice)
                                  .real("detail_max_price", &M::detailMaxPrice)
                                  .integer("detail_type", &M::detailType)
                                  .integer("combo_select_type", &M::comboSelectType)
                                  .integer("combo_max_choose", &M::comboMaxChoose)
                                  .integer("additional_condition", &M::additionalCondition)
                                  .integer("combo_product_master_id", &M::comboProductMasterId);
    return table;
}

const model_kit::ModelTable<PromotionResponse>& promotionResponseTable() {
    using M = PromotionResponse;
    static const auto table =
        model_kit::ModelTable<M>("PromotionResponse")
            .integer("id", &M::id)
            .integer("shop_id", &M::shopId)
            .integer("promotion_type", &M::promotionType)
            .integer("promotion_subtype", &M::promotionSubtype)
            .integer("promotion_subtype2", &M::promotionSubtype2)
            .text("promotion_value", &M::promotionValue)
            .text("promotion_code", &M::promotionCode)
            .text("promotion_name", &M::promotionName)
            .text("promotion_desc", &M::promotionDesc)
            .text("promotion_image", &M::promotionImage)
            .integer("target_type", &M::targetType)
            .text("target_detailtype", &M::targetDetailtype)
            .text("start_date", &M::startDate)
            .text("end_date", &M::endDate)
            .integer("is_weekdays", &M::isWeekdays)
            .text("weekdays", &M::weekdays)
            .integer("is_time", &M::isTime)
            .text("start_time", &M::startTime)
            .text("to_time", &M::toTime)
            .integer("condition_flag", &M::conditionFlag)
            .text("condition_detail", &M::conditionDetail)
            .text("promotion_extra_condition", &M::promotionExtraCondition)
            .integer("promotion_subtype2_option", &M::promotionSubtype2Option)
            .text("regdate", &M::regdate)
            .text("lastupdate", &M::lastupdate)
            .integer("invalid", &M::invalid)
            .text("branch_ids", &M::branchIds)
            .list<PromotionDetailResponse>("promotion_detail", &M::promotionDetail)
            .real("promotion_max_price", &M::promotionMaxPrice)
            .integer("auto_apply_flg", &M::autoApplyFlg)
            .text("target_channel", &M::targetChannel, QStringLiteral("[]"))
            .integer("external_app_identifies", &M::externalAppIdentifies)
            .integer("promotion_group_id", &M::promotionGroupId)
            .integer("max_use", &M::maxUse)
            .integer("online_flg", &M::onlineFlg)
            .rawJsonText("branches_are_applicable", &M::branchesAreApplicable)
            .text("combo_local_id", &M::comboLocalId)
            .integer("topping_flg", &M::toppingFlg)
            .integer("reach_amount_flg", &M::reachAmountFlg)
            .real("minimum_quantity", &M::minimumQuantity)
            .integer("status", &M::status)
            .integer("max_use_daily", &M::maxUseDaily)
            .text("promotion_time_slots", &M::promotionTimeSlots)
            .integer("count_used", &M::countUsed)
            .integer("count_used_today", &M::countUsedToday)
            .rawJsonText("child_promotions", &M::childPromotions)
            .integer("main_promotion_id", &M::mainPromotionId)
            .real("max_number_gift", &M::maxNumberGift)
            .integer("apply_on_original_price_flg", &M::applyOnOriginalPriceFlg, std::int64_t(1))
            .integer("allow_apply_concurrent_flg", &M::allowApplyConcurrentFlg)
            .flag("allow_apply_same_program_concurrent_flg", &M::allowApplySameProgramConcurrentFlg,
                  false);
    return table;
}

}  // namespace

PromotionDetailResponse PromotionDetailResponse::fromJson(const Json& json) {
    return promotionDetailResponseTable().read(json);
}

PromotionResponse PromotionResponse::fromJson(const Json& json) {
    return promotionResponseTable().read(json);
}
