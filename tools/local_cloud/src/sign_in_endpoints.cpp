#include "local_cloud/local_cloud.h"

#include <QUuid>

// The sign-in endpoints of the demo shop, from fixtures/accounts.json. An account signs in with
// "user" and "pass", or with "pin_code" (and "shop_code" when given); a device with
// "login_type" 2 and its "device_code" (compared exactly); a stored session with "login_type" 4,
// "shop_id" and a token issued earlier this run. Every account sign-in issues a fresh random
// token; the shop's hosts in the answer are this server's own address, so the program's later
// calls come back here (over HTTPS when the server runs with a certificate).
namespace local_cloud {
namespace {

std::optional<std::int64_t> signInInt(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key)) return std::nullopt;
    const Json& value = body[key];
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) {
        bool ok = false;
        const qint64 parsed = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
        if (ok) return parsed;
    }
    return std::nullopt;
}

std::string signInText(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key) || !body[key].is_string()) return {};
    return body[key].get<std::string>();
}

// The bearer token of the request when it is one this run issued.
std::optional<QString> signInBearer(LocalCloud& cloud, const CloudRequest& request) {
    const QByteArray header = request.header("Authorization");
    if (!header.startsWith("Bearer ")) return std::nullopt;
    const QString token = QString::fromUtf8(header.mid(7));
    if (!cloud.issuedTokens().contains(token)) return std::nullopt;
    return token;
}

CloudAnswer signInRefused() {
    return CloudAnswer::error(200, 1, QStringLiteral("Wrong credentials"));
}

CloudAnswer signInUnauthorized() {
    return CloudAnswer::error(401, 401, QStringLiteral("Unauthenticated"));
}

// The fixture's list under the key, by reference (pointers into it stay valid).
const Json& signInList(LocalCloud& cloud, const char* key) {
    static const Json kEmpty = Json::array();
    const Json& data = cloud.signInData();
    if (!data.is_object() || !data.contains(key) || !data[key].is_array()) return kEmpty;
    return data[key];
}

const Json* signInAccount(LocalCloud& cloud, std::int64_t accountId) {
    for (const Json& account : signInList(cloud, "accounts")) {
        if (account.value("id", std::int64_t(0)) == accountId) return &account;
    }
    return nullptr;
}

const Json* signInRole(LocalCloud& cloud, std::int64_t roleId) {
    for (const Json& role : signInList(cloud, "roles")) {
        if (role.value("id", std::int64_t(0)) == roleId) return &role;
    }
    return nullptr;
}

CloudAnswer signInAccountAnswer(LocalCloud& cloud, const Json& fixtureAccount) {
    // A copy: recording the session below may move the fixture's values.
    const Json account = fixtureAccount;
    const QString token = QStringLiteral("lc-") + QUuid::createUuid().toString(QUuid::Id128);
    cloud.issuedTokens().append(token);
    cloud.signInData()["sessions"][token.toStdString()] = account.value("id", std::int64_t(0));
    const std::string host = QStringLiteral("127.0.0.1:%1").arg(cloud.port()).toStdString();
    Json shop = Json::object();
    shop["account_id"] = account["id"];
    // A registered shop's owner signs in to that shop; the fixture's accounts to the demo shop.
    shop["shop_id"] = account.value("shop_id", cloud.demoShopId());
    shop["main_shop_flg"] = 1;
    shop["api_domain"] = host;
    shop["v2_api_domain"] = host;
    shop["image_domain"] = host;
    shop["ws_auth_api_domain"] = host;
    Json data = Json::object();
    data["id"] = account["id"];
    data["access_token"] = token.toStdString();
    data["business_areas"] = cloud.signInData().value("business_areas", 1);
    data["account_shops"] = Json::array({shop});
    return CloudAnswer::ok(std::move(data));
}

// Keeps the device codes each computer ("device_id") signed in with, latest first, one entry a
// code.
void signInRecordDevice(LocalCloud& cloud, const Json& body, const Json& device) {
    const std::string computer = signInText(body, "device_id");
    if (computer.empty()) return;
    Json& history = cloud.signInData()["device_history"][computer];
    if (!history.is_array()) history = Json::array();
    const std::string code = device.value("device_code", std::string());
    Json kept = Json::array();
    Json entry = Json::object();
    entry["id"] = static_cast<std::int64_t>(cloud.signInData().value("device_history_next", 1));
    cloud.signInData()["device_history_next"] = entry["id"].get<std::int64_t>() + 1;
    entry["shop_id"] = cloud.demoShopId();
    entry["device_id"] = computer;
    entry["device_code"] = code;
    entry["shop_name"] = "Zentil Demo Café";
    entry["device_name"] = device.value("name", std::string());
    entry["device_type"] = device.value("device_type", std::int64_t(0));
    kept.push_back(entry);
    for (const Json& earlier : history) {
        if (earlier.value("device_code", std::string()) != code) kept.push_back(earlier);
    }
    history = std::move(kept);
}

CloudAnswer deviceHistory(LocalCloud& cloud, const CloudRequest& request) {
    const std::string computer = signInText(request.json(), "device_id");
    const Json& all = cloud.signInData()["device_history"];
    if (computer.empty() || !all.is_object() || !all.contains(computer)) {
        return CloudAnswer::ok(Json::array());
    }
    return CloudAnswer::ok(all[computer]);
}

CloudAnswer signInDeviceAnswer(LocalCloud& cloud, const Json& body, const std::optional<QString>& token) {
    const std::string code = signInText(body, "device_code");
    for (const Json& device : signInList(cloud, "devices")) {
        if (code.empty() || device.value("device_code", std::string()) != code) continue;
        Json data = device;
        data["shop_id"] = cloud.demoShopId();
        signInRecordDevice(cloud, body, data);
        // The channel service admits this token as this device from now on.
        if (token) bindChannelDevice(cloud, *token, QString::fromStdString(code));
        return CloudAnswer::ok(std::move(data));
    }
    return CloudAnswer::error(200, 1, QStringLiteral("Device not found"));
}

CloudAnswer systemLogin(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    const std::optional<std::int64_t> loginType = signInInt(body, "login_type");
    if (loginType == 2) return signInDeviceAnswer(cloud, body, signInBearer(cloud, request));
    const Json& accounts = signInList(cloud, "accounts");
    if (loginType == 4) {
        const QString token = QString::fromStdString(signInText(body, "token"));
        if (signInInt(body, "shop_id") != cloud.demoShopId() || !cloud.issuedTokens().contains(token)) {
            return signInRefused();
        }
        return signInAccountAnswer(cloud, accounts.empty() ? Json::object() : accounts.front());
    }
    for (const Json& account : accounts) {
        const bool byPassword = account.contains("pass") && !signInText(body, "user").empty() &&
                                signInText(body, "user") == account.value("user", std::string()) &&
                                signInText(body, "pass") == account.value("pass", std::string());
        const bool byPin = account.contains("pin_code") && !signInText(body, "pin_code").empty() &&
                           signInText(body, "pin_code") == account.value("pin_code", std::string()) &&
                           (!body.contains("shop_code") ||
                            signInText(body, "shop_code") == account.value("shop_code", std::string()));
        if (byPassword || byPin) return signInAccountAnswer(cloud, account);
    }
    return signInRefused();
}

CloudAnswer shopLogin(LocalCloud& cloud, const CloudRequest& request) {
    const std::optional<QString> token = signInBearer(cloud, request);
    if (!token) return signInUnauthorized();
    const Json body = request.json();
    const std::optional<std::int64_t> accountId = signInInt(body, "account_id");
    const Json* account = accountId ? signInAccount(cloud, *accountId) : nullptr;
    const std::int64_t shopId = account ? account->value("shop_id", cloud.demoShopId()) : 0;
    if (account == nullptr || signInInt(body, "shop_id") != shopId) {
        return signInRefused();
    }
    const std::int64_t roleId = account->value("role_permission_id", std::int64_t(0));
    const Json* role = signInRole(cloud, roleId);
    const std::string shopName =
        account->value("shop_name", QStringLiteral("Zentil Demo Café").toStdString());
    Json roleData = Json::object();
    roleData["account_id"] = *accountId;
    roleData["shop_id"] = shopId;
    roleData["shop_name"] = shopName;
    roleData["role_permission_id"] = roleId;
    roleData["role_account"] = Json::array();
    roleData["permission_menu"] = role ? role->value("permission_keys", Json::array()) : Json::array();
    Json data = Json::object();
    data["id"] = *accountId;
    data["token"] = token->toStdString();
    data["shop_id"] = shopId;
    data["shop_name"] = shopName;
    data["shop_code"] = "DEMO1001";
    data["username"] = account->value("username", std::string());
    data["full_name"] = account->value("full_name", std::string());
    data["role"] = account->value("role", std::int64_t(0));
    data["role_permission_id"] = roleId;
    data["main_type"] = account->value("main_type", std::int64_t(2));
    data["role_permission_data"] = Json::array({roleData});
    return CloudAnswer::ok(std::move(data));
}

CloudAnswer accountRoles(LocalCloud& cloud, const CloudRequest& request) {
    const std::optional<QString> token = signInBearer(cloud, request);
    if (!token) return signInUnauthorized();
    Json list = Json::array();
    const std::int64_t accountId =
        cloud.signInData()["sessions"].value(token->toStdString(), std::int64_t(0));
    const Json* account = signInAccount(cloud, accountId);
    const Json* role =
        account ? signInRole(cloud, account->value("role_permission_id", std::int64_t(0))) : nullptr;
    if (role != nullptr) {
        Json entry = Json::object();
        entry["shop_id"] = cloud.demoShopId();
        entry["role"] = Json{{"permission_keys", role->value("permission_keys", Json::array())}};
        list.push_back(entry);
    }
    return CloudAnswer::ok(std::move(list));
}

CloudAnswer lastDeviceUsed(LocalCloud& cloud, const CloudRequest& request) {
    if (!signInBearer(cloud, request)) return signInUnauthorized();
    return CloudAnswer::ok(Json{{"require_logout", false}});
}

CloudAnswer logout(LocalCloud& cloud, const CloudRequest& request) {
    if (const std::optional<QString> token = signInBearer(cloud, request)) {
        cloud.issuedTokens().removeAll(*token);
    }
    return CloudAnswer::ok(nullptr);
}

}  // namespace

void addSignInEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/system/login"), systemLogin);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/login"), shopLogin);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/account/roles"), accountRoles);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/account/check-last-device-used"),
                lastDeviceUsed);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/logout"), logout);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/system/getListDeviceCodeLogged"),
                deviceHistory);
}

}  // namespace local_cloud
