#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "common/json.h"
#include "common/models/linear_gradient_description.h"

// Tolerant readers of one decoded JSON field. Server answers, stored JSON texts and the
// preferences are loosely typed (numbers as texts, flags as 0/1, nested objects as JSON texts),
// so every reader accepts those forms and answers null for a field it cannot read instead of
// failing the whole object. Only getPrimitiveMap lets a decoding error through (see there).
class ParseUtils {
public:
    // The text form of a value: "null", "true"/"false", decimal digits, the shortest round-trip
    // text of a double ("1.0", "1e+21"), the text itself, or the JSON text of a list or object.
    static QString textForm(const Json& value);

    static std::optional<QString> getString(const Json& value);
    static std::optional<std::int64_t> getInt(const Json& value);
    static std::optional<double> getDouble(const Json& value);
    static std::optional<bool> getBool(const Json& value);

    // T is one of std::int64_t, double, QString, bool.
    template <class T>
    static std::optional<T> getPrimitive(const Json& value);

    // T is one of std::int64_t, double, QString, bool, or Json (an object).
    template <class T>
    static std::optional<QList<T>> getPrimitiveList(const Json& value);

    // Keys and values converted with getPrimitive; null as soon as one does not convert.
    // A text that is not valid JSON throws Json::parse_error to the caller.
    template <class K, class V>
    static std::optional<QList<std::pair<K, V>>> getPrimitiveMap(const Json& value);

    // An object, decoding a JSON text first; null for anything else.
    static std::optional<Json> getMap(const Json& value);

    // The objects of a list (other elements skipped), or a single object as a one-element list.
    static std::optional<QList<Json>> getListMap(const Json& value);

    // Each object of a list (elements that are JSON texts are decoded first) passed to fromJson;
    // other elements skipped; null for the whole list on any decoding error or thrown error.
    template <class F>
    static auto getList(const Json& value, F&& fromJson)
        -> std::optional<QList<std::decay_t<std::invoke_result_t<F, const Json&>>>>;

    // fromJson of a non-empty object (or of a JSON text of one); null otherwise or on error.
    template <class F>
    static auto fromJsonNullable(const Json& value, F&& fromJson)
        -> std::optional<std::decay_t<std::invoke_result_t<F, const Json&>>>;

    template <class T, class F>
    static auto transformIfNotNull(const std::optional<T>& value, F&& transform)
        -> std::optional<std::decay_t<std::invoke_result_t<F, const T&>>> {
        if (!value) return std::nullopt;
        return transform(*value);
    }

    // A banner background such as "linear-gradient(135deg, #FFFFFF, #FF8832)".
    static std::optional<LinearGradientSpec> getLinearGradient(const Json& value);

    // A text decoded as JSON (null when it is not valid JSON); any other value as it is.
    static std::optional<Json> decodeIfText(const Json& value);
};

// The primitive readers exist for these types only; their definitions are in parse_utils.cpp.
template <>
std::optional<std::int64_t> ParseUtils::getPrimitive<std::int64_t>(const Json&);
template <>
std::optional<double> ParseUtils::getPrimitive<double>(const Json&);
template <>
std::optional<QString> ParseUtils::getPrimitive<QString>(const Json&);
template <>
std::optional<bool> ParseUtils::getPrimitive<bool>(const Json&);
template <>
std::optional<QList<std::int64_t>> ParseUtils::getPrimitiveList<std::int64_t>(const Json&);
template <>
std::optional<QList<double>> ParseUtils::getPrimitiveList<double>(const Json&);
template <>
std::optional<QList<QString>> ParseUtils::getPrimitiveList<QString>(const Json&);
template <>
std::optional<QList<bool>> ParseUtils::getPrimitiveList<bool>(const Json&);
template <>
std::optional<QList<Json>> ParseUtils::getPrimitiveList<Json>(const Json&);

template <class F>
auto ParseUtils::getList(const Json& value, F&& fromJson)
    -> std::optional<QList<std::decay_t<std::invoke_result_t<F, const Json&>>>> {
    using T = std::decay_t<std::invoke_result_t<F, const Json&>>;
    try {
        // Only a JSON text is decoded into a value of its own; a list is read where it stands
        // (copying every list a large answer holds cost more than reading it).
        std::optional<Json> decoded;
        const Json* list = &value;
        if (value.is_string()) {
            decoded = decodeIfText(value);
            if (!decoded) return std::nullopt;
            list = &*decoded;
        }
        if (!list->is_array()) return std::nullopt;
        QList<T> out;
        out.reserve(qsizetype(list->size()));
        for (const Json& element : *list) {
            if (element.is_string()) {
                const std::optional<Json> inner = decodeIfText(element);
                if (!inner) return std::nullopt;
                if (inner->is_object()) out.push_back(fromJson(*inner));
            } else if (element.is_object()) {
                out.push_back(fromJson(element));
            }
        }
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class F>
auto ParseUtils::fromJsonNullable(const Json& value, F&& fromJson)
    -> std::optional<std::decay_t<std::invoke_result_t<F, const Json&>>> {
    try {
        if (value.is_object()) {
            if (value.empty()) return std::nullopt;
            return fromJson(value);
        }
        const std::optional<Json> decoded = decodeIfText(value);
        if (!decoded || !decoded->is_object() || decoded->empty()) return std::nullopt;
        return fromJson(*decoded);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class K, class V>
std::optional<QList<std::pair<K, V>>> ParseUtils::getPrimitiveMap(const Json& value) {
    Json map;
    if (value.is_string()) {
        map = Json::parse(value.get_ref<const std::string&>());  // throws on invalid JSON
    } else {
        map = value;
    }
    if (!map.is_object()) return std::nullopt;
    QList<std::pair<K, V>> out;
    out.reserve(qsizetype(map.size()));
    for (auto it = map.begin(); it != map.end(); ++it) {
        std::optional<K> key = getPrimitive<K>(Json(it.key()));
        std::optional<V> item = getPrimitive<V>(it.value());
        if (!key || !item) return std::nullopt;
        out.push_back({std::move(*key), std::move(*item)});
    }
    return out;
}
