#include "data/entities/shop/kelvi_setting_dto.h"

#include "common/utils/parse_utils.h"

#include <stdexcept>

KelviSettingDto KelviSettingDto::fromJson(const Json& map) {
    KelviSettingDto dto;
    const Json enabled = map.is_object() && map.contains("enabled") ? map["enabled"] : Json();
    dto.enabled = ParseUtils::getBool(enabled).value_or(true);
    const Json mode = map.is_object() && map.contains("display_mode") ? map["display_mode"] : Json();
    const std::optional<KelviDisplayMode> found =
        mode.is_null() ? std::nullopt : enumFromName<KelviDisplayMode>(ParseUtils::textForm(mode));
    if (!found) throw std::invalid_argument("KelviSettingDto: \"display_mode\" names no mode");
    dto.displayMode = *found;
    return dto;
}

Json KelviSettingDto::toJson() const {
    Json out = Json::object();
    out["enabled"] = enabled;
    out["display_mode"] = std::string(enumName(displayMode));
    return out;
}

KelviSettingDto KelviSettingDto::copyWith(std::optional<KelviDisplayMode> mode,
                                          std::optional<bool> isEnabled) const {
    KelviSettingDto copy = *this;
    if (mode) copy.displayMode = *mode;
    if (isEnabled) copy.enabled = *isEnabled;
    return copy;
}
