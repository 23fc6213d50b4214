#include "local_cloud/local_cloud.h"

// The account page and the shop-data wipe. The state "account" holds the password and the
// one-time code the checks accept ("password" "123456", "otp" "246810" unless a test sets
// others) and, under "wipes", the shops whose orders or data were wiped. Refusals answer
// {"data": false}, as the service does for a wrong password or code.
namespace local_cloud {
namespace {

Json& accountState(LocalCloud& cloud) {
    Json& state = cloud.state("account");
    if (!state.is_object()) {
        state = Json{{"password", "123456"}, {"otp", "246810"}, {"wipes", Json::array()}};
    }
    return state;
}

std::string accountText(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key)) return {};
    const Json& value = body.at(key);
    return value.is_string() ? value.get<std::string>() : value.dump();
}

bool accountPasswordMatches(LocalCloud& cloud, const Json& body) {
    return accountText(body, "password") == accountState(cloud).at("password").get<std::string>();
}

void accountRecordWipe(LocalCloud& cloud, const char* kind, const Json& body) {
    accountState(cloud)["wipes"].push_back(
        Json{{"kind", kind}, {"shop_id", body.is_object() ? body.value("shop_id", Json()) : Json()}});
}

CloudAnswer accountDetail(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::int64_t id =
        body.is_object() && body.value("id", Json()).is_number_integer() ? body.at("id").get<std::int64_t>() : 0;
    if (id <= 0) return CloudAnswer::ok(nullptr);
    return CloudAnswer::ok(Json{{"id", id},
                                {"shop_id", body.value("shop_id", Json(cloud.demoShopId()))},
                                {"username", "0901234567"},
                                {"fullname", "Demo cashier"},
                                {"email", "cashier@example.com"},
                                {"role", 1}});
}

CloudAnswer accountCheck(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const bool ok = accountPasswordMatches(cloud, body) &&
                    accountText(body, "otp") == accountState(cloud).at("otp").get<std::string>();
    return CloudAnswer::ok(ok);
}

CloudAnswer accountPurgeOrders(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!accountPasswordMatches(cloud, body)) return CloudAnswer::ok(false);
    accountRecordWipe(cloud, "orders", body);
    return CloudAnswer::ok(true);
}

CloudAnswer accountWipeAll(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    accountRecordWipe(cloud, "all", body);
    const auto job = static_cast<std::int64_t>(accountState(cloud)["wipes"].size());
    // Status 1: the job is running; the screen checks it again later.
    return CloudAnswer::ok(Json{{"status", 1}, {"id", job}, {"result", nullptr}});
}

CloudAnswer accountCodeSent(LocalCloud& cloud, const CloudRequest&) {
    accountState(cloud);
    return CloudAnswer::ok(true);
}

CloudAnswer accountDeactivate(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!accountPasswordMatches(cloud, body)) {
        return CloudAnswer::error(200, 1, QStringLiteral("Wrong user name or password"));
    }
    accountState(cloud)["deactivated"] = accountText(body, "username");
    return CloudAnswer::ok(true);
}

}  // namespace

void addAccountEndpoints(LocalCloud& cloud) {
    const QString post = QStringLiteral("POST");
    cloud.route(post, QStringLiteral("/api/getAccountDetail"), &accountDetail);
    cloud.route(post, QStringLiteral("/api/getAccountByPasswordOrPincode"), &accountCheck);
    cloud.route(post, QStringLiteral("/api/orders/purge"), &accountPurgeOrders);
    cloud.route(post, QStringLiteral("/api/softDeleteAllShopData"), &accountWipeAll);
    cloud.route(post, QStringLiteral("/api/sendMailOTP"), &accountCodeSent);
    cloud.route(post, QStringLiteral("/api/sendOTP"), &accountCodeSent);
    cloud.route(post, QStringLiteral("/api/system/deactiveAccount"), &accountDeactivate);
}

}  // namespace local_cloud
