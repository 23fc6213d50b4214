#include "utils/json_read.h"

#include <cmath>

#include "common/utils/parse_utils.h"

namespace json_read {

namespace {
const Json& jsonReadNull() {
    static const Json null;
    return null;
}
}  // namespace

const Json& member(const Json& object, const char* key) {
    if (!object.is_object()) return jsonReadNull();
    auto it = object.find(key);
    return it == object.end() ? jsonReadNull() : *it;
}

bool hasNonNull(const Json& object, const char* key) {
    return !member(object, key).is_null();
}

std::optional<QString> getString(const Json& value) {
    return ParseUtils::getString(value);
}

std::optional<qint64> getInt(const Json& value) {
    try {
        return ParseUtils::getInt(value);
    } catch (...) {
        return std::nullopt;  // a text naming no finite number
    }
}

std::optional<double> getDouble(const Json& value) {
    const std::optional<double> read = ParseUtils::getDouble(value);
    if (read && !std::isfinite(*read)) return std::nullopt;  // "NaN", "Infinity", "1e400"
    return read;
}

std::optional<Json> getMap(const Json& value) {
    return ParseUtils::getMap(value);
}

}  // namespace json_read
