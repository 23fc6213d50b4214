#include "local_cloud/local_cloud.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <string>

// The shift endpoints. Opened shifts are kept for the run, so that an open, a sync of the open
// shifts and a close round-trip: an open ("actionflg" 1) adds a record with the next server id
// and no closing time, a close ("actionflg" 3) completes the shop's open record of the body's
// "shift_local_id". Work shifts, report orders, sales breakdowns and the summary's figures come
// from fixtures/shifts.json; stock lines are made from the asked product ids.
namespace local_cloud {
namespace {

constexpr std::int64_t kShiftFirstId = 9001;

std::int64_t shiftShopOf(const Json& body) {
    if (!body.is_object()) return 0;
    const auto it = body.find("shop_id");
    if (it == body.end()) return 0;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_string()) return QString::fromStdString(it->get<std::string>()).toLongLong();
    return 0;
}

// A value as the text the shift compares ids by: 17 and "17" name the same shift.
std::string shiftIdText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    return {};
}

bool shiftIsOpen(const Json& record) {
    const Json closed = record.value("close_local_regdate", Json());
    return closed.is_null() || (closed.is_string() && closed.get<std::string>().empty());
}

Json& seedShifts(LocalCloud& cloud) {
    Json& state = cloud.state("shifts");
    if (!state.is_null()) return state;
    QFile file(QDir(cloud.fixturesDir()).filePath(QStringLiteral("shifts.json")));
    Json fixture = Json::object();
    if (file.open(QIODevice::ReadOnly)) {
        fixture = Json::parse(file.readAll().toStdString(), nullptr, false);
        if (fixture.is_discarded()) fixture = Json::object();
    }
    state = Json{{"records", Json::array()}, {"nextId", kShiftFirstId}, {"fixture", fixture}};
    return state;
}

CloudAnswer shiftBadBody(const char* why) {
    return CloudAnswer::error(400, 400, QString::fromLatin1(why));
}

Json shiftWithoutEnvelopeKeys(const Json& body) {
    Json out = Json::object();
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key() != "actionflg" && it.key() != "locale") out[it.key()] = it.value();
    }
    return out;
}

CloudAnswer shiftOpenClose(LocalCloud& cloud, const CloudRequest& request) {
    Json& state = seedShifts(cloud);
    const Json body = request.json();
    if (!body.is_object()) return shiftBadBody("Body is no object");
    const std::int64_t shop = shiftShopOf(body);
    const std::string localId = shiftIdText(body.value("shift_local_id", Json()));
    if (shop == 0 || localId.empty()) return shiftBadBody("No shop or shift_local_id");
    const Json flag = body.value("actionflg", Json());
    Json& records = state["records"];
    if (flag == 1) {
        const std::int64_t id = state["nextId"].get<std::int64_t>();
        state["nextId"] = id + 1;
        Json record = shiftWithoutEnvelopeKeys(body);
        record["id"] = id;
        record["shop_id"] = shop;
        record["close_local_regdate"] = nullptr;
        record["created_at"] = "2026-12-17 08:00:00";
        record["updated_at"] = "2026-12-17 08:00:00";
        records.push_back(record);
        return CloudAnswer::ok(record);
    }
    if (flag == 3) {
        for (Json& record : records) {
            if (record.value("shop_id", std::int64_t(0)) != shop || !shiftIsOpen(record)) continue;
            if (shiftIdText(record.value("shift_local_id", Json())) != localId) continue;
            for (auto it = body.begin(); it != body.end(); ++it) {
                if (it.key() != "actionflg" && it.key() != "locale" && it.key() != "shop_id")
                    record[it.key()] = it.value();
            }
            if (shiftIsOpen(record)) record["close_local_regdate"] = "2026-12-17 22:00:00";
            record["updated_at"] = "2026-12-17 22:00:00";
            return CloudAnswer::ok(record);
        }
        return CloudAnswer::error(200, 404, QStringLiteral("No open shift with that local id"));
    }
    return shiftBadBody("actionflg is neither 1 nor 3");
}

CloudAnswer shiftRecent(LocalCloud& cloud, const CloudRequest& request) {
    Json& state = seedShifts(cloud);
    const Json body = request.json();
    if (!body.is_object()) return shiftBadBody("Body is no object");
    const std::int64_t shop = shiftShopOf(body);
    const bool onlyOpen =
        body.contains("close_local_regdate") && body["close_local_regdate"].is_null();
    const bool onlyClosed = body.value("is_closed", Json()) == true;
    const std::string localId = shiftIdText(body.value("shift_local_id", Json()));
    Json found = Json::array();
    for (const Json& record : state["records"]) {
        if (record.value("shop_id", std::int64_t(0)) != shop) continue;
        if (onlyOpen && !shiftIsOpen(record)) continue;
        if (onlyClosed && shiftIsOpen(record)) continue;
        if (!localId.empty() && shiftIdText(record.value("shift_local_id", Json())) != localId)
            continue;
        found.push_back(record);
    }
    if (body.value("order_by_key", Json()) == "close_local_regdate") {
        const bool descending = body.value("order_by_direction", Json()) == "desc";
        std::stable_sort(found.begin(), found.end(), [descending](const Json& a, const Json& b) {
            const std::string x = a.value("close_local_regdate", Json()).is_string()
                                      ? a["close_local_regdate"].get<std::string>()
                                      : std::string();
            const std::string y = b.value("close_local_regdate", Json()).is_string()
                                      ? b["close_local_regdate"].get<std::string>()
                                      : std::string();
            return descending ? y < x : x < y;
        });
    }
    if (body.value("custom_pagination", Json()) != 1) return CloudAnswer::ok(found);
    const std::int64_t limit = std::max<std::int64_t>(1, body.value("limit", std::int64_t(20)));
    const std::int64_t page = std::max<std::int64_t>(1, body.value("page", std::int64_t(1)));
    Json items = Json::array();
    for (std::int64_t i = (page - 1) * limit; i < std::int64_t(found.size()) && i < page * limit;
         ++i) {
        items.push_back(found[std::size_t(i)]);
    }
    return CloudAnswer::ok(
        Json{{"current_page", page}, {"total", found.size()}, {"list_items", std::move(items)}});
}

CloudAnswer shiftWorkingHours(LocalCloud& cloud, const CloudRequest& request) {
    Json& state = seedShifts(cloud);
    const std::int64_t shop = request.query.queryItemValue(QStringLiteral("shop_id")).toLongLong();
    if (shop == 0) return shiftBadBody("No shop_id");
    Json rows = Json::array();
    for (const Json& row : state["fixture"].value("working_hours", Json::array())) {
        if (row.value("shop_id", std::int64_t(0)) == shop) rows.push_back(row);
    }
    return CloudAnswer::ok(Json{{"list_items", std::move(rows)}});
}

CloudAnswer shiftReportOrders(LocalCloud& cloud, const CloudRequest& request) {
    Json& state = seedShifts(cloud);
    const Json body = request.json();
    if (!body.is_object() || !body.contains("shift_local_id")) return shiftBadBody("No shift");
    const std::int64_t shop = shiftShopOf(body);
    // The order categories of the shift overview that the fixture's statuses cover.
    const std::int64_t type = body.value("type", std::int64_t(0));
    const std::int64_t status = type == 1 ? 3 : type == 2 ? 1 : type == 3 ? 4 : 0;
    Json orders = Json::array();
    for (const Json& order : state["fixture"].value("orders", Json::array())) {
        if (order.value("shop_id", std::int64_t(0)) != shop) continue;
        if (type != 0 && order.value("status", std::int64_t(-1)) != status) continue;
        orders.push_back(order);
    }
    return CloudAnswer::ok(orders);
}

CloudAnswer shiftReportSales(LocalCloud& cloud, const CloudRequest& request) {
    Json& state = seedShifts(cloud);
    const Json body = request.json();
    if (!body.is_object()) return shiftBadBody("Body is no object");
    const std::string metric = body.value("target_metric", std::string());
    const Json sales = state["fixture"].value("sales", Json::object());
    if (!sales.contains(metric)) return shiftBadBody("Unknown target_metric");
    return CloudAnswer::ok(shiftShopOf(body) == cloud.demoShopId() ? sales[metric] : Json::array());
}

CloudAnswer shiftCloseInfo(LocalCloud& cloud, const CloudRequest& request) {
    Json& state = seedShifts(cloud);
    const Json body = request.json();
    if (!body.is_object()) return shiftBadBody("Body is no object");
    const std::int64_t shop = shiftShopOf(body);
    const std::string localId = shiftIdText(body.value("shift_local_id", Json()));
    for (const Json& record : state["records"]) {
        if (record.value("shop_id", std::int64_t(0)) != shop) continue;
        if (shiftIdText(record.value("shift_local_id", Json())) != localId) continue;
        Json info = state["fixture"].value("summary", Json::object());
        info["pre_amount"] = record.value("pre_amount", Json(0));
        info["shift_transfer_local"] = {
            {"shift_local_id", record.value("shift_local_id", Json())},
            {"shift_id", record.value("shift_id", Json())},
            {"asset_id", record.value("asset_id", Json())},
            {"shift_name_local", record.value("shift_name_local", Json())},
            {"note", record.value("note", Json())},
            {"pre_transfer_account_name", record.value("pre_transfer_account_name", Json())},
            {"pre_transfer_account_id", record.value("pre_transfer_account_id", Json())}};
        return CloudAnswer::ok(info);
    }
    return CloudAnswer::error(200, 404, QStringLiteral("No shift with that local id"));
}

QStringList shiftProductIds(const QString& joined) {
    QStringList ids;
    for (const QString& part : joined.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        part.trimmed().toLongLong(&ok);
        if (ok) ids.push_back(part.trimmed());
    }
    return ids;
}

// One stock line per asked product, in pages of "limit".
CloudAnswer shiftStockMoves(LocalCloud&, const CloudRequest& request) {
    const QUrlQuery& query = request.query;
    if (query.queryItemValue(QStringLiteral("shop_id")).isEmpty())
        return shiftBadBody("No shop_id");
    const QStringList ids =
        shiftProductIds(query.queryItemValue(QStringLiteral("product_ids"), QUrl::FullyDecoded));
    const std::int64_t limit =
        std::max<qlonglong>(1, query.queryItemValue(QStringLiteral("limit")).toLongLong());
    const std::int64_t page =
        std::max<qlonglong>(1, query.queryItemValue(QStringLiteral("page")).toLongLong());
    Json items = Json::array();
    for (std::int64_t i = (page - 1) * limit; i < ids.size() && i < page * limit; ++i) {
        const std::int64_t product = ids[qsizetype(i)].toLongLong();
        items.push_back({{"product_id", product},
                         {"product_name", "Sản phẩm " + std::to_string(product)},
                         {"quantity", 2},
                         {"prestock", 10},
                         {"endstock", 8},
                         {"actual_stock", nullptr},
                         {"unit_name", "Cái"},
                         {"unit_id", 1}});
    }
    const std::int64_t pages = (std::int64_t(ids.size()) + limit - 1) / limit;
    return CloudAnswer::ok(Json{{"current_page", page},
                                {"total_page", pages},
                                {"total_items", ids.size()},
                                {"item_per_page", limit},
                                {"list_items", std::move(items)}});
}

CloudAnswer shiftStockByProducts(LocalCloud&, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return shiftBadBody("Body is no object");
    const std::string joined = body.value("product_ids", std::string());
    Json lines = Json::array();
    for (const QString& id : shiftProductIds(QString::fromStdString(joined))) {
        lines.push_back({{"product_id", id.toLongLong()},
                         {"product_name", "Sản phẩm " + id.toStdString()},
                         {"total_balance", "12.5"}});
    }
    return CloudAnswer::ok(lines);
}

}  // namespace

void addShiftEndpoints(LocalCloud& cloud) {
    const QString post = QStringLiteral("POST");
    const QString get = QStringLiteral("GET");
    cloud.route(post, QStringLiteral("/api/openCloseShiftLocal"), shiftOpenClose);
    cloud.route(post, QStringLiteral("/api/getRecentlyShiftLocal"), shiftRecent);
    cloud.route(get, QStringLiteral("/api/shiftWorkingHours"), shiftWorkingHours);
    cloud.route(post, QStringLiteral("/api/getReportOrderShiftLocal"), shiftReportOrders);
    cloud.route(post, QStringLiteral("/api/getReportOrderProductShiftLocal"), shiftReportSales);
    cloud.route(post, QStringLiteral("/api/getInfoCloseShiftLocal"), shiftCloseInfo);
    cloud.route(get, QStringLiteral("/api/v2/inventory/inventory-transactions-by-shift"),
                shiftStockMoves);
    cloud.route(post, QStringLiteral("/api/getInventoryByProductIdsShiftLocal"),
                shiftStockByProducts);
}

}  // namespace local_cloud
