#include "local_cloud/local_cloud.h"

#include <string>

// Changes made to an order the server already holds, from the order-record screens.
namespace local_cloud {
namespace {

std::string orderRecordKey(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    return {};
}

// Replaces the stored order's payment list (the JSON text of "multipay_method") and, when
// given, writes the note; a new version of the order, as the server's own edit.
CloudAnswer orderRecordMultipay(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("No JSON body"));
    Json& orders = cloud.state("orders")["orders"];
    const std::string key = orderRecordKey(body.value("order_id", Json()));
    if (!orders.is_object() || !orders.contains(key)) {
        return CloudAnswer::error(404, 404, QStringLiteral("No such order"));
    }
    const Json list = body.value("multipay_method", Json());
    if (!list.is_string() || !Json::accept(list.get<std::string>())) {
        return CloudAnswer::error(422, 422, QStringLiteral("multipay_method is no JSON list"));
    }
    Json& order = orders[key];
    order["multipay_method"] = list;
    if (body.contains("note") && body["note"].is_string()) order["note_edit_payment"] = body["note"];
    const Json version = order.value("version_code", Json(0));
    order["version_code"] = (version.is_number_integer() ? version.get<std::int64_t>() : 0) + 1;
    return CloudAnswer::ok(Json{{"order_id", key}});
}

}  // namespace

void addOrderRecordEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("PATCH"), QStringLiteral("/api/order/multipay_methods"),
                &orderRecordMultipay);
}

}  // namespace local_cloud
