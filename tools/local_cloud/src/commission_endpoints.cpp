#include "local_cloud/local_cloud.h"

// The commission family of the system API: the shop's commission rules and price lists, the
// staff commission report and the paid marks, all from the state "commissions" (empty until a
// test seeds "rules" or "report").
namespace local_cloud {
namespace {

Json& commissionEndpointsState(LocalCloud& cloud) {
    Json& state = cloud.state("commissions");
    if (!state.is_object()) state = Json::object();
    if (!state["rules"].is_array() && !state["rules"].is_string()) state["rules"] = Json::array();
    if (!state["report"].is_object()) {
        state["report"] = {{"number_of_orders", 0},
                           {"commission_amount", 0},
                           {"tip_amount", 0},
                           {"revenue_after_commission", 0},
                           {"details", Json::object()}};
    }
    if (!state["paid_ids"].is_array()) state["paid_ids"] = Json::array();
    return state;
}

CloudAnswer getListCommissionDetail(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("shop_id") || !body.contains("parent_shop_id")) {
        return CloudAnswer::error(400, 400, QStringLiteral("shop_id and parent_shop_id are required"));
    }
    return CloudAnswer::ok(commissionEndpointsState(cloud)["rules"]);
}

CloudAnswer reportCommission(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.value("date_start", Json()).is_string() ||
        !body.value("date_end", Json()).is_string()) {
        return CloudAnswer::error(400, 400, QStringLiteral("date_start and date_end are required"));
    }
    return CloudAnswer::ok(commissionEndpointsState(cloud)["report"]);
}

CloudAnswer updatePaidFlgCommission(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.value("transaction_commission_ids", Json()).is_string()) {
        return CloudAnswer::error(400, 400,
                                  QStringLiteral("transaction_commission_ids is required"));
    }
    Json& paid = commissionEndpointsState(cloud)["paid_ids"];
    const QString ids = QString::fromStdString(body["transaction_commission_ids"].get<std::string>());
    for (const QString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        paid.push_back(id.toStdString());
    }
    return CloudAnswer::ok(true);
}

}  // namespace

void addCommissionEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getListCommissionDetail"),
                getListCommissionDetail);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/reportCommission"), reportCommission);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/updatePaidFlgCommission"),
                updatePaidFlgCommission);
}

}  // namespace local_cloud
