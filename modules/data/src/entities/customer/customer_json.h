#pragma once

#include <QString>

#include <optional>
#include <type_traits>

#include "common/json.h"

// A record field as a JSON value of the customer family's server forms: null when unset.
template <class T>
Json customerJsonValue(const std::optional<T>& value) {
    if (!value) return Json();
    if constexpr (std::is_same_v<T, QString>) {
        return Json(value->toStdString());
    } else {
        return Json(*value);
    }
}
