#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One item of a meal-plan prepaid card and how much of it is left.
struct MealPlanItem {
    std::int64_t initialQuantity = 0;
    std::int64_t remainingQuantity = 0;
    QString itemName;

    static MealPlanItem fromJson(const Json& json);

    bool operator==(const MealPlanItem&) const = default;
};
