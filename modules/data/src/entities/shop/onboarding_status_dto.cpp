#include "data/entities/shop/onboarding_status_dto.h"

#include "../order/bounded_json.h"
#include "common/utils/parse_utils.h"

OnboardingStatusDto OnboardingStatusDto::initial() {
    return {{{QStringLiteral("product_category"), false},
             {QStringLiteral("payment_method"), false},
             {QStringLiteral("linking_einvoice"), false}}};
}

OnboardingStatusDto OnboardingStatusDto::fromJson(const Json& map) {
    if (!map.is_object() || !map.contains("steps")) return {};
    try {
        return {ParseUtils::getPrimitiveMap<QString, bool>(map["steps"]).value_or(Steps{})};
    } catch (const std::exception&) {
        return {};
    }
}

Json OnboardingStatusDto::toJson() const {
    Json stepMap = Json::object();
    for (const auto& [key, done] : steps) stepMap[BoundedJson::toStd(key)] = done;
    Json out = Json::object();
    out["steps"] = std::move(stepMap);
    return out;
}

int OnboardingStatusDto::currentStep() const {
    int done = 0;
    for (const auto& step : steps) done += step.second ? 1 : 0;
    return done;
}
