#include "data/entities/shop/smart_otp_setting_dto.h"

#include "../order/bounded_json.h"
#include "common/utils/parse_utils.h"

namespace {
const Json& smartOtpValue(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}
}  // namespace

SmartOtpSettingDto::Actions SmartOtpSettingDto::defaultActions() {
    Actions actions;
    for (SmartOtpAction action : enumValues<SmartOtpAction>()) actions.push_back({action, true});
    return actions;
}

SmartOtpSettingDto SmartOtpSettingDto::parseJsonToObject(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return {};
    try {
        const std::optional<Json> map = ParseUtils::getMap(Json(BoundedJson::toStd(*text)));
        return fromJson(map.value_or(Json::object()));
    } catch (const std::exception&) {
        return {};
    }
}

SmartOtpSettingDto SmartOtpSettingDto::fromJson(const Json& map) {
    const Json allowed = ParseUtils::getMap(smartOtpValue(map, "allowed_actions")).value_or(Json::object());
    SmartOtpSettingDto dto;
    dto.allowedActions.clear();
    for (SmartOtpAction action : enumValues<SmartOtpAction>()) {
        const bool flag =
            ParseUtils::getBool(smartOtpValue(allowed, enumRow(action).key)).value_or(true);
        dto.allowedActions.push_back({action, flag});
    }
    dto.enabled = ParseUtils::getBool(smartOtpValue(map, "enabled")).value_or(true);
    dto.otpDurationSeconds = ParseUtils::getInt(smartOtpValue(map, "otp_duration_seconds")).value_or(60);
    return dto;
}

Json SmartOtpSettingDto::toJson() const {
    Json actions = Json::object();
    for (const auto& [action, flag] : allowedActions) actions[enumRow(action).key] = flag;
    Json out = Json::object();
    out["enabled"] = enabled;
    out["otp_duration_seconds"] = otpDurationSeconds;
    out["allowed_actions"] = std::move(actions);
    return out;
}

QString SmartOtpSettingDto::parseToStringJson() const {
    return BoundedJson::dumpText(toJson());
}

bool SmartOtpSettingDto::isActionEnabled(SmartOtpAction action) const {
    if (!enabled) return false;
    for (const auto& [listed, flag] : allowedActions) {
        if (listed == action) return flag;
    }
    // Every action's default is on.
    return true;
}
