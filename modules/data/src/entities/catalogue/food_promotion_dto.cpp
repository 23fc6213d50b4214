#include "data/entities/catalogue/food_promotion_dto.h"

#include "catalogue_fields.h"

UnitPromotionDto UnitPromotionDto::fromJson(const Json& map) {
    return UnitPromotionDto{ParseUtils::getInt(catalogue_fields::valueAt(map, "id"))};
}

FoodPromotionDto FoodPromotionDto::fromJson(const Json& map) {
    FoodPromotionDto dto;
    dto.foodId = ParseUtils::getInt(catalogue_fields::valueAt(map, "food_id"));
    dto.amount = ParseUtils::getDouble(catalogue_fields::valueAt(map, "amount"));
    dto.amount2 = ParseUtils::getDouble(catalogue_fields::valueAt(map, "amount2"));
    dto.isCategory = ParseUtils::getBool(catalogue_fields::valueAt(map, "is_category"));
    for (const Json& unit :
         catalogue_fields::listMaps(catalogue_fields::valueAt(map, "unit_master_ids"))) {
        dto.unitMasterIds.push_back(UnitPromotionDto::fromJson(unit));
    }
    return dto;
}
