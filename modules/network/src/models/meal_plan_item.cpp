#include "network/models/meal_plan_item.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<MealPlanItem>& mealPlanItemTable() {
    using M = MealPlanItem;
    static const auto table =
        model_kit::ModelTable<M>("MealPlanItem")
            .integer("initial_quantity", &M::initialQuantity, std::int64_t(0))
            .integer("remaining_quantity", &M::remainingQuantity, std::int64_t(0))
            .text("item_name", &M::itemName, QString());
    return table;
}

}  // namespace

MealPlanItem MealPlanItem::fromJson(const Json& json) {
    return mealPlanItemTable().read(json);
}
