#include "local_cloud/local_cloud.h"

// The shop-options endpoints. The shop is the request's "shop_id" (query first, then body).
// "/api/getShopOption" answers the shop's options, or only the keys of a "selection" list in
// the body; "/api/updateShopOption" lays every key of the body except "shop_id" and "locale"
// over the stored options ("reason" as "reason_diff").
namespace local_cloud {
namespace {

std::optional<std::int64_t> shopEndpointsShopId(const CloudRequest& request, const Json& body) {
    bool ok = false;
    const qint64 fromQuery = request.query.queryItemValue(QStringLiteral("shop_id")).toLongLong(&ok);
    if (ok) return fromQuery;
    if (body.is_object() && body.contains("shop_id")) {
        const Json& id = body["shop_id"];
        if (id.is_number_integer()) return id.get<std::int64_t>();
        if (id.is_string()) {
            const qint64 parsed = QString::fromStdString(id.get<std::string>()).toLongLong(&ok);
            if (ok) return parsed;
        }
    }
    return std::nullopt;
}

CloudAnswer shopEndpointsUnknownShop() {
    return CloudAnswer::error(200, 1, QStringLiteral("Shop not found"));
}

CloudAnswer getShopOption(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.body.isEmpty() ? Json::object() : request.json();
    const std::optional<std::int64_t> shopId = shopEndpointsShopId(request, body);
    const Json options = shopId ? cloud.shopOptions(*shopId) : Json();
    if (options.is_null()) return shopEndpointsUnknownShop();
    if (body.is_object() && body.contains("selection") && body["selection"].is_array()) {
        Json selected = Json::object();
        for (const Json& key : body["selection"]) {
            if (key.is_string() && options.contains(key.get<std::string>())) {
                selected[key.get<std::string>()] = options[key.get<std::string>()];
            }
        }
        return CloudAnswer::ok(std::move(selected));
    }
    return CloudAnswer::ok(options);
}

CloudAnswer updateShopOption(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    const std::optional<std::int64_t> shopId = shopEndpointsShopId(request, body);
    Json options = shopId ? cloud.shopOptions(*shopId) : Json();
    if (options.is_null()) return shopEndpointsUnknownShop();
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() == "shop_id" || it.key() == "locale") continue;
        // The reason settings page saves the shop's reasons under "reason"; the server keeps
        // and answers them as "reason_diff".
        options[it.key() == "reason" ? std::string("reason_diff") : it.key()] = it.value();
    }
    cloud.setShopOptions(*shopId, std::move(options));
    return CloudAnswer::ok(nullptr);
}

}  // namespace

void addShopOptionsEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getShopOption"), &getShopOption);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/updateShopOption"), &updateShopOption);
}

}  // namespace local_cloud
