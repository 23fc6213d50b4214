#include "local_cloud/local_cloud.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <set>

// The cash book of the system API: vouchers with their period totals, categories, recipient
// groups, the voucher writes and the stored pictures, all in the state "cash_book". A voucher is
// stored once per client id: a write sent again after a lost answer updates the same voucher.
namespace local_cloud {
namespace {

Json& cashBookState(LocalCloud& cloud) {
    Json& state = cloud.state("cash_book");
    if (!state.is_object()) state = Json::object();
    if (!state["vouchers"].is_array()) state["vouchers"] = Json::array();
    if (!state["categories"].is_array()) {
        state["categories"] = Json::parse(R"([
            {"id": 1, "name": "Thu bán hàng", "type": 1}, {"id": 2, "name": "Thu khác", "type": 1},
            {"id": 5, "name": "Chi mua hàng", "type": 2}, {"id": 6, "name": "Chi khác", "type": 2},
            {"id": 40, "name": "Chuyển quỹ", "type": 2}])");
    }
    if (!state["groups"].is_object()) {
        state["groups"] = Json::parse(R"({"customer_group": [{"id": 1, "name": "Khách lẻ"}],
            "supplier_group": [{"id": 2, "name": "Nhà cung cấp"}], "other_group": [{"id": 3}]})");
    }
    if (!state["images"].is_array()) state["images"] = Json::array();
    if (!state["next_code"].is_number_integer()) state["next_code"] = 1;
    return state;
}

QString cashBookNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

std::set<std::int64_t> cashBookIds(const Json& body, const char* key) {
    std::set<std::int64_t> ids;
    if (!body.contains(key) || !body[key].is_string()) return ids;
    for (const QString& part : QString::fromStdString(body[key].get<std::string>()).split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const std::int64_t id = part.trimmed().toLongLong(&ok);
        if (ok) ids.insert(id);
    }
    return ids;
}

std::int64_t cashBookInt(const Json& value, std::int64_t fallback = 0) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number()) return std::int64_t(value.get<double>());
    if (value.is_string()) {
        bool ok = false;
        const std::int64_t v = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
        return ok ? v : fallback;
    }
    return fallback;
}

double cashBookAmount(const Json& voucher) {
    const Json& total = voucher.contains("total") ? voucher["total"] : voucher["amount"];
    return total.is_number() ? total.get<double>() : 0.0;
}

bool cashBookMatches(const Json& v, const Json& body) {
    if (cashBookInt(body.value("source_type", Json())) == 8) return cashBookInt(v["soure_type"]) == 8;
    const std::int64_t status = cashBookInt(body.value("status", Json()));
    const bool cancelled = cashBookInt(v["invalid"]) == 1;
    if (cashBookInt(body.value("invalid", Json())) == 1) {
        if (!cancelled) return false;
    } else if (status != 0 && (cancelled || cashBookInt(v["status"]) != status)) {
        return false;
    }
    const std::set<std::int64_t> types = cashBookIds(body, "type");
    const bool transfer = cashBookInt(body.value("is_transfer", Json())) == 1;
    if (!types.empty() || transfer) {
        const bool isTransfer = cashBookInt(v["is_transfer"]) == 1;
        if (!(transfer && isTransfer) && !(types.count(cashBookInt(v["type"])) && !isTransfer)) return false;
    }
    const std::set<std::int64_t> assets = cashBookIds(body, "asset_id");
    if (!assets.empty() && !assets.count(cashBookInt(v["asset_id"]))) return false;
    const std::string code = body.value("code", Json()).is_string() ? body["code"].get<std::string>() : "";
    if (!code.empty() && v["code"].get<std::string>().find(code) == std::string::npos) return false;
    return true;
}

CloudAnswer getTransaction(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    if (!body.is_object() || !body.contains("shop_id") || body["shop_id"].is_null()) {
        return CloudAnswer::error(400, 400, QStringLiteral("shop_id is required"));
    }
    const std::int64_t page = std::max<std::int64_t>(1, cashBookInt(body.value("page", Json()), 1));
    const std::int64_t limit = std::max<std::int64_t>(1, cashBookInt(body.value("limit", Json()), 20));
    Json matching = Json::array();
    double rev = 0, exp = 0, revCancel = 0, expCancel = 0, transfer = 0;
    std::int64_t pending = 0, confirmed = 0, cancelled = 0;
    const Json& vouchers = cashBookState(cloud)["vouchers"];
    // Newest first, as the server sorts by the local registration time.
    for (auto it = vouchers.rbegin(); it != vouchers.rend(); ++it) {
        const Json& v = *it;
        if (!cashBookMatches(v, body)) continue;
        matching.push_back(v);
        const double amount = cashBookAmount(v);
        const bool isCancelled = cashBookInt(v["invalid"]) == 1;
        const bool receipt = cashBookInt(v["type"]) == 1;
        if (isCancelled) {
            ++cancelled;
            (receipt ? revCancel : expCancel) += amount;
            continue;
        }
        (cashBookInt(v["status"]) == 2 ? confirmed : pending) += 1;
        if (cashBookInt(v["is_transfer"]) == 1) transfer += amount;
        else (receipt ? rev : exp) += amount;
    }
    Json items = Json::array();
    for (std::int64_t i = (page - 1) * limit; i < std::int64_t(matching.size()) && i < page * limit; ++i) {
        items.push_back(matching[std::size_t(i)]);
    }
    const double pre = cashBookState(cloud).value("pre_amount", 0.0);
    Json sub = {{"pre_amount", pre},
                {"total_exp", exp},
                {"total_rev", rev},
                {"total_exp_cancel", expCancel},
                {"total_rev_cancel", revCancel},
                {"total_transfer", transfer},
                {"total_tran", pre + rev - exp},
                {"transaction_amount",
                 {{"all", matching.size()}, {"wait_for_confirmation", pending}, {"confirmed", confirmed}, {"canceled", cancelled}}},
                {"list_item", items}};
    return CloudAnswer::ok({{"current_page", page},
                            {"total_item", matching.size()},
                            {"total_page", (std::int64_t(matching.size()) + limit - 1) / limit},
                            {"item_per_page", limit},
                            {"sub_data", sub}});
}

Json* cashBookFind(LocalCloud& cloud, const std::string& id) {
    for (Json& v : cashBookState(cloud)["vouchers"]) {
        if (v["id"] == id) return &v;
    }
    return nullptr;
}

std::string cashBookId(const Json& body) {
    return body.is_object() && body.value("id", Json()).is_string() ? body["id"].get<std::string>() : std::string();
}

CloudAnswer getTransactionDetail(LocalCloud& cloud, const CloudRequest& request) {
    const Json* v = cashBookFind(cloud, cashBookId(request.json()));
    if (!v) return CloudAnswer::error(404, 404, QStringLiteral("Voucher not found"));
    return CloudAnswer::ok(*v);
}

CloudAnswer getListTransactionCategory(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const Json type = body.is_object() ? body.value("type", Json()) : Json();
    Json out = Json::array();
    for (const Json& c : cashBookState(cloud)["categories"]) {
        if (type.is_null() || cashBookInt(c["type"]) == cashBookInt(type)) out.push_back(c);
    }
    return CloudAnswer::ok(out);
}

CloudAnswer getThreeGroup(LocalCloud& cloud, const CloudRequest&) { return CloudAnswer::ok(cashBookState(cloud)["groups"]); }

CloudAnswer syncTransaction(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    const std::string id = cashBookId(body);
    if (id.empty()) return CloudAnswer::error(400, 400, QStringLiteral("id is required"));
    const std::int64_t type = cashBookInt(body.value("type", Json()));
    if (type != 1 && type != 2) return CloudAnswer::error(400, 400, QStringLiteral("type must be 1 or 2"));
    if (!body.value("amount", Json()).is_number() || body["amount"].get<double>() <= 0) {
        return CloudAnswer::error(400, 400, QStringLiteral("amount must be above 0"));
    }
    Json& state = cashBookState(cloud);
    Json voucher = body;
    voucher.erase("locale");
    // The server form: the pictures as an object, the category under both keys.
    voucher["attachments"] = body.value("attachments", Json()).is_string()
                                 ? Json::parse(body["attachments"].get<std::string>(), nullptr, false)
                                 : Json::object();
    voucher["category_id"] = voucher["category"];
    voucher["update"] = cashBookNow().toStdString();
    Json* stored = cashBookFind(cloud, id);
    if (stored) {
        voucher["code"] = (*stored)["code"];
        voucher["regdate"] = (*stored)["regdate"];
        voucher["invalid"] = (*stored)["invalid"];
        *stored = voucher;
        return CloudAnswer::ok(*stored);
    }
    const std::int64_t n = state["next_code"].get<std::int64_t>();
    state["next_code"] = n + 1;
    const std::string typed = voucher.value("code", Json()).is_string() ? voucher["code"].get<std::string>() : "";
    voucher["code"] = !typed.empty() ? typed
                                     : QStringLiteral("%1%2").arg(type == 1 ? "PT" : "PC").arg(n, 6, 10, QLatin1Char('0')).toStdString();
    voucher["regdate"] = cashBookNow().toStdString();
    voucher["invalid"] = 0;
    state["vouchers"].push_back(voucher);
    return CloudAnswer::ok(voucher);
}

CloudAnswer confirmTransaction(LocalCloud& cloud, const CloudRequest& request) {
    Json* v = cashBookFind(cloud, cashBookId(request.json()));
    if (!v) return CloudAnswer::error(404, 404, QStringLiteral("Voucher not found"));
    (*v)["status"] = 2;
    (*v)["confirm_date"] = cashBookNow().toStdString();
    return CloudAnswer::ok(true);
}

CloudAnswer deleteTransaction(LocalCloud& cloud, const CloudRequest& request) {
    Json* v = cashBookFind(cloud, cashBookId(request.json()));
    if (!v) return CloudAnswer::error(404, 404, QStringLiteral("Voucher not found"));
    (*v)["invalid"] = 1;
    (*v)["update_local"] = cashBookNow().toStdString();
    return CloudAnswer::ok(true);
}

CloudAnswer storeImages(LocalCloud& cloud, const CloudRequest& request) {
    const auto parts = parseMultipartForm(request);
    if (!parts) return CloudAnswer::error(400, 400, QStringLiteral("a multipart form is required"));
    QString context;
    QString shop;
    std::vector<CloudFormPart> files;
    for (const CloudFormPart& part : *parts) {
        if (part.name == QLatin1String("context")) context = QString::fromUtf8(part.content);
        else if (part.name == QLatin1String("shop_id")) shop = QString::fromUtf8(part.content);
        else if (part.name == QLatin1String("files[]") && part.fileName) files.push_back(part);
    }
    static const QStringList contexts{QStringLiteral("transaction"), QStringLiteral("shift"), QStringLiteral("product")};
    if (!contexts.contains(context) || files.empty()) {
        return CloudAnswer::error(400, 400, QStringLiteral("context and files are required"));
    }
    Json& images = cashBookState(cloud)["images"];
    Json urls = Json::array();
    for (const CloudFormPart& file : files) {
        const QString url = QStringLiteral("https://images.local/%1/%2/%3-%4")
                                .arg(shop, context)
                                .arg(images.size() + 1)
                                .arg(*file.fileName);
        images.push_back(url.toStdString());
        urls.push_back(url.toStdString());
    }
    return CloudAnswer::ok(urls);
}

CloudAnswer removeImages(LocalCloud& cloud, const CloudRequest& request) {
    QStringList paths;
    for (const auto& [key, value] : request.query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("paths[]")) paths << value;
    }
    if (paths.isEmpty()) return CloudAnswer::error(400, 400, QStringLiteral("paths[] is required"));
    Json& images = cashBookState(cloud)["images"];
    for (const QString& path : paths) {
        const auto it = std::find(images.begin(), images.end(), Json(path.toStdString()));
        if (it == images.end()) return CloudAnswer::error(404, 404, QStringLiteral("Unknown image"));
    }
    for (const QString& path : paths) {
        images.erase(std::find(images.begin(), images.end(), Json(path.toStdString())));
    }
    return CloudAnswer::ok(true);
}

}  // namespace

void addCashBookEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getTransaction"), getTransaction);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getTransactionDetail"), getTransactionDetail);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getListTransactionCategory"), getListTransactionCategory);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getThreeGroup"), getThreeGroup);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/syncTransaction"), syncTransaction);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/confirmTransaction"), confirmTransaction);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/deleteTransaction"), deleteTransaction);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/image-handle/store"), storeImages);
    cloud.route(QStringLiteral("DELETE"), QStringLiteral("/api/image-handle/remove"), removeImages);
}

}  // namespace local_cloud
