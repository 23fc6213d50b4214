#include "local_cloud/local_cloud.h"

#include "catalogue_fixture.h"

#include <algorithm>
#include <string>

// The catalogue reads: products (paged by offset), their stock (paged by page number), the
// product suggestions, the units and the categories. The demo shop's catalogue is the test
// catalogue generator's (1,234 products in 40 categories, made on first request); other shops
// have none. Tests may change the state "catalogue": its lists, "page_cap" (the product list
// answers fewer products per page than asked) or "fail_offset" (the product page at that offset
// answers HTTP 500).
namespace local_cloud {
namespace {

constexpr int kCatalogueDemoProductCount = 1234;
constexpr int kCatalogueDemoCategoryCount = 40;

Json& catalogueState(LocalCloud& cloud) {
    Json& state = cloud.state("catalogue");
    if (state.is_null()) {
        catalogue_fixture::Options options;
        options.productCount = kCatalogueDemoProductCount;
        options.categoryCount = kCatalogueDemoCategoryCount;
        options.shopId = cloud.demoShopId();
        catalogue_fixture::Catalogue catalogue = catalogue_fixture::makeCatalogue(options);
        state = Json::object();
        state["products"] = std::move(catalogue.productsJson);
        state["stocks"] = std::move(catalogue.stocksJson);
        state["suggestions"] = std::move(catalogue.suggestionsJson);
        state["units"] = std::move(catalogue.unitsJson);
        state["categories"] = std::move(catalogue.categoriesJson);
        state["page_cap"] = 0;
    }
    return state;
}

std::int64_t catalogueNumber(const QString& text, std::int64_t fallback) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : fallback;
}

std::int64_t catalogueQueryNumber(const CloudRequest& request, const char* key,
                                  std::int64_t fallback) {
    return catalogueNumber(request.query.queryItemValue(QString::fromLatin1(key)), fallback);
}

// The shop a request asks about: the query's "shop_id", else the JSON body's.
std::int64_t catalogueShopId(const CloudRequest& request) {
    const std::int64_t fromQuery = catalogueQueryNumber(request, "shop_id", 0);
    if (fromQuery != 0) return fromQuery;
    const Json body = request.json();
    if (!body.is_object()) return 0;
    const auto it = body.find("shop_id");
    if (it == body.end()) return 0;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_string()) return catalogueNumber(QString::fromStdString(it->get<std::string>()), 0);
    return 0;
}

// The list of the shop's catalogue; an empty list for another shop.
Json catalogueList(LocalCloud& cloud, const CloudRequest& request, const char* name) {
    if (catalogueShopId(request) != cloud.demoShopId()) return Json::array();
    const Json& list = catalogueState(cloud)[name];
    return list.is_array() ? list : Json::array();
}

Json catalogueSlice(const Json& list, std::int64_t start, std::int64_t count) {
    Json slice = Json::array();
    const std::int64_t size = std::int64_t(list.size());
    for (std::int64_t i = std::max<std::int64_t>(0, start); i < std::min(size, start + count); ++i) {
        slice.push_back(list[std::size_t(i)]);
    }
    return slice;
}

CloudAnswer getProducts(LocalCloud& cloud, const CloudRequest& request) {
    const Json all = catalogueList(cloud, request, "products");
    const std::int64_t offset = std::max<std::int64_t>(0, catalogueQueryNumber(request, "offset", 0));
    std::int64_t limit = std::max<std::int64_t>(0, catalogueQueryNumber(request, "limit", 20));
    const Json& state = catalogueState(cloud);
    if (state.contains("fail_offset") && state["fail_offset"] == Json(offset)) {
        return CloudAnswer::error(500, 500, QStringLiteral("Scripted failure at this offset"));
    }
    const std::int64_t cap = state.value("page_cap", std::int64_t(0));
    if (cap > 0) limit = std::min(limit, cap);
    Json items = catalogueSlice(all, offset, limit);
    const std::int64_t count = std::int64_t(items.size());
    Json data = Json::object();
    data["items"] = std::move(items);
    data["from"] = count > 0 ? offset + 1 : 0;
    data["to"] = offset + count;
    data["total_items"] = std::int64_t(all.size());
    return CloudAnswer::ok(std::move(data));
}

// Pages numbered from 1.
Json cataloguePage(const Json& all, std::int64_t page, std::int64_t limit, const char* itemsKey,
                   const char* totalPagesKey) {
    page = std::max<std::int64_t>(1, page);
    limit = std::max<std::int64_t>(1, limit);
    const std::int64_t total = std::int64_t(all.size());
    Json data = Json::object();
    data[itemsKey] = catalogueSlice(all, (page - 1) * limit, limit);
    data["current_page"] = page;
    data[totalPagesKey] = (total + limit - 1) / limit;
    data["total_item"] = total;
    data["item_per_page"] = limit;
    return data;
}

CloudAnswer getStocks(LocalCloud& cloud, const CloudRequest& request) {
    return CloudAnswer::ok(cataloguePage(catalogueList(cloud, request, "stocks"),
                                         catalogueQueryNumber(request, "page", 1),
                                         catalogueQueryNumber(request, "limit", 20), "list_items",
                                         "total_page"));
}

CloudAnswer getUpsellProducts(LocalCloud& cloud, const CloudRequest& request) {
    const QString type = request.query.queryItemValue(QStringLiteral("model_type"));
    Json matching = Json::array();
    for (const Json& item : catalogueList(cloud, request, "suggestions")) {
        if (!type.isEmpty() && item.is_object() && item.contains("model_type") &&
            item["model_type"] != Json(type.toStdString())) {
            continue;
        }
        matching.push_back(item);
    }
    return CloudAnswer::ok(cataloguePage(matching, catalogueQueryNumber(request, "page", 1),
                                         catalogueQueryNumber(request, "limit", 100), "items",
                                         "total_pages"));
}

// Every unit, or those of the body's "type" when it names one.
CloudAnswer getListUnit(LocalCloud& cloud, const CloudRequest& request) {
    const Json body = request.json();
    std::optional<std::int64_t> type;
    if (body.is_object() && body.contains("type")) {
        const Json& value = body["type"];
        if (value.is_number_integer()) type = value.get<std::int64_t>();
        if (value.is_string() && !value.get<std::string>().empty()) {
            type = catalogueNumber(QString::fromStdString(value.get<std::string>()), -1);
        }
    }
    Json units = Json::array();
    for (const Json& unit : catalogueList(cloud, request, "units")) {
        if (type && (!unit.is_object() || unit.value("unit_type", std::int64_t(-1)) != *type)) {
            continue;
        }
        units.push_back(unit);
    }
    return CloudAnswer::ok(std::move(units));
}

CloudAnswer getListCategory(LocalCloud& cloud, const CloudRequest& request) {
    return CloudAnswer::ok(catalogueList(cloud, request, "categories"));
}

}  // namespace

Json& catalogueDemoState(LocalCloud& cloud) {
    return catalogueState(cloud);
}

void addCatalogueEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/v2/products"), &getProducts);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/v2/products/quantity-in-stock"),
                &getStocks);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/ai-solutions/upsell-products"),
                &getUpsellProducts);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getListUnit"), &getListUnit);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/getListCategory"), &getListCategory);
}

}  // namespace local_cloud
