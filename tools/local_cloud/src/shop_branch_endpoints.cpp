#include "local_cloud/local_cloud.h"

#include <QDir>
#include <QFile>

// The branch and agency endpoints. The branch list is the same for every caller (the demo
// account's two shops); the agency record is the demo shop's, and an update lays the body's keys
// over it, "shop_id" excepted.
namespace local_cloud {
namespace {

Json branchEndpointsFixture(LocalCloud& cloud, const QString& name) {
    QFile file(QDir(cloud.fixturesDir()).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return Json();
    return Json::parse(file.readAll().toStdString(), nullptr, false);
}

Json& branchEndpointsState(LocalCloud& cloud, const QString& area, const QString& fixture) {
    Json& state = cloud.state(area.toStdString());
    if (state.is_null()) state = branchEndpointsFixture(cloud, fixture);
    return state;
}

CloudAnswer getAllShopBranch(LocalCloud& cloud, const CloudRequest&) {
    return CloudAnswer::ok(
        branchEndpointsState(cloud, QStringLiteral("shopBranches"), QStringLiteral("shop_branches.json")));
}

CloudAnswer getAgencyById(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("account_id")) {
        return CloudAnswer::error(400, 400, QStringLiteral("account_id is required"));
    }
    return CloudAnswer::ok(
        branchEndpointsState(cloud, QStringLiteral("agency"), QStringLiteral("agency.json")));
}

CloudAnswer updateAgency(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    Json& agency = branchEndpointsState(cloud, QStringLiteral("agency"), QStringLiteral("agency.json"));
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() == "shop_id") continue;
        agency[it.key()] = it.value();
    }
    return CloudAnswer::ok(agency);
}

}  // namespace

void addShopBranchEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getAllShopBranch"), &getAllShopBranch);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getAgencyById"), &getAgencyById);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/updateAgency"), &updateAgency);
}

}  // namespace local_cloud
