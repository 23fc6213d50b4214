#include "common/utils/parse_utils.h"

#include <QRegularExpression>
#include <cmath>

#include "common/utils/double_text.h"
#include "common/utils/json_parse.h"

namespace {

QString parseUtilsFromStd(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The element kinds a primitive list can hold, by the element's own JSON type.
template <class T>
bool parseUtilsHasType(const Json& v) {
    if constexpr (std::is_same_v<T, std::int64_t>)
        return v.is_number_integer();
    else if constexpr (std::is_same_v<T, double>)
        return v.is_number_float();
    else if constexpr (std::is_same_v<T, QString>)
        return v.is_string();
    else if constexpr (std::is_same_v<T, bool>)
        return v.is_boolean();
    else
        return v.is_object();
}

template <class T>
T parseUtilsTake(const Json& v) {
    if constexpr (std::is_same_v<T, std::int64_t>) {
        if (v.is_number_unsigned()) {
            // Beyond the signed range the stored value cannot be represented: read it as 0.
            const auto u = v.get<std::uint64_t>();
            return u > std::uint64_t(INT64_MAX) ? 0 : std::int64_t(u);
        }
        return v.get<std::int64_t>();
    } else if constexpr (std::is_same_v<T, double>) {
        return v.get<double>();
    } else if constexpr (std::is_same_v<T, QString>) {
        return parseUtilsFromStd(v.get_ref<const std::string&>());
    } else if constexpr (std::is_same_v<T, bool>) {
        return v.get<bool>();
    } else {
        return v;
    }
}

std::optional<std::int64_t> parseUtilsIntFromText(const QString& text) {
    if (auto whole = DoubleText::parseInt(text)) return whole;
    if (auto real = DoubleText::parseDouble(text)) return DoubleText::truncateToInt(*real);
    return std::nullopt;
}

template <class T>
std::optional<T> parseUtilsConvertElement(const Json& element, bool& fail) {
    if (parseUtilsHasType<T>(element)) return parseUtilsTake<T>(element);
    if constexpr (std::is_same_v<T, std::int64_t>) {
        return parseUtilsIntFromText(ParseUtils::textForm(element)).value_or(0);
    } else if constexpr (std::is_same_v<T, double>) {
        return DoubleText::parseDouble(ParseUtils::textForm(element)).value_or(0.0);
    } else if constexpr (std::is_same_v<T, QString>) {
        return ParseUtils::textForm(element);
    } else if constexpr (std::is_same_v<T, Json>) {
        if (element.is_string()) {
            std::optional<Json> decoded =
                JsonParse::tryParse(element.get_ref<const std::string&>());
            if (!decoded || !decoded->is_object()) {
                fail = true;
                return std::nullopt;
            }
            return decoded;
        }
        return std::nullopt;
    } else {
        return std::nullopt;  // a flag list keeps only real flags
    }
}

template <class T>
std::optional<QList<T>> parseUtilsPrimitiveList(const Json& value) {
    if (value.is_null()) return std::nullopt;
    Json source;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::optional<Json> decoded = JsonParse::tryParse(text);
        if (decoded) {
            source = std::move(*decoded);
        } else {
            // Not JSON: a comma-separated list, parts kept as they are.
            source = Json::array();
            const QStringList parts = parseUtilsFromStd(text).split(QLatin1Char(','));
            for (const QString& part : parts) source.push_back(part.toStdString());
        }
    } else {
        source = value;
    }
    if (source.is_array()) {
        QList<T> out;
        out.reserve(qsizetype(source.size()));
        bool fail = false;
        for (const Json& element : source) {
            std::optional<T> item = parseUtilsConvertElement<T>(element, fail);
            if (fail) return std::nullopt;
            if (item) out.push_back(std::move(*item));
        }
        return out;
    }
    if (parseUtilsHasType<T>(source)) return QList<T>{parseUtilsTake<T>(source)};
    return std::nullopt;
}

}  // namespace

QString ParseUtils::textForm(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return QStringLiteral("null");
        case Json::value_t::boolean:
            return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
        case Json::value_t::number_integer:
            return QString::number(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return QString::number(value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return DoubleText::shortest(value.get<double>());
        case Json::value_t::string:
            return parseUtilsFromStd(value.get_ref<const std::string&>());
        default:
            return parseUtilsFromStd(value.dump());
    }
}

std::optional<QString> ParseUtils::getString(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string() && value.get_ref<const std::string&>() == "null") return std::nullopt;
    return textForm(value);
}

std::optional<std::int64_t> ParseUtils::getInt(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_integer:
            return value.get<std::int64_t>();
        case Json::value_t::number_unsigned: {
            const auto u = value.get<std::uint64_t>();
            if (u > std::uint64_t(INT64_MAX)) return std::nullopt;
            return std::int64_t(u);
        }
        case Json::value_t::number_float:
            return DoubleText::truncateToInt(value.get<double>());
        case Json::value_t::boolean:
            return value.get<bool>() ? 1 : 0;
        default:
            break;
    }
    return parseUtilsIntFromText(textForm(value));
}

std::optional<double> ParseUtils::getDouble(const Json& value) {
    if (value.is_number_float()) return value.get<double>();
    if (value.is_number_integer()) return double(value.get<std::int64_t>());
    if (value.is_number_unsigned()) return double(value.get<std::uint64_t>());
    if (!value.is_string()) return std::nullopt;  // null, flags, lists and objects do not read
    return DoubleText::parseDouble(parseUtilsFromStd(value.get_ref<const std::string&>()));
}

std::optional<bool> ParseUtils::getBool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) {
        const double d = value.get<double>();
        if (d == 1) return true;
        if (d == 0) return false;
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return std::nullopt;
}

template <>
std::optional<std::int64_t> ParseUtils::getPrimitive<std::int64_t>(const Json& value) {
    return getInt(value);
}
template <>
std::optional<double> ParseUtils::getPrimitive<double>(const Json& value) {
    return getDouble(value);
}
template <>
std::optional<QString> ParseUtils::getPrimitive<QString>(const Json& value) {
    return getString(value);
}
template <>
std::optional<bool> ParseUtils::getPrimitive<bool>(const Json& value) {
    return getBool(value);
}

template <>
std::optional<QList<std::int64_t>> ParseUtils::getPrimitiveList<std::int64_t>(const Json& v) {
    return parseUtilsPrimitiveList<std::int64_t>(v);
}
template <>
std::optional<QList<double>> ParseUtils::getPrimitiveList<double>(const Json& v) {
    return parseUtilsPrimitiveList<double>(v);
}
template <>
std::optional<QList<QString>> ParseUtils::getPrimitiveList<QString>(const Json& v) {
    return parseUtilsPrimitiveList<QString>(v);
}
template <>
std::optional<QList<bool>> ParseUtils::getPrimitiveList<bool>(const Json& v) {
    return parseUtilsPrimitiveList<bool>(v);
}
template <>
std::optional<QList<Json>> ParseUtils::getPrimitiveList<Json>(const Json& v) {
    return parseUtilsPrimitiveList<Json>(v);
}

std::optional<Json> ParseUtils::decodeIfText(const Json& value) {
    if (!value.is_string()) return value;
    return JsonParse::tryParse(value.get_ref<const std::string&>());
}

std::optional<Json> ParseUtils::getMap(const Json& value) {
    std::optional<Json> decoded = decodeIfText(value);
    if (!decoded || !decoded->is_object()) return std::nullopt;
    return decoded;
}

std::optional<QList<Json>> ParseUtils::getListMap(const Json& value) {
    std::optional<Json> decoded = decodeIfText(value);
    if (!decoded) return std::nullopt;
    if (decoded->is_object()) return QList<Json>{*decoded};
    if (!decoded->is_array()) return std::nullopt;
    QList<Json> out;
    for (const Json& element : *decoded) {
        if (element.is_object()) out.push_back(element);
    }
    return out;
}

std::optional<LinearGradientSpec> ParseUtils::getLinearGradient(const Json& value) {
    const std::optional<QString> text = getString(value);
    if (!text || text->isEmpty()) return std::nullopt;
    static const QRegularExpression degreeRe(QStringLiteral("([0-9]+)deg"));
    static const QRegularExpression colorRe(QStringLiteral("#[a-fA-F0-9]{6}"));

    std::int64_t angle = 90;
    const QRegularExpressionMatch degree = degreeRe.match(*text);
    if (degree.hasMatch()) {
        bool ok = false;
        angle = degree.capturedView(1).toLongLong(&ok);
        if (!ok) return std::nullopt;  // an angle beyond 64 bits does not read
    }

    LinearGradientSpec desc;
    auto it = colorRe.globalMatch(*text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const auto rgb = m.capturedView(0).mid(1).toUInt(nullptr, 16);
        desc.colors.push_back(Color(0xFF000000u | rgb));
    }
    if (desc.colors.isEmpty()) return std::nullopt;

    using A = LinearGradientSpec::Alignment;
    const std::int64_t a = angle % 360;
    switch (a) {
        case 0:
            desc.begin = A{0, 1};
            desc.end = A{0, -1};
            break;
        case 45:
            desc.begin = A{-1, 1};
            desc.end = A{1, -1};
            break;
        case 135:
            desc.begin = A{-1, -1};
            desc.end = A{1, 1};
            break;
        case 180:
            desc.begin = A{0, -1};
            desc.end = A{0, 1};
            break;
        case 225:
            desc.begin = A{1, -1};
            desc.end = A{-1, 1};
            break;
        case 270:
            desc.begin = A{1, 0};
            desc.end = A{-1, 0};
            break;
        case 315:
            desc.begin = A{1, 1};
            desc.end = A{-1, -1};
            break;
        default:
            desc.begin = A{-1, 0};
            desc.end = A{1, 0};
            break;  // 90 and any other angle
    }
    return desc;
}
