#pragma once

#include "common/json.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The general parts of request bodies and query parameters: the current shop and, for bodies,
// the user's language.
namespace RequestPayloadExtensions {

using ShopIdSource = std::function<std::optional<int64_t>()>;
using LanguageSource = std::function<std::optional<QString>()>;

// Where the shop id and the language code come from. By default the shop is the preference
// "shopId" of the data layer's context and the language is `AppInfo`'s current language code
// (English when there is no AppInfo or it has no language yet).
void setSources(ShopIdSource shopId, LanguageSource languageCode);

// {"shop_id": shop or null, "locale": language (when locale), ...receiver}; a receiver's
// "shop_id" or "locale" replaces the general value in its first place. The receiver is unchanged.
Json withGeneralBody(const Json& receiver, bool locale = true);
// {"shop_id": shop or null, ...receiver}.
Json withGeneralParams(const Json& receiver);

}  // namespace RequestPayloadExtensions
