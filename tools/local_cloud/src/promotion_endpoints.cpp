#include "local_cloud/local_cloud.h"

#include <QDir>
#include <QFile>

// The promotion family of the system API: the shop's promotion list, one promotion by id, and
// the one validation path that checks promotion codes ("type" "promotion_code") and vouchers
// alike, from `promotions.json`. Each answer is a fresh copy: a test may change the state in
// between to play a server whose list changed.
namespace local_cloud {
namespace {

Json& promotionEndpointsState(LocalCloud& cloud) {
    Json& state = cloud.state("promotions");
    if (state.is_null()) {
        QFile file(QDir(cloud.fixturesDir()).filePath(QStringLiteral("promotions.json")));
        if (file.open(QIODevice::ReadOnly)) {
            state = Json::parse(file.readAll().toStdString(), nullptr, false);
        }
        if (!state.is_object()) state = Json::object();
        for (const char* list : {"promotions", "promotion_codes", "vouchers"}) {
            if (!state[list].is_array()) state[list] = Json::array();
        }
    }
    return state;
}

const Json* promotionEndpointsById(LocalCloud& cloud, const Json& id) {
    for (const Json& promotion : promotionEndpointsState(cloud)["promotions"]) {
        if (promotion.is_object() && promotion.value("id", Json()) == id) return &promotion;
    }
    return nullptr;
}

CloudAnswer getPromotions(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("shop_id")) {
        return CloudAnswer::error(400, 400, QStringLiteral("shop_id is required"));
    }
    const bool activeOnly = body.value("is_actived_flg", Json()) == Json(1);
    const bool withDetails = body.value("with_details", Json()) == Json(1);
    Json list = Json::array();
    for (const Json& promotion : promotionEndpointsState(cloud)["promotions"]) {
        if (!promotion.is_object()) continue;
        if (promotion.value("shop_id", Json()) != body["shop_id"]) continue;
        if (activeOnly && promotion.value("is_actived_flg", Json(1)) != Json(1)) continue;
        Json copy = promotion;
        if (!withDetails) copy.erase("promotion_detail");
        list.push_back(std::move(copy));
    }
    return CloudAnswer::ok(std::move(list));
}

CloudAnswer getPromotionById(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("id")) {
        return CloudAnswer::error(400, 400, QStringLiteral("id is required"));
    }
    const Json* promotion = promotionEndpointsById(cloud, body["id"]);
    // The real service answers an unknown id with a success envelope and no data.
    return CloudAnswer::ok(promotion ? *promotion : Json());
}

// {"status", "message", "promotion", "customer", "promotion_code"}: "invalid" for an unknown or
// spent code and for a code bound to another customer than the body's "customer_id".
CloudAnswer validatePromotionCode(LocalCloud& cloud, const Json& body) {
    Json answer = Json::object();
    const Json code = body.value("code", Json());
    const Json* entry = nullptr;
    for (const Json& candidate : promotionEndpointsState(cloud)["promotion_codes"]) {
        if (candidate.is_object() && candidate.value("code", Json()) == code) entry = &candidate;
    }
    const auto invalid = [&answer](const std::string& message) {
        answer["status"] = "invalid";
        answer["message"] = message;
        return CloudAnswer::ok(answer);
    };
    if (entry == nullptr) return invalid("Mã khuyến mãi không tồn tại");
    if (entry->value("status", std::string()) == "invalid") {
        return invalid(entry->value("message", std::string()));
    }
    const Json customer = entry->value("customer", Json());
    if (customer.is_object() && body.contains("customer_id") &&
        body["customer_id"] != customer.value("customer_id", Json())) {
        return invalid("Mã khuyến mãi không áp dụng cho khách hàng này");
    }
    const Json* promotion = promotionEndpointsById(cloud, entry->value("promotion_id", Json()));
    answer["status"] = "valid";
    answer["message"] = "";
    answer["promotion"] = promotion ? *promotion : Json();
    answer["customer"] = customer;
    answer["promotion_code"] = {{"code", entry->value("code", Json())},
                                {"expired_date", entry->value("expired_date", Json(""))}};
    return CloudAnswer::ok(std::move(answer));
}

CloudAnswer validateVoucher(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("code")) {
        return CloudAnswer::error(400, 400, QStringLiteral("code is required"));
    }
    if (body.value("type", Json()) == Json("promotion_code")) return validatePromotionCode(cloud, body);
    Json list = Json::array();
    for (const Json& voucher : promotionEndpointsState(cloud)["vouchers"]) {
        if (voucher.is_object() && voucher.value("code", Json()) == body["code"]) list.push_back(voucher);
    }
    return CloudAnswer::ok(std::move(list));
}

// Code locks: one entry per (shop, promotion, code, order). A code is single-use unless its
// `promotion_codes` entry says "multi_use": true, and then a second order's lock is refused
// (HTTP 409) until the first order releases it.
Json& promotionLockEntries(LocalCloud& cloud) {
    Json& state = cloud.state("promotion_locks");
    if (!state.is_object()) state = Json::object();
    if (!state["locks"].is_array()) state["locks"] = Json::array();
    return state["locks"];
}

bool promotionLockIsMultiUse(LocalCloud& cloud, const Json& code) {
    for (const Json& entry : promotionEndpointsState(cloud)["promotion_codes"]) {
        if (entry.is_object() && entry.value("code", Json()) == code) {
            return entry.value("multi_use", false) == true;
        }
    }
    return false;
}

bool promotionLockIdIsUsable(const Json& id) {
    return id.is_number_integer() && id.get<std::int64_t>() != 0;
}

CloudAnswer lockPromotion(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("shop_id") || !body.value("order_id", Json()).is_string() ||
        !promotionLockIdIsUsable(body.value("promotion_id", Json())) ||
        !body.value("promotion_code", Json()).is_string() || body.contains("promotions")) {
        return CloudAnswer::error(400, 400, QStringLiteral("order_id, promotion_id and promotion_code are required"));
    }
    Json& locks = promotionLockEntries(cloud);
    const Json lock = {{"shop_id", body["shop_id"]},
                       {"promotion_id", body["promotion_id"]},
                       {"promotion_code", body["promotion_code"]},
                       {"order_id", body["order_id"]}};
    const bool multiUse = promotionLockIsMultiUse(cloud, body["promotion_code"]);
    for (const Json& held : locks) {
        if (held == lock) return CloudAnswer::ok(lock);
        if (!multiUse && held["shop_id"] == lock["shop_id"] &&
            held["promotion_id"] == lock["promotion_id"] &&
            held["promotion_code"] == lock["promotion_code"]) {
            return CloudAnswer::error(409, 409, QStringLiteral("Mã khuyến mãi đang được dùng cho đơn khác"));
        }
    }
    locks.push_back(lock);
    return CloudAnswer::ok(lock);
}

CloudAnswer unlockPromotion(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const Json list = body.is_object() ? body.value("promotions", Json()) : Json();
    if (!body.is_object() || !body.contains("shop_id") || !body.value("order_id", Json()).is_string() ||
        !list.is_array() || list.empty() || body.contains("promotion_code")) {
        return CloudAnswer::error(400, 400, QStringLiteral("order_id and promotions are required"));
    }
    Json& locks = promotionLockEntries(cloud);
    Json released = Json::array();
    for (const Json& item : list) {
        if (!item.is_object()) continue;
        const Json lock = {{"shop_id", body["shop_id"]},
                           {"promotion_id", item.value("promotion_id", Json())},
                           {"promotion_code", item.value("promotion_code", Json())},
                           {"order_id", body["order_id"]}};
        for (auto it = locks.begin(); it != locks.end(); ++it) {
            if (*it == lock) {
                released.push_back(lock);
                locks.erase(it);
                break;
            }
        }
    }
    return CloudAnswer::ok(std::move(released));
}

}  // namespace

void addPromotionEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getPromotions"), getPromotions);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getPromotionById"), getPromotionById);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/validateVoucher"), validateVoucher);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/promotions/lock-promotion"), lockPromotion);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/promotions/unlock-promotion"),
                unlockPromotion);
}

}  // namespace local_cloud
