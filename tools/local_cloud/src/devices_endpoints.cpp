#include "local_cloud/local_cloud.h"

#include <string>

// The shop-device endpoints. The demo shop's devices are the sign-in fixture's (so a device
// registered here can sign in), each listed with the demo shop's id; a new device gets the next
// id and a code "dev<id>". Device options are kept per device code; a PATCH merges its keys.
// Sync notifications are only recorded (state "devices", "pushes").
namespace local_cloud {
namespace {

constexpr std::int64_t kDevicesFirstNewId = 3101;

Json& devicesState(LocalCloud& cloud) {
    Json& state = cloud.state("devices");
    if (state.is_null()) {
        state = Json{{"nextId", kDevicesFirstNewId},
                     {"options",
                      {{"quay01",
                        {{"kds_print_kitchen_type", 1},
                         {"disabled_wallets", Json::array({"5"})},
                         {"play_sound_when_payment_card", 1},
                         {"top_up_cash_fund", Json::array({"1"})},
                         {"setting_notification", 1}}}}},
                     {"pushes", Json::array()}};
    }
    return state;
}

Json& devicesList(LocalCloud& cloud) {
    Json& devices = cloud.signInData()["devices"];
    if (!devices.is_array()) devices = Json::array();
    return devices;
}

Json devicesRow(LocalCloud& cloud, const Json& device) {
    Json row = {{"id", device.value("id", std::int64_t(0))},
                {"shop_id", cloud.demoShopId()},
                {"name", device.value("name", std::string())},
                {"device_type", device.value("device_type", std::int64_t(0))},
                {"engine_type", 0},
                {"device_code", device.value("device_code", std::string())},
                {"status", 1},
                {"serial_number", nullptr},
                {"created_at", "2026-01-05 08:00:00"},
                {"updated_at", device.value("updated_at", std::string("2026-01-05 08:00:00"))},
                {"kds_noti_type", device.value("kds_noti_type", std::int64_t(1))},
                {"ip_address", device.value("ip_address", std::string())},
                {"port", device.contains("port") ? device["port"] : Json(6688)},
                {"order_code_setting", device.value("order_code_setting", std::string("{}"))},
                {"connect_type", 0}};
    return row;
}

std::int64_t devicesIdOf(const CloudRequest& request) {
    return request.path.section(QLatin1Char('/'), -1).toLongLong();
}

const char* const kDevicesEditableKeys[] = {"name",          "device_type",    "device_code",
                                            "kds_noti_type", "serial_number",  "ip_address",
                                            "port",          "order_code_setting"};

CloudAnswer devicesGetAll(LocalCloud& cloud, const CloudRequest&) {
    Json out = Json::array();
    for (const Json& device : devicesList(cloud)) out.push_back(devicesRow(cloud, device));
    return CloudAnswer::ok(std::move(out));
}

CloudAnswer devicesRegister(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    Json& state = devicesState(cloud);
    // A retried registration (the answer was lost) carries the same request key: it gets the
    // device stored by the first one instead of a second device.
    const std::string requestKey =
        body.contains("request_key") && body["request_key"].is_string() ? body["request_key"].get<std::string>()
                                                                         : std::string();
    if (!requestKey.empty()) {
        for (const Json& stored : devicesList(cloud)) {
            if (stored.value("request_key", std::string()) == requestKey) {
                return CloudAnswer::ok(devicesRow(cloud, stored));
            }
        }
    }
    const std::int64_t id = state["nextId"].get<std::int64_t>();
    state["nextId"] = id + 1;
    Json device = {{"id", id}, {"device_code", "dev" + std::to_string(id)}};
    for (const char* key : kDevicesEditableKeys) {
        if (body.contains(key) && !body[key].is_null()) device[key] = body[key];
    }
    if (!requestKey.empty()) device["request_key"] = requestKey;
    devicesList(cloud).push_back(device);
    return CloudAnswer::ok(devicesRow(cloud, device));
}

CloudAnswer devicesUpdate(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    const std::int64_t id = devicesIdOf(request);
    for (Json& device : devicesList(cloud)) {
        if (device.value("id", std::int64_t(0)) != id) continue;
        for (const char* key : kDevicesEditableKeys) {
            if (body.contains(key) && !body[key].is_null()) device[key] = body[key];
        }
        device["updated_at"] = "2026-01-05 09:00:00";
        return CloudAnswer::ok(devicesRow(cloud, device));
    }
    return CloudAnswer::error(200, 404, QStringLiteral("Not found"));
}

CloudAnswer devicesRemove(LocalCloud& cloud, const CloudRequest& request) {
    const std::int64_t id = devicesIdOf(request);
    Json kept = Json::array();
    bool removed = false;
    for (Json& device : devicesList(cloud)) {
        if (device.value("id", std::int64_t(0)) == id) {
            removed = true;
        } else {
            kept.push_back(std::move(device));
        }
    }
    devicesList(cloud) = std::move(kept);
    return CloudAnswer::ok(removed ? Json(true) : Json());
}

std::string devicesCode(const Json& body) {
    if (!body.is_object() || !body.contains("device_code") || !body["device_code"].is_string()) {
        return {};
    }
    return body["device_code"].get<std::string>();
}

CloudAnswer devicesGetOptions(LocalCloud& cloud, const CloudRequest& request) {
    const std::string code = devicesCode(request.json());
    if (code.empty()) return CloudAnswer::error(400, 400, QStringLiteral("No device code"));
    const Json& options = devicesState(cloud)["options"];
    return CloudAnswer::ok(options.contains(code) ? options[code] : Json::object());
}

CloudAnswer devicesUpdateOptions(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::string code = devicesCode(body);
    if (code.empty()) return CloudAnswer::error(400, 400, QStringLiteral("No device code"));
    Json& options = devicesState(cloud)["options"][code];
    if (!options.is_object()) options = Json::object();
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() != "device_code" && it.key() != "shop_id" && it.key() != "locale") {
            options[it.key()] = it.value();
        }
    }
    return CloudAnswer::ok(true);
}

CloudAnswer devicesPushSync(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("push_type")) {
        return CloudAnswer::error(400, 400, QStringLiteral("No push type"));
    }
    devicesState(cloud)["pushes"].push_back(body["push_type"]);
    return CloudAnswer::ok(true);
}

}  // namespace

void addDevicesEndpoints(LocalCloud& cloud) {
    devicesState(cloud);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/shop-devices"), &devicesGetAll);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/shop-devices"), &devicesRegister);
    cloud.route(QStringLiteral("PATCH"), QStringLiteral("/api/shop-devices/*"), &devicesUpdate);
    cloud.route(QStringLiteral("DELETE"), QStringLiteral("/api/shop-devices/*"), &devicesRemove);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/device-options"), &devicesGetOptions);
    cloud.route(QStringLiteral("PATCH"), QStringLiteral("/api/device-options"),
                &devicesUpdateOptions);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/pushSyncDataByType"),
                &devicesPushSync);
}

}  // namespace local_cloud
