#include "data/catalogue/product_local.h"

#include "data/app_database.h"
#include "data/catalogue/load_products_param.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_option_group.h"
#include "data/entities/catalogue/product_option_item.h"
#include "data/entities/catalogue/product_suggestion.h"
#include "data/entities/catalogue/unit_product.h"
#include "data/entities/catalogue/product_stock.h"
#include "data/store/background_write.h"
#include "data/store/box.h"
#include "data/store/replace_all.h"
#include "data/store/unlinked.h"

#include <QCoro/QCoroTask>

#include <functional>

using store::P;

namespace {

// The to-many relation from a product to its units.
constexpr std::uint32_t kProductLocalUnitsRelation = 7;

// The products give way to the new list, then whatever only they linked to goes.
void productLocalReplace(store::Store& s, std::vector<Product>& products) {
    s.runInTransaction([&] {
        store::replaceAll(s.box<Product>(), products);
        // Groups before items and units: a removed group frees its items.
        store::removeUnlinked<ProductOptionGroup>(s);
        store::removeUnlinked<ProductOptionItem>(s);
        store::removeUnlinked<UnitProduct>(s);
    });
}

}  // namespace

ProductLocalImpl::ProductLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

store::Query<Product> ProductLocalImpl::productQuery(
    const store::Condition& condition, const std::optional<store::Condition>& unitCondition,
    std::string orderBy) {
    store::Store& s = database_->store();
    store::Box<Product>& products = s.box<Product>();
    std::vector<store::QueryValue> params;
    std::string where;
    if (!condition.isEmpty()) {
        where = "(" +
                store::detail::conditionSql(
                    *condition.node(),
                    [&products](const void* tag) { return products.columnOfTag(tag); }, params) +
                ")";
    }
    if (unitCondition && !unitCondition->isEmpty()) {
        store::Box<UnitProduct>& units = s.box<UnitProduct>();
        const std::string unitWhere = store::detail::conditionSql(
            *unitCondition->node(), [&units](const void* tag) { return units.columnOfTag(tag); },
            params);
        if (!where.empty()) where += " AND ";
        where += "\"id\" IN (SELECT owner FROM " + s.linkTable(kProductLocalUnitsRelation) +
                 " WHERE target IN (SELECT \"id\" FROM " + units.quotedTable() + " WHERE " +
                 unitWhere + "))";
    }
    return store::Query<Product>(products, std::move(where), std::move(params),
                                 std::move(orderBy));
}

std::vector<Product> ProductLocalImpl::loadProducts(
    const store::Condition& condition, const std::optional<store::Condition>& unitCondition,
    bool sort, int limit, std::optional<int> offset) {
    store::Box<Product>& box = database_->box<Product>();
    const std::string orderBy =
        sort ? box.columnOfTag(P<&Product::orderIndexProduct>.tag())
             : "store_fold(" + box.columnOfTag(P<&Product::productName>.tag()) + ")";
    store::Query<Product> query = productQuery(condition, unitCondition, orderBy);
    std::vector<Product> products = offset ? query.find(*offset, limit) : query.find();
    Product::resolveRelations(products);
    return products;
}

std::optional<Product> ProductLocalImpl::loadProduct(std::int64_t productId) {
    std::optional<Product> product =
        database_->box<Product>().query(P<&Product::productId>.equals(productId)).findFirst();
    if (product) product->resolveRelations();
    return product;
}

std::optional<Product> ProductLocalImpl::loadProductByBarcode(const QString& barcode) {
    // A scanner that sends nothing would otherwise match any unit stored without a barcode.
    if (barcode.isEmpty()) return std::nullopt;
    const store::Condition condition =
        P<&Product::resellerFlg>.equals(1) && LoadProductsParam::notSerialTracked();
    std::optional<Product> product =
        productQuery(condition, P<&UnitProduct::productBarcode>.equals(barcode, false))
            .findFirst();
    if (product) product->resolveRelations();
    return product;
}

std::int64_t ProductLocalImpl::countProducts(const store::Condition& condition,
                                             const std::optional<store::Condition>& unitCondition) {
    return productQuery(condition, unitCondition).count();
}

std::vector<ProductSuggestion> ProductLocalImpl::loadProductSuggestions(
    std::int64_t sourceProductId, const QString& type) {
    return database_->box<ProductSuggestion>()
        .query(P<&ProductSuggestion::sourceProductId>.equals(sourceProductId) &&
               P<&ProductSuggestion::type>.equals(type))
        .find();
}

std::vector<std::int64_t> ProductLocalImpl::insertProducts(std::vector<Product>& products) {
    return database_->box<Product>().putMany(products);
}

void ProductLocalImpl::removeAllProducts() {
    database_->box<Product>().removeAll();
}

void ProductLocalImpl::removeProduct(std::int64_t productId) {
    database_->box<Product>().query(P<&Product::productId>.equals(productId)).remove();
}

std::int64_t ProductLocalImpl::removeProductsByMasterId(std::int64_t productMasterId) {
    return database_->box<Product>()
        .query(P<&Product::productMasterId>.equals(productMasterId))
        .remove();
}

void ProductLocalImpl::updateProductIndexes(const std::map<std::int64_t, std::int64_t>& indexes) {
    if (indexes.empty()) return;
    std::vector<std::int64_t> ids;
    ids.reserve(indexes.size());
    for (const auto& [productId, index] : indexes) ids.push_back(productId);
    store::Box<Product>& box = database_->box<Product>();
    std::vector<Product> products = box.query(P<&Product::productId>.oneOf(ids)).find();
    for (Product& product : products) product.orderIndexProduct = indexes.at(*product.productId);
    box.putMany(products);
}

std::vector<std::int64_t> ProductLocalImpl::insertProductSuggestions(
    std::vector<ProductSuggestion>& suggestions) {
    return database_->box<ProductSuggestion>().putMany(suggestions);
}

std::int64_t ProductLocalImpl::removeProductSuggestionsByType(const QString& type) {
    return database_->box<ProductSuggestion>()
        .query(P<&ProductSuggestion::type>.equals(type))
        .remove();
}

void ProductLocalImpl::replaceProducts(std::vector<Product>& products) {
    productLocalReplace(database_->store(), products);
}

// Each write is named before its co_await: g++ 12 destroys a capturing closure built inside one
// twice.
QCoro::Task<void> ProductLocalImpl::replaceProductsInBackground(std::vector<Product> products) {
    std::function<void(store::Store&)> write =
        [products = std::move(products)](store::Store& s) mutable {
            productLocalReplace(s, products);
        };
    co_await store::writeInBackground(database_->store(), std::move(write));
}

QCoro::Task<void> ProductLocalImpl::replaceProductStocksInBackground(
    std::vector<ProductStock> stocks) {
    std::function<void(store::Store&)> write = [stocks = std::move(stocks)](store::Store& s) mutable {
        store::replaceAll(s.box<ProductStock>(), stocks);
    };
    co_await store::writeInBackground(database_->store(), std::move(write));
}

QCoro::Task<void> ProductLocalImpl::replaceProductSuggestionsInBackground(
    QStringList types, std::vector<ProductSuggestion> suggestions) {
    std::function<void(store::Store&)> write =
        [types = std::move(types), suggestions = std::move(suggestions)](store::Store& s) mutable {
            s.runInTransaction([&] {
                store::Box<ProductSuggestion>& box = s.box<ProductSuggestion>();
                for (const QString& type : types) {
                    box.query(P<&ProductSuggestion::type>.equals(type)).remove();
                }
                box.putMany(suggestions);
            });
        };
    co_await store::writeInBackground(database_->store(), std::move(write));
}
