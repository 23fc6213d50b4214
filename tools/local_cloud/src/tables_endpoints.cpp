#include "local_cloud/local_cloud.h"

#include <string>
#include <vector>

// The area and table endpoints. The demo shop is seeded with five areas of twenty tables each
// ("Bàn 1" to "Bàn 100"), laid out on a grid of their area's floor plan. Lists answer the rows
// of the body's "shop_id"; creates take the next server id; deletes of an unknown id succeed.
namespace local_cloud {
namespace {

constexpr std::int64_t kTablesFirstAreaId = 501;
constexpr std::int64_t kTablesFirstTableId = 1001;
constexpr int kTablesPerArea = 20;

const char* const kTablesAreaNames[] = {"Tầng 1", "Tầng 2", "Sân vườn", "Phòng VIP", "Quầy bar"};

std::int64_t tablesShopId(const Json& body) {
    if (!body.is_object()) return 0;
    const auto it = body.find("shop_id");
    if (it == body.end()) return 0;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_string()) return QString::fromStdString(it->get<std::string>()).toLongLong();
    return 0;
}

Json tablesAreaElements() {
    Json elements = Json::array();
    auto wall = [&](int x, int y, int width, int rotation) {
        elements.push_back({{"id", "w" + std::to_string(elements.size())},
                            {"type", "wall"},
                            {"x", x},
                            {"y", y},
                            {"width", width},
                            {"height", 5},
                            {"rotation", rotation}});
    };
    wall(0, 0, 800, 0);
    wall(800, 0, 600, 90);
    wall(0, 0, 600, 90);
    elements.push_back({{"id", "d0"},
                        {"type", "door"},
                        {"x", 360},
                        {"y", 595},
                        {"width", 80},
                        {"height", 10},
                        {"rotation", 0},
                        {"properties", {{"flipX", false}, {"flipY", true}}}});
    return elements;
}

void seedTables(LocalCloud& cloud) {
    Json& state = cloud.state("tables");
    if (!state.is_null()) return;
    const std::int64_t shop = cloud.demoShopId();
    Json areas = Json::array();
    Json tables = Json::array();
    int number = 1;
    for (int a = 0; a < 5; ++a) {
        const std::int64_t areaId = kTablesFirstAreaId + a;
        areas.push_back({{"id", areaId},
                         {"name", kTablesAreaNames[a]},
                         {"shop_id", shop},
                         {"created_at", "2026-01-05 08:00:00"},
                         {"updated_at", "2026-01-05 08:00:00"},
                         {"staft_right", nullptr},
                         {"product_default", nullptr},
                         {"width", 800},
                         {"height", 600},
                         {"elements", tablesAreaElements().dump()}});
        for (int t = 0; t < kTablesPerArea; ++t, ++number) {
            const bool round = t % 4 == 3;
            tables.push_back({{"id", kTablesFirstTableId + number - 1},
                              {"name", "Bàn " + std::to_string(number)},
                              {"area_id", areaId},
                              {"shop_id", shop},
                              {"available", 1},
                              {"created_at", "2026-01-05 08:00:00"},
                              {"updated_at", "2026-01-05 08:00:00"},
                              {"area_name", kTablesAreaNames[a]},
                              {"product_default", nullptr},
                              {"staft_right", nullptr},
                              {"shape_type", round ? 1 : 0},
                              {"location_x", 40 + (t % 5) * 150},
                              {"location_y", 40 + (t / 5) * 140},
                              {"width", 100},
                              {"height", 80},
                              {"qrcode_url", nullptr},
                              {"seats", round ? 2 : 4},
                              {"seats_data", nullptr},
                              {"rotation", 0}});
        }
    }
    state = Json{{"areas", std::move(areas)},
             {"tables", std::move(tables)},
             {"nextAreaId", kTablesFirstAreaId + 5},
             {"nextTableId", kTablesFirstTableId + 100},
             {"locked", Json::array()}};
}

Json tablesOfShop(const Json& rows, std::int64_t shop) {
    Json out = Json::array();
    for (const Json& row : rows) {
        if (row.value("shop_id", std::int64_t(0)) == shop) out.push_back(row);
    }
    return out;
}

CloudAnswer tablesBadBody() {
    return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
}

// Creates (id 0) or updates a row of `kind` from the body's keys, keeping the keys the body
// does not name; an update of an unknown id is refused.
CloudAnswer tablesSave(LocalCloud& cloud, const CloudRequest& request, const char* kind,
                       const char* nextKey, const std::vector<const char*>& keys) {
    seedTables(cloud);
    const Json body = request.json();
    if (!body.is_object()) return tablesBadBody();
    Json& state = cloud.state("tables");
    Json& rows = state[kind];
    const std::int64_t id = body.value("id", std::int64_t(0));
    Json* row = nullptr;
    if (id == 0) {
        const std::int64_t next = state[nextKey].get<std::int64_t>();
        state[nextKey] = next + 1;
        rows.push_back({{"id", next}, {"shop_id", tablesShopId(body)}});
        row = &rows.back();
    } else {
        for (Json& candidate : rows) {
            if (candidate.value("id", std::int64_t(0)) == id) row = &candidate;
        }
        if (row == nullptr) return CloudAnswer::error(200, 404, QStringLiteral("Not found"));
    }
    for (const char* key : keys) {
        if (body.contains(key)) (*row)[key] = body[key];
    }
    (*row)["updated_at"] = "2026-01-05 09:00:00";
    return CloudAnswer::ok(*row);
}

CloudAnswer tablesDelete(LocalCloud& cloud, const CloudRequest& request, const char* kind) {
    seedTables(cloud);
    const Json body = request.json();
    if (!body.is_object()) return tablesBadBody();
    Json& rows = cloud.state("tables")[kind];
    const std::int64_t id = body.value("id", std::int64_t(0));
    Json kept = Json::array();
    for (Json& row : rows) {
        if (row.value("id", std::int64_t(0)) != id) kept.push_back(std::move(row));
    }
    rows = std::move(kept);
    return CloudAnswer::ok(nullptr);
}

CloudAnswer getListArea(LocalCloud& cloud, const CloudRequest& request) {
    seedTables(cloud);
    return CloudAnswer::ok(tablesOfShop(cloud.state("tables")["areas"], tablesShopId(request.json())));
}

CloudAnswer getListTable(LocalCloud& cloud, const CloudRequest& request) {
    seedTables(cloud);
    return CloudAnswer::ok(
        tablesOfShop(cloud.state("tables")["tables"], tablesShopId(request.json())));
}

CloudAnswer newListTable(LocalCloud& cloud, const CloudRequest& request) {
    seedTables(cloud);
    const Json body = request.json();
    if (!body.is_object() || !body.contains("tables") || !body["tables"].is_array()) {
        return tablesBadBody();
    }
    Json& state = cloud.state("tables");
    Json created = Json::array();
    for (const Json& item : body["tables"]) {
        const std::int64_t next = state["nextTableId"].get<std::int64_t>();
        state["nextTableId"] = next + 1;
        Json row = {{"id", next},
                    {"name", item.value("name", std::string())},
                    {"area_id", item.value("area_id", std::int64_t(0))},
                    {"shop_id", tablesShopId(body)},
                    {"available", item.value("available", std::int64_t(1))}};
        state["tables"].push_back(row);
        created.push_back(std::move(row));
    }
    return CloudAnswer::ok(std::move(created));
}

CloudAnswer tablesLock(LocalCloud& cloud, const CloudRequest& request, bool lock) {
    seedTables(cloud);
    const Json body = request.json();
    if (!body.is_object() || !body.contains("table_id")) return tablesBadBody();
    Json& locked = cloud.state("tables")["locked"];
    Json kept = Json::array();
    for (const Json& id : locked) {
        if (id != body["table_id"]) kept.push_back(id);
    }
    if (lock) kept.push_back(body["table_id"]);
    locked = std::move(kept);
    return CloudAnswer::ok(nullptr);
}

// The ordering link of a table: a test address that nothing resolves; a request without a table
// is refused.
CloudAnswer tablesQrCode(LocalCloud&, const CloudRequest& request) {
    const QString table = request.query.queryItemValue(QStringLiteral("table_id"));
    if (table.isEmpty()) return CloudAnswer::error(400, 400, QStringLiteral("No table"));
    const QString url = QStringLiteral("https://order.demo.zentil.invalid/%1/table/%2?type=%3")
                            .arg(request.query.queryItemValue(QStringLiteral("shop_id")), table,
                                 request.query.queryItemValue(QStringLiteral("type")));
    return CloudAnswer::ok(Json{{"url", url.toStdString()}});
}

}  // namespace

void addTablesEndpoints(LocalCloud& cloud) {
    const QString post = QStringLiteral("POST");
    cloud.route(post, QStringLiteral("/api/getListArea"), &getListArea);
    cloud.route(post, QStringLiteral("/api/newArea"), [](LocalCloud& c, const CloudRequest& r) {
        return tablesSave(c, r, "areas", "nextAreaId", {"name"});
    });
    cloud.route(post, QStringLiteral("/api/updateArea"), [](LocalCloud& c, const CloudRequest& r) {
        return tablesSave(c, r, "areas", "nextAreaId", {"name"});
    });
    cloud.route(post, QStringLiteral("/api/deleteArea"), [](LocalCloud& c, const CloudRequest& r) {
        return tablesDelete(c, r, "areas");
    });
    cloud.route(post, QStringLiteral("/api/getListTable"), &getListTable);
    cloud.route(post, QStringLiteral("/api/newTable"), [](LocalCloud& c, const CloudRequest& r) {
        return tablesSave(c, r, "tables", "nextTableId", {"name", "area_id"});
    });
    cloud.route(post, QStringLiteral("/api/updateTable"), [](LocalCloud& c, const CloudRequest& r) {
        return tablesSave(c, r, "tables", "nextTableId", {"name", "area_id"});
    });
    cloud.route(post, QStringLiteral("/api/newListTable"), &newListTable);
    cloud.route(post, QStringLiteral("/api/deleteTable"), [](LocalCloud& c, const CloudRequest& r) {
        return tablesDelete(c, r, "tables");
    });
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/sale-channels/qrcode/online-store"),
                &tablesQrCode);
    cloud.route(post, QStringLiteral("/api/tables/lock-for-online-order"),
                [](LocalCloud& c, const CloudRequest& r) { return tablesLock(c, r, true); });
    cloud.route(post, QStringLiteral("/api/tables/unlock-for-online-order"),
                [](LocalCloud& c, const CloudRequest& r) { return tablesLock(c, r, false); });
}

}  // namespace local_cloud
