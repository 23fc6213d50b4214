#include "local_cloud/local_cloud.h"

#include <string>

// The money-fund endpoints. The demo shop has cash (the default), a bank account showing VietQR
// codes, a MoMo account (its provider settings are test values) and customer points, in two
// groups. "/api/getListAsset" answers the groups, keyed by id, when the body has
// "asset_group_flg" true; edits change the list; "checkAsset" is 1 for funds with provider
// settings.
namespace local_cloud {
namespace {

constexpr std::int64_t kFundsFirstNewId = 5101;

Json fundsRow(std::int64_t id, std::int64_t shop, const char* name, std::int64_t type,
              Json eWalletType, int isDefault) {
    return Json{{"id", id},
                {"shop_id", shop},
                {"name", name},
                {"asset_currency", "đ"},
                {"type", type},
                {"currency_denomination", nullptr},
                {"e_wallet_type", std::move(eWalletType)},
                {"e_wallet_info", nullptr},
                {"default_flg", isDefault},
                {"no_revenue_flg", 0},
                {"flg_scan_qr", 0},
                {"vietqr_flg", 0},
                {"vietqr_params", nullptr},
                {"external_app_identifies", Json::array()}};
}

Json& fundsState(LocalCloud& cloud) {
    Json& state = cloud.state("funds");
    if (state.is_null()) {
        const std::int64_t shop = cloud.demoShopId();
        Json cash = fundsRow(5001, shop, "Tiền mặt", 0, nullptr, 1);
        Json bank = fundsRow(5002, shop, "Chuyển khoản", 1, 0, 0);
        bank["vietqr_flg"] = 1;
        bank["vietqr_params"] = R"({"accountNo":"0011001234567","accountName":"ZENTIL DEMO","acqId":"970436","acqName":"Vietcombank","addInfor":"","amount":0,"logo":"","template":"compact","binCode":970436})";
        Json momo = fundsRow(5003, shop, "MoMo", 2, 1, 0);
        momo["e_wallet_info"] = R"({"partner_code":"DEMO","access_key":"demo-access","secret_key":"demo-secret"})";
        momo["flg_scan_qr"] = 1;
        Json points = fundsRow(5004, shop, "Điểm", 3, 0, 0);
        state = Json{{"nextId", kFundsFirstNewId},
                     {"funds", Json::array({cash, bank, momo, points})},
                     {"groups", Json::array({Json{{"id", 1}, {"name", "Tiền mặt"}, {"members", {5001}}},
                                             Json{{"id", 2}, {"name", "Chuyển khoản và ví"},
                                                  {"members", {5002, 5003}}}})}};
    }
    return state;
}

std::int64_t fundsShopOf(LocalCloud& cloud, const Json& body) {
    if (body.is_object() && body.contains("shop_id") && body["shop_id"].is_number_integer()) {
        return body["shop_id"].get<std::int64_t>();
    }
    return cloud.demoShopId();
}

CloudAnswer fundsList(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::int64_t shop = fundsShopOf(cloud, body);
    Json& state = fundsState(cloud);
    const bool groups = body.is_object() && body.value("asset_group_flg", false) == true;
    if (!groups) {
        Json out = Json::array();
        for (const Json& fund : state["funds"]) {
            if (fund.value("shop_id", std::int64_t(0)) == shop) out.push_back(fund);
        }
        return CloudAnswer::ok(std::move(out));
    }
    Json out = Json::object();
    for (const Json& group : state["groups"]) {
        Json assets = Json::array();
        for (const Json& member : group["members"]) {
            for (const Json& fund : state["funds"]) {
                if (fund["id"] == member && fund.value("shop_id", std::int64_t(0)) == shop) {
                    assets.push_back(fund);
                }
            }
        }
        out[std::to_string(group["id"].get<std::int64_t>())] =
            Json{{"id", group["id"]}, {"name", group["name"]}, {"assets", std::move(assets)}};
    }
    return CloudAnswer::ok(std::move(out));
}

const char* const kFundsKeys[] = {"name", "asset_currency", "type", "default_flg",
                                  "no_revenue_flg", "vietqr_flg", "vietqr_params"};

CloudAnswer fundsSave(LocalCloud& cloud, const CloudRequest& request, bool create) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    Json& state = fundsState(cloud);
    Json* row = nullptr;
    if (create) {
        const std::int64_t id = state["nextId"].get<std::int64_t>();
        state["nextId"] = id + 1;
        state["funds"].push_back(fundsRow(id, fundsShopOf(cloud, body), "", 0, nullptr, 0));
        row = &state["funds"].back();
    } else {
        const Json id = body.value("id", Json());
        for (Json& fund : state["funds"]) {
            if (fund["id"] == id) row = &fund;
        }
        if (row == nullptr) return CloudAnswer::error(200, 404, QStringLiteral("Not found"));
    }
    for (const char* key : kFundsKeys) {
        if (body.contains(key)) (*row)[key] = body[key];
    }
    return CloudAnswer::ok(*row);
}

CloudAnswer fundsDelete(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("id")) {
        return CloudAnswer::error(400, 400, QStringLiteral("No id"));
    }
    Json kept = Json::array();
    for (Json& fund : fundsState(cloud)["funds"]) {
        if (fund["id"] != body["id"]) kept.push_back(std::move(fund));
    }
    fundsState(cloud)["funds"] = std::move(kept);
    return CloudAnswer::ok(true);
}

CloudAnswer fundsCheck(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("id")) {
        return CloudAnswer::error(400, 400, QStringLiteral("No id"));
    }
    for (const Json& fund : fundsState(cloud)["funds"]) {
        if (fund["id"] == body["id"]) return CloudAnswer::ok(fund["e_wallet_info"].is_null() ? 0 : 1);
    }
    return CloudAnswer::ok(0);
}

}  // namespace

void addFundsEndpoints(LocalCloud& cloud) {
    const QString post = QStringLiteral("POST");
    cloud.route(post, QStringLiteral("/api/getListAsset"), &fundsList);
    cloud.route(post, QStringLiteral("/api/newAsset"),
                [](LocalCloud& c, const CloudRequest& r) { return fundsSave(c, r, true); });
    cloud.route(post, QStringLiteral("/api/updateAsset"),
                [](LocalCloud& c, const CloudRequest& r) { return fundsSave(c, r, false); });
    cloud.route(post, QStringLiteral("/api/deleteAsset"), &fundsDelete);
    cloud.route(post, QStringLiteral("/api/ewalletSettings/checkAsset"), &fundsCheck);
}

}  // namespace local_cloud
