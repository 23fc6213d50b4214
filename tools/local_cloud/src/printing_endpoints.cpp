#include "local_cloud/local_cloud.h"

#include <string>

// The print template endpoints. The demo shop has a default payment template (kind 1), a second
// payment template and a default kitchen template (kind 3), all in Vietnamese for service kind 1;
// the list answers the query's "shop_id", a create takes the next id.
namespace local_cloud {
namespace {

constexpr std::int64_t kPrintingFirstNewId = 4101;

Json printingTemplate(std::int64_t id, std::int64_t shop, std::int64_t kind, int isDefault,
                      const char* name) {
    return Json{{"id", id},
                {"shop_id", shop},
                {"typeTemplate", kind},
                {"template", R"([{"id":"header","show":true},{"id":"items","show":true}])"},
                {"version", 1},
                {"langCode", "vi"},
                {"typeService", 1},
                {"setDefault", isDefault},
                {"settingName", name}};
}

Json& printingState(LocalCloud& cloud) {
    Json& state = cloud.state("print_templates");
    if (state.is_null()) {
        const std::int64_t shop = cloud.demoShopId();
        state = Json{{"nextId", kPrintingFirstNewId},
                     {"templates",
                      Json::array({printingTemplate(4001, shop, 1, 1, "Hóa đơn"),
                                   printingTemplate(4002, shop, 1, 0, "Hóa đơn rút gọn"),
                                   printingTemplate(4003, shop, 3, 1, "Phiếu bếp")})}};
    }
    return state;
}

std::int64_t printingIdOf(const CloudRequest& request) {
    return request.path.section(QLatin1Char('/'), -1).toLongLong();
}

const char* const kPrintingKeys[] = {"typeTemplate", "template", "version",    "langCode",
                                     "typeService",  "setDefault", "settingName"};

void printingCopy(const Json& body, Json& row) {
    for (const char* key : kPrintingKeys) {
        if (body.contains(key)) row[key] = body[key];
    }
}

CloudAnswer printingList(LocalCloud& cloud, const CloudRequest& request) {
    const std::int64_t shop = request.query.queryItemValue(QStringLiteral("shop_id")).toLongLong();
    Json out = Json::array();
    for (const Json& row : printingState(cloud)["templates"]) {
        if (row.value("shop_id", std::int64_t(0)) == shop) out.push_back(row);
    }
    return CloudAnswer::ok(std::move(out));
}

CloudAnswer printingCreate(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    Json& state = printingState(cloud);
    const std::int64_t id = state["nextId"].get<std::int64_t>();
    state["nextId"] = id + 1;
    Json row = {{"id", id}, {"shop_id", body.value("shop_id", cloud.demoShopId())}};
    printingCopy(body, row);
    state["templates"].push_back(row);
    return CloudAnswer::ok(row);
}

CloudAnswer printingUpdate(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    const std::int64_t id = printingIdOf(request);
    for (Json& row : printingState(cloud)["templates"]) {
        if (row.value("id", std::int64_t(0)) != id) continue;
        printingCopy(body, row);
        return CloudAnswer::ok(row);
    }
    return CloudAnswer::error(200, 404, QStringLiteral("Not found"));
}

CloudAnswer printingDelete(LocalCloud& cloud, const CloudRequest& request) {
    const std::int64_t id = printingIdOf(request);
    Json kept = Json::array();
    for (Json& row : printingState(cloud)["templates"]) {
        if (row.value("id", std::int64_t(0)) != id) kept.push_back(std::move(row));
    }
    printingState(cloud)["templates"] = std::move(kept);
    return CloudAnswer::ok(true);
}

}  // namespace

void addPrintingEndpoints(LocalCloud& cloud) {
    const QString path = QStringLiteral("/api/print_template_app_configs");
    cloud.route(QStringLiteral("GET"), path, &printingList);
    cloud.route(QStringLiteral("POST"), path, &printingCreate);
    cloud.route(QStringLiteral("PATCH"), path + QStringLiteral("/*"), &printingUpdate);
    cloud.route(QStringLiteral("DELETE"), path + QStringLiteral("/*"), &printingDelete);
}

}  // namespace local_cloud
