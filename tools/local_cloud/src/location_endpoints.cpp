#include "local_cloud/local_cloud.h"

// The address pickers' lookups that the registration lists do not cover: wards (by Vietnamese
// province code or by another country's town), the world's time zones and free-text address
// suggestions. The data sits in the state "location" so that a test can replace any list.
namespace local_cloud {
namespace {

Json& locationState(LocalCloud& cloud) {
    Json& state = cloud.state("location");
    if (!state.is_null()) return state;
    // Zones out of alphabetical order: callers must keep the server's order.
    state = Json{
        {"wardsVN",
         {{"79",
           Json::array({{{"code", 26734}, {"full_name", "Phường Sài Gòn"}, {"province_code", 79}},
                        {{"code", 26740}, {"full_name", "Phường Tân Định"}, {"province_code", 79}}})}}},
        {"wardsByTown",
         {{"501", Json::array({{{"id", 9001}, {"name", "Silom"}, {"prefix", "Khwaeng"},
                                {"town_id", 501}, {"town_name", "Bang Rak"}}})}}},
        {"timeZones",
         {{"Asia/Ho_Chi_Minh", "(GMT+07:00) Ho Chi Minh"},
          {"America/New_York", "(GMT-05:00) New York"},
          {"Europe/London", "(GMT+00:00) London"}}},
        {"addresses",
         Json::array({{{"formatted_address", "1 Lê Duẩn, Bến Nghé, Quận 1"},
                       {"latitude", 10.7797},
                       {"longitude", 106.6990},
                       {"place_id", "p1"}},
                      {{"formatted_address", "12 Lê Lợi, Bến Thành, Quận 1"},
                       {"latitude", 10.7729},
                       {"longitude", 106.6983},
                       {"place_id", "p2"}}})}};
    return state;
}

// The entry of a keyed list, or an empty list for an unknown key.
Json locationListFor(const Json& lists, const std::string& key) {
    if (!lists.is_object() || !lists.contains(key)) return Json::array();
    return lists[key];
}

std::string locationKey(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    return {};
}

CloudAnswer wardsByProvinceCode(LocalCloud& cloud, const CloudRequest& request) {
    const QString code = request.query.queryItemValue(QStringLiteral("province_code"));
    if (code.isEmpty()) return CloudAnswer::error(400, 400, QStringLiteral("province_code missing"));
    return CloudAnswer::ok(locationListFor(locationState(cloud)["wardsVN"], code.toStdString()));
}

CloudAnswer wardsByTown(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::string town = body.is_object() ? locationKey(body.value("town_id", Json())) : std::string();
    return CloudAnswer::ok(locationListFor(locationState(cloud)["wardsByTown"], town));
}

CloudAnswer timeZones(LocalCloud& cloud, const CloudRequest&) {
    return CloudAnswer::ok(locationState(cloud)["timeZones"]);
}

// The addresses holding the query (case-sensitive, UTF-8), at most "limit" of them.
CloudAnswer addressAutocomplete(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::string query = body.is_object() ? body.value("query", std::string()) : std::string();
    if (query.empty()) return CloudAnswer::error(400, 400, QStringLiteral("query missing"));
    const std::int64_t limit =
        body.contains("limit") && body["limit"].is_number_integer() ? body["limit"].get<std::int64_t>() : 5;
    Json found = Json::array();
    for (const Json& address : locationState(cloud)["addresses"]) {
        if (static_cast<std::int64_t>(found.size()) >= limit) break;
        if (address.value("formatted_address", std::string()).find(query) != std::string::npos) {
            found.push_back(address);
        }
    }
    return CloudAnswer::ok(found);
}

}  // namespace

void addLocationEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("GET"),
                QStringLiteral("/api/public/location/get-wards-by-province-code"),
                wardsByProvinceCode);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getListWard"), wardsByTown);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/getTimeZonesInWorld"), timeZones);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/maps/address-autocomplete"),
                addressAutocomplete);
}

}  // namespace local_cloud
