#include "local_cloud/local_cloud.h"

#include <QRegularExpression>

#include <algorithm>
#include <string>

// The catalogue writes and the server-side product reads of the demo shop. Each catalogue
// product is its own product master (its "product_master_id" is its "product_id"); new masters
// and units get ids above every stored one. Multipart bodies are read back with
// parseMultipartForm, so tests can check the exact fields the client sent.
namespace local_cloud {

std::optional<std::vector<CloudFormPart>> parseMultipartForm(const CloudRequest& request) {
    const QByteArray type = request.header("content-type");
    const int at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0) return std::nullopt;
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    std::vector<CloudFormPart> parts;
    qsizetype pos = request.body.indexOf(delimiter);
    if (pos < 0) return std::nullopt;
    while (true) {
        pos += delimiter.size();
        if (request.body.mid(pos, 2) == "--") break;  // the closing delimiter
        if (request.body.mid(pos, 2) != "\r\n") return std::nullopt;
        pos += 2;
        const qsizetype headersEnd = request.body.indexOf("\r\n\r\n", pos);
        if (headersEnd < 0) return std::nullopt;
        const QByteArray headers = request.body.mid(pos, headersEnd - pos);
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, headersEnd + 4);
        if (next < 0) return std::nullopt;
        CloudFormPart part;
        part.content = request.body.mid(headersEnd + 4, next - headersEnd - 4);
        // Quoted values hold no quote of their own: the sender escapes it.
        static const QRegularExpression name(QStringLiteral("[; ]name=\"([^\"]*)\""));
        static const QRegularExpression fileName(QStringLiteral("filename=\"([^\"]*)\""));
        const QString headerText = QString::fromUtf8(headers);
        const auto nameMatch = name.match(headerText);
        if (!nameMatch.hasMatch()) return std::nullopt;
        part.name = nameMatch.captured(1);
        const auto fileMatch = fileName.match(headerText);
        if (fileMatch.hasMatch()) part.fileName = fileMatch.captured(1);
        parts.push_back(std::move(part));
        pos = next + 2;
    }
    return parts;
}

namespace {

// The fields of a form or the JSON body as one object: form fields by name (a repeated name
// keeps its last text), files as their file names.
Json catalogueWriteBody(const CloudRequest& request) {
    if (const auto parts = parseMultipartForm(request)) {
        Json body = Json::object();
        for (const CloudFormPart& part : *parts) {
            body[part.name.toStdString()] =
                part.fileName ? part.fileName->toStdString() : part.content.toStdString();
        }
        return body;
    }
    Json body = request.json();
    return body.is_object() ? body : Json::object();
}

std::int64_t catalogueWriteInt(const Json& body, const char* key, std::int64_t fallback = 0) {
    const auto it = body.find(key);
    if (it == body.end()) return fallback;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        if (text == "true") return 1;
        if (text == "false") return 0;
        bool ok = false;
        const qint64 value = QString::fromStdString(text).toLongLong(&ok);
        return ok ? value : fallback;
    }
    return fallback;
}

Json& catalogueWriteList(LocalCloud& cloud, const char* name) {
    Json& list = catalogueDemoState(cloud)[name];
    if (!list.is_array()) list = Json::array();
    return list;
}

std::int64_t catalogueWriteNextId(const Json& list, const char* key, std::int64_t floor) {
    std::int64_t top = floor;
    for (const Json& item : list) top = std::max(top, item.value(key, std::int64_t(0)));
    return top + 1;
}

Json* catalogueWriteFind(Json& list, const char* key, std::int64_t id) {
    for (Json& item : list) {
        if (item.is_object() && item.value(key, std::int64_t(-1)) == id) return &item;
    }
    return nullptr;
}

bool catalogueWriteForDemo(LocalCloud& cloud, const Json& body) {
    return catalogueWriteInt(body, "shop_id") == cloud.demoShopId();
}

CloudAnswer catalogueWriteNotFound() {
    return CloudAnswer::error(404, 404, QStringLiteral("Not found"));
}

// --- units and categories ---

CloudAnswer newUnit(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = catalogueWriteBody(request);
    Json& units = catalogueWriteList(cloud, "units");
    Json unit = Json::object();
    unit["id"] = catalogueWriteNextId(units, "id", 0);
    unit["unitname"] = body.value("unitname", "");
    unit["unit_time"] = catalogueWriteInt(body, "unit_time");
    unit["unit_value"] = catalogueWriteInt(body, "unit_value");
    unit["unit_type"] = catalogueWriteInt(body, "unit_type");
    unit["unit_master_root_id"] = unit["id"];
    unit["unit_code"] = "U" + std::to_string(unit["id"].get<std::int64_t>());
    if (catalogueWriteForDemo(cloud, body)) units.push_back(unit);
    return CloudAnswer::ok(std::move(unit));
}

CloudAnswer saveCategory(LocalCloud& cloud, const CloudRequest& request, bool create) {
    const Json body = catalogueWriteBody(request);
    Json& categories = catalogueWriteList(cloud, "categories");
    Json* stored = nullptr;
    Json created = Json::object();
    if (create) {
        created["category_id"] = catalogueWriteNextId(categories, "category_id", 100);
        created["order_index_category"] = std::int64_t(categories.size());
        stored = &created;
    } else {
        stored = catalogueWriteFind(categories, "category_id", catalogueWriteInt(body, "category_id", -1));
        if (!stored) return catalogueWriteNotFound();
    }
    Json& c = *stored;
    c["shop_id"] = catalogueWriteInt(body, "shop_id");
    c["category_name"] = body.value("category_name", "");
    c["category_group"] = catalogueWriteInt(body, "category_group");
    c["status"] = catalogueWriteInt(body, "status");
    c["category_desc"] = body.value("category_desc", "");
    const std::int64_t parent = catalogueWriteInt(body, "parent_id", 0);
    c["parent_id"] = parent > 0 ? Json(parent) : Json();
    c["allow_online_sale"] = catalogueWriteInt(body, "allow_online_sale");
    c["allow_retail_flg"] = catalogueWriteInt(body, "allow_retail_flg");
    for (int i = 1; i <= 6; ++i) {
        const std::string key = "place" + std::to_string(i);
        c[key] = catalogueWriteInt(body, key.c_str());
    }
    if (body.contains("category_thumbnail")) {
        c["category_thumbnail"] = "https://img.local/" + body["category_thumbnail"].get<std::string>();
    }
    Json answer = c;
    if (create && catalogueWriteForDemo(cloud, body)) categories.push_back(std::move(created));
    return CloudAnswer::ok(std::move(answer));
}

CloudAnswer deleteCategory(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = catalogueWriteBody(request);
    Json& categories = catalogueWriteList(cloud, "categories");
    const std::int64_t id = catalogueWriteInt(body, "category_id", -1);
    if (!catalogueWriteFind(categories, "category_id", id)) return catalogueWriteNotFound();
    Json kept = Json::array();
    for (Json& c : categories) {
        if (c.value("category_id", std::int64_t(-1)) != id) kept.push_back(std::move(c));
    }
    categories = std::move(kept);
    return CloudAnswer::ok(true);
}

// Moves the item to the 1-based position and answers every item's new position.
CloudAnswer catalogueWriteReorder(Json& list, const char* idKey, const char* indexKey,
                                  std::int64_t id, std::int64_t nextIndex) {
    std::stable_sort(list.begin(), list.end(), [indexKey](const Json& a, const Json& b) {
        return a.value(indexKey, std::int64_t(0)) < b.value(indexKey, std::int64_t(0));
    });
    auto it = std::find_if(list.begin(), list.end(), [&](const Json& item) {
        return item.value(idKey, std::int64_t(-1)) == id;
    });
    if (it == list.end()) return catalogueWriteNotFound();
    Json moved = *it;
    list.erase(it);
    const std::int64_t at = std::clamp<std::int64_t>(nextIndex - 1, 0, std::int64_t(list.size()));
    list.insert(list.begin() + at, std::move(moved));
    Json answer = Json::array();
    std::int64_t index = 0;
    for (Json& item : list) {
        item[indexKey] = index;
        Json entry = Json::object();
        entry[idKey] = item[idKey];
        entry[indexKey] = index++;
        answer.push_back(std::move(entry));
    }
    return CloudAnswer::ok(std::move(answer));
}

CloudAnswer reorderCategory(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = catalogueWriteBody(request);
    return catalogueWriteReorder(catalogueWriteList(cloud, "categories"), "category_id",
                                 "order_index_category",
                                 catalogueWriteInt(body, "product_category_id", -1),
                                 catalogueWriteInt(body, "next_index", 1));
}

// The category list of the catalogue reads, paged when the body asks for a "page" (the tax
// settings do).
CloudAnswer getListCategoryPaged(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = catalogueWriteBody(request);
    Json list = catalogueWriteForDemo(cloud, body) ? catalogueWriteList(cloud, "categories") : Json::array();
    if (!body.contains("page")) return CloudAnswer::ok(std::move(list));
    const std::int64_t page = std::max<std::int64_t>(1, catalogueWriteInt(body, "page", 1));
    const std::int64_t limit = std::max<std::int64_t>(1, catalogueWriteInt(body, "limit", 10));
    Json items = Json::array();
    for (std::int64_t i = (page - 1) * limit; i < std::min<std::int64_t>(page * limit, list.size()); ++i) {
        items.push_back(list[std::size_t(i)]);
    }
    Json data = Json::object();
    data["list_items"] = std::move(items);
    data["current_page"] = page;
    data["total_item"] = std::int64_t(list.size());
    return CloudAnswer::ok(std::move(data));
}

// --- products ---

// A catalogue product as the master answer carries it: the master with this one variant.
Json catalogueWriteMaster(const Json& product) {
    Json master = Json::object();
    master["product_master_id"] = product.value("product_master_id", product.value("product_id", Json()));
    for (const char* key : {"shop_id", "product_name", "product_code", "product_barcode",
                            "description", "short_name", "available", "product_category_id",
                            "product_price", "product_type", "reseller_flg",
                            "product_thumbnail1", "product_thumbnail2", "product_thumbnail3",
                            "product_thumbnail4", "inventory_tracking_type"}) {
        if (product.contains(key)) master[key] = product[key];
    }
    Json category = Json::object();
    category["category_id"] = product.value("product_category_id", Json());
    category["category_name"] = product.value("product_category_name", Json());
    master["category"] = std::move(category);
    master["has_variants"] = 0;
    Json variant = product;
    variant["units"] = product.value("product_master_unit", Json::array());
    variant.erase("product_master_unit");
    variant.erase("options");
    master["products"] = Json::array({std::move(variant)});
    return master;
}

Json* catalogueWriteMasterProduct(LocalCloud& cloud, std::int64_t masterId) {
    return catalogueWriteFind(catalogueWriteList(cloud, "products"), "product_master_id", masterId);
}

std::vector<std::int64_t> catalogueWritePathIds(const CloudRequest& request) {
    std::vector<std::int64_t> ids;
    for (const QString& segment : request.path.split(QLatin1Char('/'))) {
        bool number = false;
        const qint64 id = segment.toLongLong(&number);
        if (number) ids.push_back(id);
    }
    return ids;
}

CloudAnswer getListProduct(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = catalogueWriteBody(request);
    const QString name = QString::fromStdString(body.value("product_name", ""));
    const std::int64_t page = std::max<std::int64_t>(1, catalogueWriteInt(body, "page", 1));
    const std::int64_t limit = std::max<std::int64_t>(1, catalogueWriteInt(body, "limit", 20));
    Json matching = Json::array();
    if (catalogueWriteForDemo(cloud, body)) {
        for (const Json& p : catalogueWriteList(cloud, "products")) {
            const QString productName = QString::fromStdString(p.value("product_name", ""));
            if (name.isEmpty() || productName.contains(name, Qt::CaseInsensitive)) matching.push_back(p);
        }
    }
    Json items = Json::array();
    for (std::int64_t i = (page - 1) * limit; i < std::min<std::int64_t>(page * limit, matching.size()); ++i) {
        items.push_back(matching[std::size_t(i)]);
    }
    Json data = Json::object();
    data["list_items"] = std::move(items);
    data["current_page"] = page;
    data["total_page"] = (std::int64_t(matching.size()) + limit - 1) / limit;
    data["total_item"] = std::int64_t(matching.size());
    data["item_per_page"] = limit;
    return CloudAnswer::ok(std::move(data));
}

CloudAnswer getProductDetail(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = catalogueWriteBody(request);
    const Json* product = catalogueWriteFind(catalogueWriteList(cloud, "products"), "product_id",
                                             catalogueWriteInt(body, "product_id", -1));
    return CloudAnswer::ok(product ? *product : Json::object());
}

CloudAnswer getListTopup(LocalCloud& cloud, const CloudRequest&) {
    Json topups = Json::array();
    for (const Json& p : catalogueWriteList(cloud, "products")) {
        if (p.value("topup_flg", std::int64_t(0)) == 1) topups.push_back(p);
    }
    return CloudAnswer::ok(std::move(topups));
}

// One gift programme (7) offering the whole shop: the programme list, its categories
// ("get_category_list"), or a page of its products of "category_id" at 10 points each.
CloudAnswer getExchangeGifts(LocalCloud& cloud, const CloudRequest& request) {
    const bool one = request.pathId().has_value();
    Json data = Json::object();
    if (!one) {
        Json programme = Json::object();
        programme["id"] = 7;
        programme["name"] = "Tết";
        programme["start_date"] = "2026-01-01";
        programme["end_date"] = "2026-02-28";
        programme["rank_applies"] = Json::array({1, 2});
        data["list_items"] = Json::array({std::move(programme)});
    } else if (request.query.hasQueryItem(QStringLiteral("get_category_list"))) {
        Json categories = Json::array();
        for (const Json& c : catalogueWriteList(cloud, "categories")) {
            Json entry = Json::object();
            entry["category_id"] = c.value("category_id", Json());
            entry["category_name"] = c.value("category_name", Json());
            categories.push_back(std::move(entry));
        }
        return CloudAnswer::ok(std::move(categories));
    } else {
        const std::int64_t category =
            request.query.queryItemValue(QStringLiteral("category_id")).toLongLong();
        Json items = Json::array();
        for (const Json& p : catalogueWriteList(cloud, "products")) {
            if (p.value("product_category_id", std::int64_t(-1)) != category) continue;
            Json gift = Json::object();
            gift["exchange_gift_id"] = p.value("product_id", Json());
            gift["point"] = 10;
            for (const char* key : {"product_id", "product_name", "product_category_id",
                                    "product_master_id", "place1", "product_type"}) {
                gift[key] = p.value(key, Json());
            }
            gift["category_name"] = p.value("product_category_name", Json());
            gift["automatically_create_inventory"] = 1;
            items.push_back(std::move(gift));
        }
        data["list_items"] = std::move(items);
    }
    data["current_page"] = 1;
    data["total_page"] = 1;
    return CloudAnswer::ok(std::move(data));
}

CloudAnswer getProductMaster(LocalCloud& cloud, const CloudRequest& request) {
    const Json* product = catalogueWriteMasterProduct(cloud, catalogueWritePathIds(request).front());
    if (!product) return catalogueWriteNotFound();
    return CloudAnswer::ok(catalogueWriteMaster(*product));
}

CloudAnswer getProductMasters(LocalCloud& cloud, const CloudRequest& request) {
    const std::int64_t page =
        std::max<std::int64_t>(1, request.query.queryItemValue(QStringLiteral("page")).toLongLong());
    const std::int64_t limit = std::max<std::int64_t>(
        1, request.query.queryItemValue(QStringLiteral("limit")).toLongLong());
    const Json& products = catalogueWriteList(cloud, "products");
    Json items = Json::array();
    for (std::int64_t i = (page - 1) * limit; i < std::min<std::int64_t>(page * limit, products.size()); ++i) {
        items.push_back(catalogueWriteMaster(products[std::size_t(i)]));
    }
    Json data = Json::object();
    data["list_items"] = std::move(items);
    data["current_page"] = page;
    data["total_page"] = (std::int64_t(products.size()) + limit - 1) / limit;
    data["total_item"] = std::int64_t(products.size());
    return CloudAnswer::ok(std::move(data));
}

// The fields of a master save that a product keeps.
void catalogueWriteApply(Json& product, const Json& body) {
    for (const char* key : {"product_name", "product_code", "product_barcode", "description",
                            "short_name"}) {
        if (body.contains(key) && !body[key].is_null()) product[key] = body[key];
    }
    for (const char* key : {"available", "product_category_id", "reseller_flg",
                            "allow_online_sale", "product_type"}) {
        if (body.contains(key)) product[key] = catalogueWriteInt(body, key);
    }
    if (body.contains("product_price")) {
        const Json& price = body["product_price"];
        product["product_price"] =
            price.is_string() ? Json(QString::fromStdString(price.get<std::string>()).toDouble()) : price;
    }
}

CloudAnswer createProductMaster(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = catalogueWriteBody(request);
    Json& products = catalogueWriteList(cloud, "products");
    Json product = Json::object();
    product["product_id"] = catalogueWriteNextId(products, "product_id", 0);
    product["product_master_id"] = product["product_id"];
    product["shop_id"] = catalogueWriteInt(body, "shop_id");
    product["order_index_product"] = std::int64_t(products.size());
    catalogueWriteApply(product, body);
    Json units = Json::array();
    for (int i = 0; body.contains("unit_list[" + std::to_string(i) + "][unit_id]"); ++i) {
        const std::string prefix = "unit_list[" + std::to_string(i) + "]";
        Json unit = Json::object();
        unit["unit_id"] = catalogueWriteInt(body, (prefix + "[unit_id]").c_str());
        unit["unit_name"] = body.value(prefix + "[unit_name]", "");
        unit["product_id"] = product["product_id"];
        unit["sell_flg"] = catalogueWriteInt(body, (prefix + "[sell_flg]").c_str());
        unit["is_primary"] = catalogueWriteInt(body, (prefix + "[is_primary]").c_str());
        units.push_back(std::move(unit));
    }
    product["product_master_unit"] = std::move(units);
    Json answer = catalogueWriteMaster(product);
    if (catalogueWriteForDemo(cloud, body)) products.push_back(std::move(product));
    return CloudAnswer::ok(std::move(answer));
}

CloudAnswer updateProductMaster(LocalCloud& cloud, const CloudRequest& request) {
    Json* product = catalogueWriteMasterProduct(cloud, catalogueWritePathIds(request).front());
    if (!product) return catalogueWriteNotFound();
    catalogueWriteApply(*product, catalogueWriteBody(request));
    return CloudAnswer::ok(catalogueWriteMaster(*product));
}

CloudAnswer updateProductMasterAvailable(LocalCloud& cloud, const CloudRequest& request) {
    Json* product = catalogueWriteMasterProduct(cloud, catalogueWritePathIds(request).front());
    if (!product) return catalogueWriteNotFound();
    (*product)["available"] = catalogueWriteInt(catalogueWriteBody(request), "available");
    return CloudAnswer::ok(true);
}

CloudAnswer updateProductMasterBranch(LocalCloud& cloud, const CloudRequest& request) {
    Json* product = catalogueWriteMasterProduct(cloud, catalogueWritePathIds(request).front());
    if (!product) return catalogueWriteNotFound();
    (*product)["allow_online_sale"] = catalogueWriteInt(catalogueWriteBody(request), "allow_online_sale");
    return CloudAnswer::ok(true);
}

CloudAnswer updateProductPrice(LocalCloud& cloud, const CloudRequest& request, const char* key) {
    Json* product = catalogueWriteFind(catalogueWriteList(cloud, "products"), "product_id",
                                       catalogueWritePathIds(request).front());
    if (!product) return catalogueWriteNotFound();
    const Json body = request.json();
    if (body.is_object() && body.contains("data") && body["data"].is_array() && !body["data"].empty()) {
        (*product)[key] = body["data"][0].value(key, Json());
    }
    return CloudAnswer::ok(true);
}

CloudAnswer deleteProducts(LocalCloud& cloud, const CloudRequest& request) {
    const std::vector<std::int64_t> ids = catalogueWritePathIds(request);
    Json& products = catalogueWriteList(cloud, "products");
    Json kept = Json::array();
    bool removed = false;
    for (Json& p : products) {
        const bool ofMaster = p.value("product_master_id", std::int64_t(-1)) == ids.front();
        if (ofMaster && (ids.size() < 2 || p.value("product_id", std::int64_t(-1)) == ids[1])) {
            removed = true;
            continue;
        }
        kept.push_back(std::move(p));
    }
    products = std::move(kept);
    return removed ? CloudAnswer::ok(true) : catalogueWriteNotFound();
}

CloudAnswer reorderProduct(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = catalogueWriteBody(request);
    return catalogueWriteReorder(catalogueWriteList(cloud, "products"), "product_id",
                                 "order_index_product", catalogueWriteInt(body, "product_id", -1),
                                 catalogueWriteInt(body, "next_index", 1));
}

CloudAnswer updateVariant(LocalCloud& cloud, const CloudRequest& request) {
    const std::vector<std::int64_t> ids = catalogueWritePathIds(request);
    Json* product = catalogueWriteFind(catalogueWriteList(cloud, "products"), "product_id", ids.back());
    if (!product) return catalogueWriteNotFound();
    catalogueWriteApply(*product, catalogueWriteBody(request));
    Json master = catalogueWriteMaster(*product);
    Json variant = master["products"][0];
    master.erase("products");
    variant["product_master"] = std::move(master);
    return CloudAnswer::ok(std::move(variant));
}

// --- toppings ---

CloudAnswer saveToppingProduct(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = catalogueWriteBody(request);
    Json& products = catalogueWriteList(cloud, "products");
    const std::int64_t masterId = catalogueWriteInt(body, "product_master_id", -1);
    Json* stored = masterId > 0 ? catalogueWriteMasterProduct(cloud, masterId) : nullptr;
    if (request.path.endsWith(QLatin1String("updateProduct")) && !stored) return catalogueWriteNotFound();
    Json created = Json::object();
    if (!stored) {
        created["product_id"] = catalogueWriteNextId(products, "product_id", 0);
        created["product_master_id"] = created["product_id"];
        created["shop_id"] = catalogueWriteInt(body, "shop_id");
        created["product_master_unit"] = Json::array();
        stored = &created;
    }
    catalogueWriteApply(*stored, body);
    for (const char* key : {"topping_flg", "combo", "multiple_product_category_ids",
                            "default_product_ids"}) {
        if (body.contains(key)) (*stored)[key] = body[key];
    }
    Json answer = *stored;
    if (stored == &created && catalogueWriteForDemo(cloud, body)) products.push_back(std::move(created));
    return CloudAnswer::ok(std::move(answer));
}

CloudAnswer saveToppingGroup(LocalCloud& cloud, const CloudRequest& request) {
    CloudAnswer saved = saveToppingProduct(cloud, request);
    if (saved.status != 200) return saved;
    return CloudAnswer::ok(Json::array({saved.body["data"]}));
}

CloudAnswer checkExistsProductCode(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = catalogueWriteBody(request);
    const Json code = body.value("product_code", Json());
    const std::int64_t masterId = catalogueWriteInt(body, "product_master_id", -1);
    bool exists = false;
    for (const Json& p : catalogueWriteList(cloud, "products")) {
        if (p.value("product_code", Json()) == code &&
            p.value("product_master_id", std::int64_t(-2)) != masterId) {
            exists = true;
        }
    }
    Json data = Json::object();
    data["exists"] = exists ? 1 : 0;
    return CloudAnswer::ok(std::move(data));
}

}  // namespace

void addCatalogueWriteEndpoints(LocalCloud& cloud) {
    const QString post = QStringLiteral("POST");
    cloud.route(post, QStringLiteral("/api/newUnit"), &newUnit);
    cloud.route(post, QStringLiteral("/api/newCategory"),
                [](LocalCloud& c, const CloudRequest& r) { return saveCategory(c, r, true); });
    cloud.route(post, QStringLiteral("/api/updateCategory"),
                [](LocalCloud& c, const CloudRequest& r) { return saveCategory(c, r, false); });
    cloud.route(post, QStringLiteral("/api/deleteCategory"), &deleteCategory);
    cloud.route(post, QStringLiteral("/api/product-categories/order-index"), &reorderCategory);
    // Takes over the plain list of the catalogue reads, which it still answers unpaged.
    cloud.route(post, QStringLiteral("/api/getListCategory"), &getListCategoryPaged);

    cloud.route(post, QStringLiteral("/api/getListProduct"), &getListProduct);
    cloud.route(post, QStringLiteral("/api/getProductDetailByProductId"), &getProductDetail);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/getListTopup"), &getListTopup);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/exchange-gifts"), &getExchangeGifts);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/exchange-gifts/{id}"), &getExchangeGifts);

    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/v2/product-masters"), &getProductMasters);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/v2/product-masters/{id}"), &getProductMaster);
    cloud.route(post, QStringLiteral("/api/v2/product-masters"), &createProductMaster);
    cloud.route(post, QStringLiteral("/api/v2/product-masters/{id}/products/images"),
                [](LocalCloud&, const CloudRequest&) { return CloudAnswer::ok(true); });
    cloud.route(QStringLiteral("PATCH"), QStringLiteral("/api/v2/product-masters/{id}"),
                &updateProductMaster);
    cloud.route(post, QStringLiteral("/api/v2/product-masters/{id}/branch"), &updateProductMasterBranch);
    cloud.route(post, QStringLiteral("/api/v2/product-masters/{id}/available"),
                &updateProductMasterAvailable);
    cloud.route(post, QStringLiteral("/api/products/costprice/{id}"),
                [](LocalCloud& c, const CloudRequest& r) { return updateProductPrice(c, r, "cost_price"); });
    cloud.route(post, QStringLiteral("/api/products/lastinputprice/{id}"),
                [](LocalCloud& c, const CloudRequest& r) {
                    return updateProductPrice(c, r, "last_input_price");
                });
    cloud.route(QStringLiteral("DELETE"), QStringLiteral("/api/v2/product-masters/{id}"), &deleteProducts);
    cloud.route(QStringLiteral("DELETE"), QStringLiteral("/api/v2/product-masters/{id}/{id}"),
                &deleteProducts);
    cloud.route(post, QStringLiteral("/api/products/order-index"), &reorderProduct);
    cloud.route(post, QStringLiteral("/api/v2/product-masters/{id}/{id}"), &updateVariant);

    cloud.route(post, QStringLiteral("/api/newProduct"), &saveToppingProduct);
    cloud.route(post, QStringLiteral("/api/updateProduct"), &saveToppingProduct);
    cloud.route(post, QStringLiteral("/api/checkExistsProductCode"), &checkExistsProductCode);
    cloud.route(post, QStringLiteral("/api/createOrUpdateOptionToppingGroup"), &saveToppingGroup);
}

}  // namespace local_cloud
