#include "local_cloud/local_cloud.h"

#include <QString>

#include <algorithm>

// The shop's own order statuses as the server keeps them for the run: the list in display
// order, creating, changing and deleting one, and the new display order after a drag. Seeded
// with the demo shop's three statuses (the ids the application already knows them by); a
// status of another shop is neither listed nor changed.
namespace local_cloud {
namespace {

Json orderStatusSeed(std::int64_t shop) {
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
    return Json::array({fresh, cooking, done});
}

Json& orderStatusState(LocalCloud& cloud) {
    Json& state = cloud.state("orderStatuses");
    if (!state.is_object()) {
        state = Json::object();
        state["statuses"] = orderStatusSeed(cloud.demoShopId());
        state["next_id"] = 100;
    }
    return state;
}

// The body's "shop_id" as a number; none when missing or unreadable.
std::optional<std::int64_t> orderStatusShop(const Json& body) {
    if (!body.is_object() || !body.contains("shop_id")) return std::nullopt;
    const Json& value = body["shop_id"];
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) {
        bool ok = false;
        const qint64 id = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
        if (ok) return id;
    }
    return std::nullopt;
}

std::optional<std::int64_t> orderStatusId(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) {
        bool ok = false;
        const qint64 id = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
        if (ok) return id;
    }
    return std::nullopt;
}

Json* orderStatusFind(Json& statuses, std::int64_t shop, std::int64_t id) {
    for (Json& status : statuses) {
        if (status.value("id", Json()) == id && status.value("shop_id", Json()) == shop) return &status;
    }
    return nullptr;
}

// Copies the editable fields the client sends; a name must be there and not empty.
std::optional<QString> orderStatusWrite(Json& status, const Json& body) {
    const Json name = body.value("name", Json());
    if (!name.is_string() || QString::fromStdString(name.get<std::string>()).trimmed().isEmpty())
        return QStringLiteral("name is required");
    status["name"] = name;
    for (const char* key : {"color", "new_order_default_flg", "schedule_default_flg",
                            "default_complete_flg", "default_subtract_inventory_flg",
                            "default_create_transaction", "arrived_flg", "starting_service_flg"}) {
        if (body.contains(key)) status[key] = body[key];
    }
    return std::nullopt;
}

CloudAnswer orderStatusList(LocalCloud& cloud, const CloudRequest& request) {
    const std::int64_t shop = orderStatusShop(request.json()).value_or(cloud.demoShopId());
    Json list = Json::array();
    for (const Json& status : orderStatusState(cloud)["statuses"]) {
        if (status.value("shop_id", Json()) == shop) list.push_back(status);
    }
    std::stable_sort(list.begin(), list.end(), [](const Json& a, const Json& b) {
        return a.value("numerical_order", 0) < b.value("numerical_order", 0);
    });
    return CloudAnswer::ok(std::move(list));
}

CloudAnswer orderStatusAdd(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::optional<std::int64_t> shop = orderStatusShop(body);
    if (!shop) return CloudAnswer::error(400, 400, QStringLiteral("shop_id is required"));
    Json& state = orderStatusState(cloud);
    std::int64_t last = 0;
    for (const Json& status : state["statuses"]) {
        if (status.value("shop_id", Json()) == *shop) last = std::max(last, status.value("numerical_order", std::int64_t(0)));
    }
    const std::int64_t id = state["next_id"].get<std::int64_t>();
    Json status = Json{{"id", id}, {"shop_id", *shop}, {"numerical_order", last + 1}};
    if (const auto error = orderStatusWrite(status, body)) return CloudAnswer::error(400, 400, *error);
    state["next_id"] = id + 1;
    state["statuses"].push_back(status);
    return CloudAnswer::ok(status);
}

CloudAnswer orderStatusUpdate(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::optional<std::int64_t> shop = orderStatusShop(body);
    const std::optional<std::int64_t> id = orderStatusId(body.value("id", Json()));
    if (!shop || !id) return CloudAnswer::error(400, 400, QStringLiteral("id and shop_id are required"));
    Json* status = orderStatusFind(orderStatusState(cloud)["statuses"], *shop, *id);
    if (!status) return CloudAnswer::error(404, 404, QStringLiteral("No such order status"));
    Json changed = *status;
    if (const auto error = orderStatusWrite(changed, body)) return CloudAnswer::error(400, 400, *error);
    *status = changed;
    return CloudAnswer::ok(changed);
}

CloudAnswer orderStatusDelete(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::optional<std::int64_t> shop = orderStatusShop(body);
    const std::optional<std::int64_t> id = orderStatusId(body.value("id", Json()));
    if (!shop || !id) return CloudAnswer::error(400, 400, QStringLiteral("id and shop_id are required"));
    Json& statuses = orderStatusState(cloud)["statuses"];
    Json* status = orderStatusFind(statuses, *shop, *id);
    if (!status) return CloudAnswer::error(404, 404, QStringLiteral("No such order status"));
    // The server keeps the statuses that hold a default role.
    for (const char* key : {"new_order_default_flg", "schedule_default_flg", "default_complete_flg"}) {
        if (status->value(key, Json()) == 1)
            return CloudAnswer::error(400, 400, QStringLiteral("A default status cannot be deleted"));
    }
    Json kept = Json::array();
    for (Json& s : statuses) {
        if (&s != status) kept.push_back(s);
    }
    statuses = std::move(kept);
    return CloudAnswer::ok(true);
}

CloudAnswer orderStatusReorder(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::optional<std::int64_t> shop = orderStatusShop(body);
    const Json text = body.value("order_status", Json());
    if (!shop || !text.is_string())
        return CloudAnswer::error(400, 400, QStringLiteral("order_status and shop_id are required"));
    Json& statuses = orderStatusState(cloud)["statuses"];
    std::int64_t position = 0;
    for (const QString& part : QString::fromStdString(text.get<std::string>()).split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 id = part.toLongLong(&ok);
        Json* status = ok ? orderStatusFind(statuses, *shop, id) : nullptr;
        if (!status) return CloudAnswer::error(400, 400, QStringLiteral("Unknown order status ") + part);
        (*status)["numerical_order"] = ++position;
    }
    return CloudAnswer::ok(true);
}

}  // namespace

void addOrderStatusEndpoints(LocalCloud& cloud) {
    // Replaces the fixed list of the order family with the kept one.
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getListOrderStatus"), &orderStatusList);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/addOrderStatus"), &orderStatusAdd);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/updateOrderStatus"), &orderStatusUpdate);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/deleteOrderStatus"), &orderStatusDelete);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/updateOrderStatusNumericalOrder"),
                &orderStatusReorder);
}

}  // namespace local_cloud
