#pragma once

#include <optional>
#include <utility>

#include "data/store/condition.h"

namespace store {

// Joins optional query conditions one by one, as the list filters of the screens build them:
// `condition` unchanged when `applyIf` is false (then `build` is not called), `build()` when there
// is no condition yet, otherwise both joined with a logical and.
template <class Build>
std::optional<Condition> andWith(const std::optional<Condition>& condition, Build&& build,
                                 bool applyIf = true) {
    if (!applyIf) return condition;
    if (!condition) return std::optional<Condition>(std::forward<Build>(build)());
    return *condition && std::forward<Build>(build)();
}

}  // namespace store
