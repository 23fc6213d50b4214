#include "local_cloud/local_cloud.h"

// The data around the shop that the till only reads or sends: the notification centre and the
// account's push options per shop. The state "peripheral" holds "notifications" (each with
// "id", "shop_id", "account_id", "type", "read_at", ...) and "pushOptions" ("<account>:<shop>" to
// the entry); tests change them to change what is answered.
namespace local_cloud {
namespace {

Json& peripheralState(LocalCloud& cloud) {
    Json& state = cloud.state("peripheral");
    if (!state.is_object()) {
        Json notifications = Json::array();
        for (int i = 1; i <= 3; ++i) {
            notifications.push_back(
                Json{{"id", "n-" + std::to_string(i)},
                     {"type", "App\\Notifications\\OrderNotification"},
                     {"notifiable_type", "App\\Account"},
                     {"notifiable_id", 2201},
                     {"data", R"({"title":"Đơn hàng mới","push_type":1,"msg":"ĐH TH00000)" +
                                  std::to_string(i) + R"("})"},
                     {"read_at", i == 1 ? Json("2026-03-01 08:00:00") : Json()},
                     {"created_at", "2026-03-01 07:00:00"},
                     {"updated_at", "2026-03-01 07:00:00"},
                     {"push_type", 1},
                     {"account_id", 2201},
                     {"shop_id", nullptr}});
        }
        state = Json{{"notifications", std::move(notifications)}, {"pushOptions", Json::object()}};
    }
    return state;
}

std::int64_t peripheralInt(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key)) return 0;
    const Json& value = body[key];
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) return QString::fromStdString(value.get<std::string>()).toLongLong();
    return 0;
}

bool peripheralUnread(const Json& n) {
    return n["read_at"].is_null() || n["read_at"] == "";
}

CloudAnswer peripheralUnreadCount(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("No JSON body"));
    std::int64_t unread = 0;
    for (const Json& n : peripheralState(cloud)["notifications"]) unread += peripheralUnread(n);
    return CloudAnswer::ok(Json{{"cnt_notifications_operation_system", 0}, {"cnt_notifications", unread}});
}

// The page of the body's "page" and "limit" (the list's parameters travel in a GET body).
CloudAnswer peripheralNotifications(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("No JSON body"));
    const Json& all = peripheralState(cloud)["notifications"];
    const std::int64_t page = std::max<std::int64_t>(1, peripheralInt(body, "page"));
    const std::int64_t limit = std::max<std::int64_t>(1, peripheralInt(body, "limit"));
    Json items = Json::array();
    for (std::int64_t i = (page - 1) * limit; i < std::int64_t(all.size()) && i < page * limit; ++i) {
        items.push_back(all[std::size_t(i)]);
    }
    const std::int64_t total = std::int64_t(all.size());
    return CloudAnswer::ok(Json{{"list_items", std::move(items)},
                                {"current_page", page},
                                {"total_page", (total + limit - 1) / limit},
                                {"total_item", total},
                                {"item_per_page", limit}});
}

// "notifications_id" marks one; "type" "all" marks every notification.
CloudAnswer peripheralMarkRead(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("No JSON body"));
    const bool all = body.value("type", Json()) == "all";
    const Json id = body.value("notifications_id", Json());
    int marked = 0;
    for (Json& n : peripheralState(cloud)["notifications"]) {
        if ((all || n["id"] == id) && peripheralUnread(n)) {
            n["read_at"] = "2026-03-02 10:00:00";
            ++marked;
        }
    }
    if (!all && marked == 0) return CloudAnswer::ok(Json());
    return CloudAnswer::ok(Json{{"marked", marked}});
}

// Every shop the account has push options for.
CloudAnswer peripheralAccountShops(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("No JSON body"));
    const std::string prefix = std::to_string(peripheralInt(body, "account_id")) + ":";
    Json shops = Json::array();
    for (const auto& [key, entry] : peripheralState(cloud)["pushOptions"].items()) {
        if (key.rfind(prefix, 0) == 0) shops.push_back(entry);
    }
    return CloudAnswer::ok(std::move(shops));
}

CloudAnswer peripheralUpdatePushOptions(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("account_id") || !body.contains("shop_id")) {
        return CloudAnswer::error(400, 400, QStringLiteral("account_id and shop_id are required"));
    }
    const std::int64_t shop = peripheralInt(body, "shop_id");
    const std::string key = std::to_string(peripheralInt(body, "account_id")) + ":" + std::to_string(shop);
    Json entry = Json{{"shop_id", shop},
                      {"push_options", body.value("push_options", Json())},
                      {"push_options_extra", body.value("push_options_extra", Json())}};
    peripheralState(cloud)["pushOptions"][key] = entry;
    return CloudAnswer::ok(entry);
}

}  // namespace

void addPeripheralEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/countUnreadNotifications"),
                &peripheralUnreadCount);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/zentil-notification"),
                &peripheralNotifications);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/markAsReadNotifications"),
                &peripheralMarkRead);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getAccountShopByAccountId"),
                &peripheralAccountShops);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/updatePushOptionsAccount"),
                &peripheralUpdatePushOptions);
}

}  // namespace local_cloud
