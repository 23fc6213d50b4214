#include "network/models/registration_dtos.h"

#include "common/utils/parse_utils.h"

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

UnifiedProvinceDto UnifiedProvinceDto::fromUnifiedJson(const Json& json) {
    UnifiedProvinceDto out;
    out.code = registrationText(json, "code");
    out.fullName = registrationText(json, "full_name");
    const Json merged = registrationField(json, "merged_province_name_list");
    if (merged.is_array()) {
        for (const Json& name : merged) {
            if (const auto text = ParseUtils::getString(name)) out.mergedProvinceNames << *text;
        }
    }
    return out;
}

UnifiedProvinceDto UnifiedProvinceDto::fromRegionTownJson(const Json& json) {
    UnifiedProvinceDto out;
    out.countryId = registrationId(json, "country_id");
    out.countryName = registrationText(json, "country_name");
    out.regionId = registrationId(json, "region_id");
    out.regionName = registrationText(json, "region_name");
    out.townId = registrationId(json, "town_id");
    out.townName = registrationText(json, "town_name");
    out.townPrefix = registrationText(json, "town_prefix");
    return out;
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
