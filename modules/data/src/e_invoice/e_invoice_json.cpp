#include "data/e_invoice/e_invoice_json.h"

#include "common/utils/parse_utils.h"

namespace EInvoiceJson {

namespace {
const Json& eInvoiceFieldOf(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}
}  // namespace

bool has(const Json& map, const char* key) {
    const Json& value = eInvoiceFieldOf(map, key);
    return !value.is_null() && !(value.is_string() && value.get<std::string>() == "null");
}

std::optional<QString> text(const Json& map, const char* key) {
    const Json& value = eInvoiceFieldOf(map, key);
    if (value.is_null() || value.is_object() || value.is_array()) return std::nullopt;
    std::optional<QString> result = ParseUtils::getString(value);
    if (result && *result == QStringLiteral("null")) return std::nullopt;
    return result;
}

std::optional<std::int64_t> integer(const Json& map, const char* key) {
    const Json& value = eInvoiceFieldOf(map, key);
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        bool ok = false;
        const QString trimmed = QString::fromStdString(value.get<std::string>()).trimmed();
        const qlonglong whole = trimmed.toLongLong(&ok);
        if (ok) return whole;
        const double number = trimmed.toDouble(&ok);
        return ok ? std::optional<std::int64_t>(static_cast<std::int64_t>(number)) : std::nullopt;
    }
    if (value.is_number_float()) return static_cast<std::int64_t>(value.get<double>());
    if (value.is_number()) return value.get<std::int64_t>();
    return std::nullopt;
}

std::optional<double> real(const Json& map, const char* key) {
    const Json& value = eInvoiceFieldOf(map, key);
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double number = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok) return number;
    }
    return std::nullopt;
}

std::optional<bool> boolean(const Json& map, const char* key) {
    const Json& value = eInvoiceFieldOf(map, key);
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number == 0 || number == 1) return number == 1;
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string word = value.get<std::string>();
        if (word == "true" || word == "1") return true;
        if (word == "false" || word == "0") return false;
    }
    return std::nullopt;
}

std::optional<Json> object(const Json& map, const char* key) {
    const Json& value = eInvoiceFieldOf(map, key);
    std::optional<Json> decoded = ParseUtils::getMap(value);
    if (!decoded || decoded->empty()) return std::nullopt;
    return decoded;
}

void put(Json& json, const char* key, const std::optional<QString>& value) {
    json[key] = value ? Json(value->toStdString()) : Json();
}

void put(Json& json, const char* key, const std::optional<std::int64_t>& value) {
    json[key] = value ? Json(*value) : Json();
}

void put(Json& json, const char* key, const std::optional<bool>& value) {
    json[key] = value ? Json(*value) : Json();
}

}  // namespace EInvoiceJson
