#include "local_cloud/local_cloud.h"

#include <QDir>
#include <QFile>

// Shop registration: the phone number's availability, the one-time code (fixed by the fixture,
// so tests and the demo can type it), its check, and the registration, which creates a shop of
// its own with an owner account that can sign in at once; plus the country, area and business
// type lists of the registration form (fixtures/registration.json).
namespace local_cloud {
namespace {

constexpr std::int64_t kRegisterFirstShopId = 1101;
constexpr std::int64_t kRegisterFirstAccountId = 2201;

Json& registerState(LocalCloud& cloud) {
    Json& state = cloud.state("register");
    if (!state.is_null()) return state;
    QFile file(QDir(cloud.fixturesDir()).filePath(QStringLiteral("registration.json")));
    Json fixture = Json::object();
    if (file.open(QIODevice::ReadOnly)) {
        fixture = Json::parse(file.readAll().toStdString(), nullptr, false);
        if (fixture.is_discarded()) fixture = Json::object();
    }
    state = Json{{"fixture", fixture},
                 {"sent", Json::array()},
                 {"verified", Json::object()},
                 {"registered", Json::array()},
                 {"nextShopId", kRegisterFirstShopId},
                 {"nextAccountId", kRegisterFirstAccountId}};
    return state;
}

std::string registerText(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key) || !body[key].is_string()) return {};
    return body[key].get<std::string>();
}

CloudAnswer registerRefused(const char* message) {
    return CloudAnswer::error(200, 1, QString::fromUtf8(message));
}

bool registerPhoneTaken(LocalCloud& cloud, const std::string& phone) {
    const Json& accounts = cloud.signInData()["accounts"];
    if (!accounts.is_array()) return false;
    for (const Json& account : accounts) {
        if (account.value("phone", std::string()) == phone) return true;
    }
    return false;
}

CloudAnswer checkInfoRegister(LocalCloud& cloud, const CloudRequest& request) {
    const std::string phone = registerText(request.json(), "phone");
    if (phone.empty()) return CloudAnswer::error(400, 400, QStringLiteral("No phone"));
    if (registerPhoneTaken(cloud, phone)) return registerRefused("Số điện thoại đã được đăng ký");
    return CloudAnswer::ok(true);
}

CloudAnswer verifyPhoneNumber(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::string phone = registerText(body, "phone");
    if (phone.empty() || registerText(body, "signature").empty()) {
        return CloudAnswer::error(400, 400, QStringLiteral("No phone or signature"));
    }
    registerState(cloud)["sent"].push_back(phone);
    return CloudAnswer::ok(true);
}

std::string registerCode(LocalCloud& cloud) {
    return registerState(cloud)["fixture"].value("otp_code", std::string("135246"));
}

CloudAnswer verifyOtp(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::string phone = registerText(body, "phone");
    Json& state = registerState(cloud);
    bool sent = false;
    for (const Json& to : state["sent"]) sent = sent || to == phone;
    if (!sent || registerText(body, "otp_code") != registerCode(cloud)) {
        return registerRefused("Mã OTP không đúng");
    }
    state["verified"][phone] = true;
    return CloudAnswer::ok(true);
}

CloudAnswer registerShop(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::string phone = registerText(body, "phone");
    Json& state = registerState(cloud);
    if (!state["verified"].value(phone, false) ||
        registerText(body, "otp_code") != registerCode(cloud)) {
        return registerRefused("Số điện thoại chưa được xác thực");
    }
    if (registerPhoneTaken(cloud, phone)) return registerRefused("Số điện thoại đã được đăng ký");
    for (const char* key : {"username", "password", "shop_name"}) {
        if (registerText(body, key).empty())
            return CloudAnswer::error(400, 400, QStringLiteral("Missing field"));
    }
    const std::int64_t shopId = state["nextShopId"].get<std::int64_t>();
    const std::int64_t accountId = state["nextAccountId"].get<std::int64_t>();
    state["nextShopId"] = shopId + 1;
    state["nextAccountId"] = accountId + 1;
    Json account = Json::object();
    account["id"] = accountId;
    account["user"] = registerText(body, "username");
    account["pass"] = registerText(body, "password");
    account["phone"] = phone;
    account["full_name"] = registerText(body, "shop_name");
    account["username"] = registerText(body, "username");
    account["role"] = 2;
    account["role_permission_id"] = 501;
    account["main_type"] = body.value("main_type", Json(1));
    account["shop_id"] = shopId;
    account["shop_name"] = registerText(body, "shop_name");
    cloud.signInData()["accounts"].push_back(account);
    Json record = body;
    record.erase("password");
    record["shop_id"] = shopId;
    record["account_id"] = accountId;
    state["registered"].push_back(record);
    return CloudAnswer::ok(Json{{"shop_id", shopId}, {"account_id", accountId}});
}

CloudAnswer listCountry(LocalCloud& cloud, const CloudRequest&) {
    return CloudAnswer::ok(registerState(cloud)["fixture"].value("countries", Json::array()));
}

CloudAnswer unifiedProvinces(LocalCloud& cloud, const CloudRequest& request) {
    const QString country = request.query.queryItemValue(QStringLiteral("country_code"));
    if (!country.isEmpty() && country != QLatin1String("VN")) return CloudAnswer::ok(Json::array());
    return CloudAnswer::ok(registerState(cloud)["fixture"].value("provinces", Json::array()));
}

CloudAnswer regionTowns(LocalCloud& cloud, const CloudRequest& request) {
    const std::string country = registerText(request.json(), "country_code");
    const Json& all = registerState(cloud)["fixture"]["region_towns"];
    if (!all.is_object() || !all.contains(country)) return CloudAnswer::ok(Json::array());
    return CloudAnswer::ok(all[country]);
}

CloudAnswer businessTypes(LocalCloud& cloud, const CloudRequest&) {
    return CloudAnswer::ok(registerState(cloud)["fixture"].value("business_types", Json::array()));
}

}  // namespace

void addRegisterEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/system/checkInfoRegister"),
                checkInfoRegister);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/system/verify-phone-number"),
                verifyPhoneNumber);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/system/verify-otp"), verifyOtp);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/system/register"), registerShop);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getListCountry"), listCountry);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/public/location/provinces"),
                unifiedProvinces);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getRegionTowns"), regionTowns);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/get-business-type"), businessTypes);
}

}  // namespace local_cloud
