#include "dual_display/encodable_json.h"

#include <cmath>
#include <string>
#include <variant>

namespace EncodableJson {
namespace {

void checkEncodableDepth(int depth) {
    if (depth > kMaxDepth) throw DepthError("customer display value nested too deeply");
}

engine::EncodableValue jsonToEncodable(const Json& value, int depth) {
    checkEncodableDepth(depth);
    switch (value.type()) {
        case Json::value_t::boolean:
            return engine::EncodableValue(value.get<bool>());
        case Json::value_t::number_integer:
            return engine::EncodableValue(static_cast<int64_t>(value.get<std::int64_t>()));
        case Json::value_t::number_unsigned: {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT64_MAX)) return engine::EncodableValue(static_cast<double>(u));
            return engine::EncodableValue(static_cast<int64_t>(u));
        }
        case Json::value_t::number_float:
            return engine::EncodableValue(value.get<double>());
        case Json::value_t::string:
            return engine::EncodableValue(value.get<std::string>());
        case Json::value_t::array: {
            engine::EncodableList list;
            list.reserve(value.size());
            for (const Json& item : value) list.push_back(jsonToEncodable(item, depth + 1));
            return engine::EncodableValue(std::move(list));
        }
        case Json::value_t::object: {
            engine::EncodableMap map;
            for (auto it = value.begin(); it != value.end(); ++it) {
                map.emplace(engine::EncodableValue(it.key()), jsonToEncodable(it.value(), depth + 1));
            }
            return engine::EncodableValue(std::move(map));
        }
        default:
            return engine::EncodableValue();
    }
}

template <class T>
Json numberList(const std::vector<T>& values) {
    Json out = Json::array();
    for (const T& v : values) out.push_back(v);
    return out;
}

Json encodableToJson(const engine::EncodableValue& value, int depth) {
    checkEncodableDepth(depth);
    return std::visit(
        [depth](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int32_t> ||
                                 std::is_same_v<V, int64_t> || std::is_same_v<V, std::string>) {
                return Json(v);
            } else if constexpr (std::is_same_v<V, double>) {
                // JSON has no NaN or infinity; they read as missing.
                return std::isfinite(v) ? Json(v) : Json(nullptr);
            } else if constexpr (std::is_same_v<V, engine::EncodableList>) {
                Json out = Json::array();
                for (const auto& item : v) out.push_back(encodableToJson(item, depth + 1));
                return out;
            } else if constexpr (std::is_same_v<V, engine::EncodableMap>) {
                Json out = Json::object();
                for (const auto& [key, item] : v) {
                    if (const auto* text = std::get_if<std::string>(&key)) {
                        out[*text] = encodableToJson(item, depth + 1);
                    }
                }
                return out;
            } else {
                return numberList(v);
            }
        },
        value.variant());
}

}  // namespace

engine::EncodableValue toEncodable(const Json& value) { return jsonToEncodable(value, 0); }

Json toJson(const engine::EncodableValue& value) { return encodableToJson(value, 0); }

}  // namespace EncodableJson
