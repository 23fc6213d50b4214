#include "data/request_payload_extensions.h"

#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "data/app_preferences.h"
#include "data/data_config.h"
#include "data/pref_keys.h"

namespace {

struct PayloadSources {
    RequestPayloadExtensions::ShopIdSource shopId;
    RequestPayloadExtensions::LanguageSource languageCode;
};

PayloadSources& payloadSources() {
    static PayloadSources sources;
    return sources;
}

Json payloadShopId() {
    std::optional<int64_t> shopId;
    if (payloadSources().shopId) {
        shopId = payloadSources().shopId();
    } else if (DataContext* context = DataConfig::context()) {
        shopId = context->appPreferences().getInt(PrefKeys::kShopId);
    }
    return shopId ? Json(*shopId) : Json(nullptr);
}

// The interface language of the running application (set by the application state on
// `AppInfo`), English while there is none.
std::string payloadLocale() {
    std::optional<QString> language;
    if (payloadSources().languageCode) {
        language = payloadSources().languageCode();
    } else if (const auto info = ServiceLocator::instance().getOrNull<AppInfo>()) {
        language = info->languageCode;
    }
    if (!language || language->isEmpty()) return "en";
    return language->toStdString();
}

Json payloadMerge(Json general, const Json& receiver) {
    if (receiver.is_object()) {
        for (const auto& [key, value] : receiver.items()) general[key] = value;
    }
    return general;
}

}  // namespace

namespace RequestPayloadExtensions {

void setSources(ShopIdSource shopId, LanguageSource languageCode) {
    payloadSources() = {std::move(shopId), std::move(languageCode)};
}

Json withGeneralBody(const Json& receiver, bool locale) {
    Json body = Json::object();
    body["shop_id"] = payloadShopId();
    if (locale) body["locale"] = payloadLocale();
    return payloadMerge(std::move(body), receiver);
}

Json withGeneralParams(const Json& receiver) {
    Json params = Json::object();
    params["shop_id"] = payloadShopId();
    return payloadMerge(std::move(params), receiver);
}

}  // namespace RequestPayloadExtensions
