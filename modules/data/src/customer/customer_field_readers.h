#pragma once

#include <QString>

#include <cmath>
#include <cstdint>
#include <optional>

#include "common/json.h"
#include "common/utils/parse_utils.h"

// The tolerant field readers of the customer answers: a missing key, a value of another type
// and a non-finite number all read as missing.
namespace customer_fields {

inline const Json& field(const Json& map, const char* key) {
    static const Json missing;
    if (!map.is_object()) return missing;
    const auto it = map.find(key);
    return it == map.end() ? missing : *it;
}

inline std::optional<std::int64_t> integer(const Json& map, const char* key) {
    return ParseUtils::getInt(field(map, key));
}

inline std::optional<double> real(const Json& map, const char* key) {
    const std::optional<double> value = ParseUtils::getDouble(field(map, key));
    return value && std::isfinite(*value) ? value : std::nullopt;
}

inline std::optional<QString> text(const Json& map, const char* key) {
    return ParseUtils::getString(field(map, key));
}

}  // namespace customer_fields
