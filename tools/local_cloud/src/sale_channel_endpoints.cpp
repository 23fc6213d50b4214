#include "local_cloud/local_cloud.h"

#include <QDir>
#include <QFile>

#include <algorithm>

// The sale-channel list of the second system family: the demo shop's channels, filtered by the
// query's "shop_id" and, unless "include_hidden" is true, without the hidden ones; one channel
// by id, creation (the next free id), changes and hiding. The menus of the system family: the
// list, one menu by id, creation, changes, removal, and the menu groups.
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

Json& saleChannelEndpointsFixture(LocalCloud& cloud, const char* name, const QString& file) {
    Json& state = cloud.state(name);
    if (state.is_null()) {
        QFile source(QDir(cloud.fixturesDir()).filePath(file));
        if (source.open(QIODevice::ReadOnly)) {
            state = Json::parse(source.readAll().toStdString(), nullptr, false);
        }
        if (!state.is_array()) state = Json::array();
    }
    return state;
}

// The element of a list state whose "id" is the path's id; null when there is none.
Json* saleChannelEndpointsFind(Json& list, const CloudRequest& request) {
    const std::optional<std::int64_t> id = request.pathId();
    if (!id || !list.is_array()) return nullptr;
    for (Json& item : list) {
        if (item.is_object() && item.value("id", std::int64_t(-1)) == *id) return &item;
    }
    return nullptr;
}

std::int64_t saleChannelEndpointsNextId(const Json& list) {
    std::int64_t next = 1;
    for (const Json& item : list) {
        if (item.is_object()) next = std::max(next, item.value("id", std::int64_t(0)) + 1);
    }
    return next;
}

// Every key of the body over the record, except the general keys and the record's id.
void saleChannelEndpointsLayOver(Json& record, const Json& body) {
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() == "locale" || it.key() == "id") continue;
        record[it.key()] = it.value();
    }
}

CloudAnswer saleChannelEndpointsNotFound() {
    return CloudAnswer::error(404, 404, QStringLiteral("No such record"));
}

CloudAnswer getSaleChannel(LocalCloud& cloud, const CloudRequest& request) {
    Json* channel = saleChannelEndpointsFind(saleChannelEndpointsState(cloud), request);
    return channel ? CloudAnswer::ok(*channel) : saleChannelEndpointsNotFound();
}

CloudAnswer createSaleChannel(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("shop_id")) {
        return CloudAnswer::error(400, 400, QStringLiteral("shop_id is required"));
    }
    Json& all = saleChannelEndpointsState(cloud);
    Json channel = Json::object();
    channel["id"] = saleChannelEndpointsNextId(all);
    channel["is_hidden"] = false;
    saleChannelEndpointsLayOver(channel, body);
    all.push_back(channel);
    return CloudAnswer::ok(channel);
}

CloudAnswer updateSaleChannel(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    Json* channel = saleChannelEndpointsFind(saleChannelEndpointsState(cloud), request);
    if (!channel) return saleChannelEndpointsNotFound();
    saleChannelEndpointsLayOver(*channel, body);
    return CloudAnswer::ok(*channel);
}

CloudAnswer hideSaleChannel(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    Json* channel = saleChannelEndpointsFind(saleChannelEndpointsState(cloud), request);
    if (!channel) return saleChannelEndpointsNotFound();
    const Json hidden = body.is_object() ? body.value("is_hidden", Json(true)) : Json(true);
    (*channel)["is_hidden"] = hidden.is_boolean() ? hidden.get<bool>()
                              : hidden.is_number() ? hidden.get<double>() != 0
                                                   : true;
    return CloudAnswer::ok(true);
}

CloudAnswer getMenu(LocalCloud& cloud, const CloudRequest& request) {
    Json* menu = saleChannelEndpointsFind(
        saleChannelEndpointsFixture(cloud, "menus", QStringLiteral("menus.json")), request);
    return menu ? CloudAnswer::ok(*menu) : saleChannelEndpointsNotFound();
}

CloudAnswer createMenu(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    Json& menus = saleChannelEndpointsFixture(cloud, "menus", QStringLiteral("menus.json"));
    Json menu = Json::object();
    menu["id"] = saleChannelEndpointsNextId(menus);
    saleChannelEndpointsLayOver(menu, body);
    menus.push_back(menu);
    return CloudAnswer::ok(menu);
}

CloudAnswer updateMenu(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return CloudAnswer::error(400, 400, QStringLiteral("Body is no object"));
    Json* menu = saleChannelEndpointsFind(
        saleChannelEndpointsFixture(cloud, "menus", QStringLiteral("menus.json")), request);
    if (!menu) return saleChannelEndpointsNotFound();
    saleChannelEndpointsLayOver(*menu, body);
    return CloudAnswer::ok(*menu);
}

CloudAnswer deleteMenu(LocalCloud& cloud, const CloudRequest& request) {
    Json& menus = saleChannelEndpointsFixture(cloud, "menus", QStringLiteral("menus.json"));
    const std::optional<std::int64_t> id = request.pathId();
    for (auto it = menus.begin(); it != menus.end(); ++it) {
        if (it->is_object() && id && it->value("id", std::int64_t(-1)) == *id) {
            menus.erase(it);
            return CloudAnswer::ok(true);
        }
    }
    return saleChannelEndpointsNotFound();
}

CloudAnswer getMenuGroups(LocalCloud& cloud, const CloudRequest& request) {
    bool ok = false;
    const qint64 shopId = request.query.queryItemValue(QStringLiteral("shop_id")).toLongLong(&ok);
    if (!ok) return CloudAnswer::error(400, 400, QStringLiteral("shop_id is required"));
    Json list = Json::array();
    for (const Json& group :
         saleChannelEndpointsFixture(cloud, "menuGroups", QStringLiteral("menu_groups.json"))) {
        if (group.is_object() && group.value("shop_id", std::int64_t(0)) == shopId) list.push_back(group);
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
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/sale-channels/{id}"), &getSaleChannel);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/sale-channels"), &createSaleChannel);
    cloud.route(QStringLiteral("PATCH"), QStringLiteral("/api/sale-channels/{id}"), &updateSaleChannel);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/sale-channels/{id}/hide"), &hideSaleChannel);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/menus/{id}"), &getMenu);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/menus"), &createMenu);
    cloud.route(QStringLiteral("PATCH"), QStringLiteral("/api/menus/{id}"), &updateMenu);
    cloud.route(QStringLiteral("DELETE"), QStringLiteral("/api/menus/{id}"), &deleteMenu);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/menu-group"), &getMenuGroups);
}

}  // namespace local_cloud
