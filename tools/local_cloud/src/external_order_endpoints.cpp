#include "local_cloud/local_cloud.h"

#include <QDateTime>

#include <algorithm>
#include <string>
#include <vector>

// The online-order endpoints over the orders that addOrderEndpoints keeps:
// - "/api/getOrdersByStatus": the board's pages, newest order first, filtered by status, order
//   type, period and search key, "limit" to a page;
// - "/api/orders/{id}/cancel": cancels an order unless it is being delivered (6), completed (14)
//   or already cancelled (5);
// - "/api/external-orders/claim-confirmation": the first till to ask holds the right to confirm
//   an order for two minutes; the holder may ask again, others are refused with the holder's code.
namespace local_cloud {
namespace {

constexpr qint64 kExternalClaimLeaseMs = 120'000;

std::vector<std::int64_t> externalNumbers(const Json& value) {
    std::vector<std::int64_t> out;
    auto add = [&](const Json& v) {
        if (v.is_number_integer()) out.push_back(v.get<std::int64_t>());
        if (v.is_string()) {
            const std::string text = v.get<std::string>();
            std::size_t start = 0;
            while (start <= text.size()) {
                const std::size_t end = std::min(text.find(',', start), text.size());
                try {
                    const std::string part = text.substr(start, end - start);
                    if (part.find_first_not_of(' ') != std::string::npos) out.push_back(std::stoll(part));
                } catch (...) {
                }
                start = end + 1;
            }
        }
    };
    if (value.is_array()) {
        for (const Json& v : value) add(v);
    } else {
        add(value);
    }
    return out;
}

std::int64_t externalInt(const Json& order, const char* key) {
    const std::vector<std::int64_t> n = externalNumbers(order.value(key, Json()));
    return n.empty() ? 0 : n.front();
}

std::string externalText(const Json& order, const char* key) {
    const Json v = order.value(key, Json());
    return v.is_string() ? v.get<std::string>() : std::string();
}

bool externalMatches(const Json& order, const Json& body) {
    auto in = [&](const char* filter, const char* key) {
        const std::vector<std::int64_t> wanted = externalNumbers(body.value(filter, Json()));
        return wanted.empty() ||
               std::find(wanted.begin(), wanted.end(), externalInt(order, key)) != wanted.end();
    };
    if (!in("status", "status") || !in("type", "type")) return false;
    const std::string date = externalText(order, "order_date");
    const std::string from = externalText(body, "date_start");
    const std::string to = externalText(body, "date_end");
    if (!from.empty() && date < from) return false;
    if (!to.empty() && date > to) return false;
    const std::string key = externalText(body, "search_key");
    if (!key.empty() && externalText(order, "code").find(key) == std::string::npos &&
        externalText(order, "customer_name").find(key) == std::string::npos) {
        return false;
    }
    return true;
}

Json& externalOrders(LocalCloud& cloud) {
    Json& state = cloud.state("orders");
    if (state.is_null()) state = Json{{"orders", Json::object()}, {"accepted", 0}};
    return state["orders"];
}

CloudAnswer externalOrdersByStatus(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("No JSON body"));
    std::vector<Json> rows;
    for (const auto& [key, order] : externalOrders(cloud).items()) {
        if (externalMatches(order, body)) rows.push_back(order);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
        return externalText(a, "order_date") > externalText(b, "order_date");
    });
    const std::int64_t limit = std::max<std::int64_t>(1, externalInt(body, "limit") ? externalInt(body, "limit") : 20);
    const std::int64_t page = std::max<std::int64_t>(1, externalInt(body, "page"));
    const std::int64_t total = std::int64_t(rows.size());
    const std::int64_t last = std::max<std::int64_t>(1, (total + limit - 1) / limit);
    Json data = Json::array();
    for (std::int64_t i = (page - 1) * limit; i < std::min(total, page * limit); ++i) {
        data.push_back(rows[std::size_t(i)]);
    }
    return CloudAnswer::ok(Json{{"orders", Json{{"data", std::move(data)},
                                                {"current_page", page},
                                                {"total", total},
                                                {"last_page", last}}}});
}

CloudAnswer externalCancelOrder(LocalCloud& cloud, const CloudRequest& request) {
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const std::string id = parts.size() >= 3 ? parts.at(2).toStdString() : std::string();
    Json& orders = externalOrders(cloud);
    if (!orders.contains(id)) return CloudAnswer::error(404, 404, QStringLiteral("No such order"));
    Json& order = orders[id];
    const std::int64_t status = externalInt(order, "status");
    if (status == 6 || status == 14 || status == 5) {
        return CloudAnswer::error(422, 422, QStringLiteral("The order can no longer be cancelled"));
    }
    const Json body = request.json();
    order["status"] = 5;
    if (body.is_object() && body.contains("reason")) order["cancel_reason"] = body["reason"];
    order["version_code"] = externalInt(order, "version_code") + 1;
    return CloudAnswer::ok(order);
}

CloudAnswer externalClaimConfirmation(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::string order = body.is_object() ? externalText(body, "order_id") : std::string();
    const std::string device = body.is_object() ? externalText(body, "device_code") : std::string();
    if (order.empty() || device.empty()) {
        return CloudAnswer::error(400, 400, QStringLiteral("order_id and device_code are needed"));
    }
    Json& claims = cloud.state("external_order_claims");
    if (!claims.is_object()) claims = Json::object();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (claims.contains(order)) {
        const Json& held = claims[order];
        const bool live = now - held.value("at", qint64(0)) < kExternalClaimLeaseMs;
        if (live && held.value("device_code", std::string()) != device) {
            return CloudAnswer::ok(Json{{"claimed", false},
                                        {"device_code", held.value("device_code", std::string())}});
        }
    }
    claims[order] = Json{{"device_code", device}, {"at", now}};
    return CloudAnswer::ok(Json{{"claimed", true}, {"device_code", device}});
}

}  // namespace

void addExternalOrderEndpoints(LocalCloud& cloud) {
    const QString post = QStringLiteral("POST");
    cloud.route(post, QStringLiteral("/api/getOrdersByStatus"), &externalOrdersByStatus);
    cloud.route(post, QStringLiteral("/api/orders/{id}/cancel"), &externalCancelOrder);
    cloud.route(post, QStringLiteral("/api/external-orders/claim-confirmation"),
                &externalClaimConfirmation);
}

}  // namespace local_cloud
