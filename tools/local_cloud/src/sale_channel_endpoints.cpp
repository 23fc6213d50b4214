#include "local_cloud/local_cloud.h"

#include <QDir>
#include <QFile>

// The sale-channel list of the second system family: the demo shop's channels, filtered by the
// query's "shop_id" and, unless "include_hidden" is true, without the hidden ones.
namespace local_cloud {
namespace {

Json& saleChannelEndpointsState(LocalCloud& cloud) {
    Json& state = cloud.state("saleChannels");
    if (state.is_null()) {
        QFile file(QDir(cloud.fixturesDir()).filePath(QStringLiteral("sale_channels.json")));
        if (file.open(QIODevice::ReadOnly)) {
            state = Json::parse(file.readAll().toStdString(), nullptr, false);
        }
    }
    return state;
}

CloudAnswer getSaleChannels(LocalCloud& cloud, const CloudRequest& request) {
    bool ok = false;
    const qint64 shopId = request.query.queryItemValue(QStringLiteral("shop_id")).toLongLong(&ok);
    if (!ok) return CloudAnswer::error(400, 400, QStringLiteral("shop_id is required"));
    const bool includeHidden = request.query.queryItemValue(QStringLiteral("include_hidden")) ==
                               QStringLiteral("true");
    const Json& all = saleChannelEndpointsState(cloud);
    if (!all.is_array()) return CloudAnswer::ok(all);
    Json list = Json::array();
    for (const Json& channel : all) {
        if (!channel.is_object()) {
            list.push_back(channel);
            continue;
        }
        if (channel.value("shop_id", std::int64_t(0)) != shopId) continue;
        if (!includeHidden && channel.value("is_hidden", false)) continue;
        list.push_back(channel);
    }
    return CloudAnswer::ok(std::move(list));
}

// The demo shop's menus; another shop has none.
CloudAnswer getMenus(LocalCloud& cloud, const CloudRequest& request) {
    Json& menus = cloud.state("menus");
    if (menus.is_null()) {
        QFile file(QDir(cloud.fixturesDir()).filePath(QStringLiteral("menus.json")));
        if (file.open(QIODevice::ReadOnly)) menus = Json::parse(file.readAll().toStdString(), nullptr, false);
    }
    bool ok = false;
    const qint64 shopId = request.query.queryItemValue(QStringLiteral("shop_id")).toLongLong(&ok);
    if (!ok) return CloudAnswer::error(400, 400, QStringLiteral("shop_id is required"));
    return CloudAnswer::ok(shopId == cloud.demoShopId() ? menus : Json::array());
}

}  // namespace

void addSaleChannelEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/sale-channels"), &getSaleChannels);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/menus"), &getMenus);
}

}  // namespace local_cloud
