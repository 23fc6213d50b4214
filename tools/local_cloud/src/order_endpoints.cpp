#include "local_cloud/local_cloud.h"

#include <algorithm>
#include <string>
#include <vector>

// The order endpoints. Uploaded orders are kept for the run under the key the client knows them
// by ("order_local_id", or "order_id" for a public order, "source_id_return" for a return) and
// their "version_code", as an idempotent server keeps them: a version it already holds is
// answered "order_duplicate" and stored nothing new, an older one "old_version" with the stored
// copy, a newer one replaces the stored order. Every commit of a new version counts as accepted.
namespace local_cloud {
namespace {

Json& seedOrders(LocalCloud& cloud) {
    Json& state = cloud.state("orders");
    if (state.is_null()) state = Json{{"orders", Json::object()}, {"accepted", 0}};
    return state;
}

std::string orderKeyText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    return {};
}

std::string orderKeyOf(const Json& body) {
    for (const char* key : {"order_local_id", "order_id", "source_id_return"}) {
        if (body.contains(key)) return orderKeyText(body[key]);
    }
    return {};
}

// A return is an order of its own beside the one it returns from: kept under its source and its
// local code, so a second return of the same order is new and a repeated one a duplicate.
std::string orderStoreKeyOf(const Json& body) {
    const std::string key = orderKeyOf(body);
    if (key.empty() || body.contains("order_local_id") || body.contains("order_id")) return key;
    if (!body.contains("source_id_return")) return key;
    return key + "#return:" + orderKeyText(body.value("code_local", Json()));
}

std::int64_t orderVersionOf(const Json& order) {
    const Json version = order.value("version_code", Json());
    return version.is_number_integer() ? version.get<std::int64_t>() : -1;
}

// The server's copy of an upload: the order's keys with its "id", and the lines each with its
// own "id" (a returned line, sent without one, takes its position).
Json orderServerCopy(const Json& body, const std::string& key) {
    Json order = Json::object();
    order["id"] = key;
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() == "product" || it.key() == "locale") continue;
        order[it.key()] = it.value();
    }
    Json lines = Json::array();
    if (body.contains("product") && body["product"].is_array()) {
        std::size_t index = 0;
        for (const Json& line : body["product"]) {
            Json copy = line;
            const std::string id = orderKeyText(line.value("order_product_local_id", Json()));
            copy["id"] = id.empty() ? key + "-" + std::to_string(index) : id;
            copy["order_id"] = key;
            lines.push_back(std::move(copy));
            ++index;
        }
    }
    order["order_product"] = std::move(lines);
    return order;
}

// {"server_status_return", "msg", "order" without its lines, "order_product"}.
Json orderAnswer(const char* status, const Json* stored) {
    Json data = Json::object();
    data["server_status_return"] = status;
    data["msg"] = "";
    if (stored) {
        Json order = *stored;
        Json lines = order.value("order_product", Json::array());
        order.erase("order_product");
        data["order"] = std::move(order);
        data["order_product"] = std::move(lines);
    }
    return data;
}

CloudAnswer orderSync(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("No JSON body"));
    const std::string key = orderStoreKeyOf(body);
    if (key.empty()) return CloudAnswer::error(400, 400, QStringLiteral("No order key"));
    Json& state = seedOrders(cloud);
    Json& orders = state["orders"];
    const std::int64_t version = orderVersionOf(body);
    if (orders.contains(key)) {
        const std::int64_t held = orderVersionOf(orders[key]);
        if (version == held) return CloudAnswer::ok(orderAnswer("order_duplicate", nullptr));
        if (version < held) return CloudAnswer::ok(orderAnswer("old_version", &orders[key]));
    }
    orders[key] = orderServerCopy(body, key);
    state["accepted"] = state["accepted"].get<std::int64_t>() + 1;
    return CloudAnswer::ok(orderAnswer("success", &orders[key]));
}

CloudAnswer orderSyncComplete(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("No JSON body"));
    Json& orders = seedOrders(cloud)["orders"];
    const std::string key = orderKeyOf(body);
    if (!orders.contains(key)) return CloudAnswer::error(404, 404, QStringLiteral("No such order"));
    if (orderVersionOf(body) > orderVersionOf(orders[key])) {
        orders[key] = orderServerCopy(body, key);
        Json& state = seedOrders(cloud);
        state["accepted"] = state["accepted"].get<std::int64_t>() + 1;
    }
    return CloudAnswer::ok(true);
}

CloudAnswer orderDetail(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::string key = body.is_object() ? orderKeyText(body.value("order_id", Json())) : "";
    const Json& orders = seedOrders(cloud)["orders"];
    if (!orders.contains(key)) return CloudAnswer::ok(nullptr);
    return CloudAnswer::ok(orders[key]);
}

// The numbers of a list filter as the client writes them ("2, 3"); empty for null or "".
std::vector<std::int64_t> orderListNumbers(const Json& value) {
    std::vector<std::int64_t> out;
    if (value.is_number_integer()) out.push_back(value.get<std::int64_t>());
    if (!value.is_string()) return out;
    const std::string text = value.get<std::string>();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        try {
            if (part.find_first_not_of(" ") != std::string::npos) out.push_back(std::stoll(part));
        } catch (...) {
        }
        start = end + 1;
    }
    return out;
}

std::int64_t orderListInt(const Json& order, const char* key) {
    const Json value = order.value(key, Json());
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) {
        try {
            return std::stoll(value.get<std::string>());
        } catch (...) {
        }
    }
    return 0;
}

bool orderListMatches(const Json& order, const Json& body) {
    auto inList = [&](const char* filter, const char* key) {
        const std::vector<std::int64_t> wanted = orderListNumbers(body.value(filter, Json()));
        if (wanted.empty()) return true;
        const std::int64_t value = orderListInt(order, key);
        return std::find(wanted.begin(), wanted.end(), value) != wanted.end();
    };
    if (!inList("payment_status", "payment_status") || !inList("status", "status")) return false;
    if (body.value("except_debt_flg", Json()) == 1 && orderListInt(order, "paid_type") == 2) return false;
    if (body.value("debt_flg", Json()) == 1 && orderListInt(order, "paid_type") != 2) return false;
    for (const char* key : {"area_id", "table_id", "asset_id"}) {
        const Json wanted = body.value(key, Json());
        if (wanted.is_number_integer() && orderListInt(order, key) != wanted.get<std::int64_t>()) {
            return false;
        }
    }
    const Json keyword = body.value("customer_keyword", Json());
    if (keyword.is_string() && !keyword.get<std::string>().empty()) {
        const std::string word = keyword.get<std::string>();
        bool found = false;
        for (const char* key : {"code", "customer_name", "customer_phone_number"}) {
            const Json value = order.value(key, Json());
            found = found || (value.is_string() && value.get<std::string>().find(word) != std::string::npos);
        }
        if (!found) return false;
    }
    return true;
}

// Without "page" every stored order as one page; with it the orders that pass the filters
// (statuses, debt, area, table, fund and the keyword on code, customer name or phone), newest
// upload last, "item_per_page" to a page.
CloudAnswer orderList(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    Json list = Json::array();
    for (const auto& [key, order] : seedOrders(cloud)["orders"].items()) {
        if (!body.is_object() || orderListMatches(order, body)) list.push_back(order);
    }
    const std::size_t count = list.size();
    if (!body.is_object() || !body.contains("page")) {
        return CloudAnswer::ok(Json{{"orders", std::move(list)}, {"current_page", 1}, {"total", count}});
    }
    const std::int64_t page = std::max<std::int64_t>(1, orderListInt(body, "page"));
    const std::int64_t perPage = std::max<std::int64_t>(1, orderListInt(body, "item_per_page"));
    Json slice = Json::array();
    for (std::int64_t i = (page - 1) * perPage; i < page * perPage && i < std::int64_t(count); ++i) {
        slice.push_back(list[std::size_t(i)]);
    }
    const std::int64_t pages = std::max<std::int64_t>(1, (std::int64_t(count) + perPage - 1) / perPage);
    return CloudAnswer::ok(Json{{"orders", std::move(slice)},
                                {"current_page", page},
                                {"total_page", pages},
                                {"total_item", count},
                                {"item_per_page", perPage}});
}

// The demo shop's own order statuses, with the ids the application knows them by: a new
// order starts in the first, the kitchen's work in the second, payment ends in the third.
CloudAnswer orderStatusList(LocalCloud& cloud, const CloudRequest&) {
    const std::int64_t shop = cloud.demoShopId();
    auto status = [shop](std::int64_t id, const char* name, const char* color, std::int64_t order) {
        return Json{{"id", id},           {"shop_id", shop}, {"name", name},
                    {"color", color},     {"numerical_order", order},
                    {"inshop_flg", 1},    {"order_type", 1}};
    };
    Json fresh = status(16, "Đơn mới", "FF335CFF", 1);
    fresh["new_order_default_flg"] = 1;
    fresh["default_status_flg"] = 1;
    Json cooking = status(3, "Đang chế biến", "FFFF7862", 2);
    Json done = status(14, "Hoàn thành", "FF1FC16B", 3);
    done["default_complete_flg"] = 1;
    done["default_subtract_inventory_flg"] = 1;
    done["default_create_transaction"] = 1;
    return CloudAnswer::ok(Json::array({fresh, cooking, done}));
}

}  // namespace

void addOrderEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getListOrderStatus"), &orderStatusList);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/syncOrder"), &orderSync);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/syncOrderComplete"), &orderSyncComplete);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getOrderDetail"), &orderDetail);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getListOrder"), &orderList);
}

std::int64_t acceptedOrderCount(LocalCloud& cloud) {
    return seedOrders(cloud)["accepted"].get<std::int64_t>();
}

Json storedOrders(LocalCloud& cloud) {
    return seedOrders(cloud)["orders"];
}

}  // namespace local_cloud
