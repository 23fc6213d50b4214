#include "network/models/registration_dtos.h"

#include "common/utils/parse_utils.h"

#include <QHashFunctions>

namespace {

Json registrationField(const Json& json, const char* key) {
    if (!json.is_object()) return Json();
    const auto it = json.find(key);
    return it == json.end() ? Json() : *it;
}

std::optional<QString> registrationText(const Json& json, const char* key) {
    return ParseUtils::getString(registrationField(json, key));
}

std::int64_t registrationId(const Json& json, const char* key) {
    return ParseUtils::getInt(registrationField(json, key)).value_or(-1);
}

}  // namespace

SubBusinessType SubBusinessType::fromJson(const Json& json) {
    SubBusinessType out;
    out.type = ParseUtils::getInt(registrationField(json, "type"));
    out.name = registrationText(json, "name");
    return out;
}

BusinessTypeDto BusinessTypeDto::fromJson(const Json& json) {
    BusinessTypeDto out;
    out.name = registrationText(json, "name");
    out.mainType = ParseUtils::getInt(registrationField(json, "main_type"));
    const Json children = registrationField(json, "children");
    if (children.is_array()) {
        for (const Json& child : children) {
            if (child.is_object()) out.children.append(SubBusinessType::fromJson(child));
        }
    }
    return out;
}

LocationDto LocationDto::fromJson(const Json& json) {
    LocationDto out;
    out.id = registrationId(json, "id");
    out.name = registrationText(json, "name").value_or(QString());
    out.code = registrationText(json, "code").value_or(QString());
    return out;
}

UnifiedProvinceDto UnifiedProvinceDto::fromResponse(const UnifiedProvinceResponse& response) {
    UnifiedProvinceDto out;
    out.code = response.code;
    out.fullName = response.fullName;
    out.regionId = response.regionId;
    out.regionName = response.regionName;
    out.townId = response.townId;
    out.townName = response.townName;
    out.townPrefix = response.townPrefix;
    return out;
}

UnifiedProvinceDto UnifiedProvinceDto::fromVNJson(const Json& json) {
    return fromResponse(UnifiedProvinceResponse::fromVNJson(json));
}

UnifiedProvinceDto UnifiedProvinceDto::fromIntlJson(const Json& json) {
    return fromResponse(UnifiedProvinceResponse::fromIntlJson(json));
}

QString UnifiedProvinceDto::displayName() const {
    if (isUnified()) return fullName.value_or(QString());
    QString text = regionName.value_or(QString());
    if (townName && !townName->isEmpty()) {
        QStringList town;
        if (townPrefix && !townPrefix->isEmpty()) town << *townPrefix;
        town << *townName;
        text += QStringLiteral(" - ") + town.join(QLatin1Char(' '));
    }
    return text;
}

bool UnifiedProvinceDto::operator==(const UnifiedProvinceDto& other) const {
    if (this == &other) return true;
    if (code && other.code) return *code == *other.code;
    return regionId && townId && other.regionId && other.townId && *regionId == *other.regionId &&
           *townId == *other.townId;
}

size_t qHash(const UnifiedProvinceDto& province, size_t seed) {
    if (province.code) return qHash(*province.code, seed);
    if (province.regionId && province.townId) {
        return qHash(*province.regionId, seed) ^ qHash(*province.townId, seed);
    }
    return 0;
}

UnifiedWardDto UnifiedWardDto::fromVNJson(const Json& json) {
    UnifiedWardDto out;
    out.id = registrationId(json, "code");
    out.name = registrationText(json, "full_name").value_or(QString());
    return out;
}

UnifiedWardDto UnifiedWardDto::fromIntlJson(const Json& json) {
    UnifiedWardDto out;
    out.id = registrationId(json, "id");
    out.name = registrationText(json, "name").value_or(QString());
    out.prefix = registrationText(json, "prefix").value_or(QString());
    return out;
}

QString UnifiedWardDto::displayName() const {
    const QString head = prefix.trimmed();
    if (head.isEmpty()) return name.trimmed();
    return (head + QLatin1Char(' ') + name.trimmed()).trimmed();
}

size_t qHash(const UnifiedWardDto& ward, size_t seed) { return qHash(ward.id, seed); }

AddressAutocompleteDto AddressAutocompleteDto::fromJson(const Json& json) {
    AddressAutocompleteDto out;
    out.formattedAddress = registrationText(json, "formatted_address");
    out.latitude = ParseUtils::getDouble(registrationField(json, "latitude"));
    out.longitude = ParseUtils::getDouble(registrationField(json, "longitude"));
    return out;
}
