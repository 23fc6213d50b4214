// The local catalogue at 20,000 products: what a product download's replace costs against plain
// SQLite inserts of the same rows in one transaction, and what the order screen's reads cost
// (a grid page of a category, a keyword page, a barcode scan) against hand-written SQL that reads
// the same rows. The store's reads also load each product's units and option groups, which the
// hand-written SQL leaves out; the difference is the price of that and of the query building.
// A download maps the server's products on a worker and replaces the catalogue on a worker
// connection; catalogueQueryBackgroundReplace reports, as ui_block_ms, the longest stretch in
// which the UI thread's event loop could not run meanwhile (a 1 ms timer's largest gap).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include <sqlite3.h>

#include "catalogue_fixture.h"
#include "data/app_database.h"
#include "data/catalogue/load_products_param.h"
#include "data/catalogue/product_mapper.h"
#include "data/catalogue/product_local.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/unit_product.h"
#include "data/store/box.h"
#include "data/store/store_model.h"

namespace {

constexpr int kCatalogueQueryProducts = 20000;

const catalogue_fixture::Catalogue& catalogueQueryCatalogue() {
    static const catalogue_fixture::Catalogue catalogue =
        catalogue_fixture::makeCatalogue({.productCount = kCatalogueQueryProducts});
    return catalogue;
}

// One store holding the catalogue, shared by the read benchmarks.
struct CatalogueQueryShop {
    QTemporaryDir dir;
    std::shared_ptr<store::Store> store;
    std::shared_ptr<AppDatabase> database;
    std::unique_ptr<ProductLocalImpl> local;

    CatalogueQueryShop() {
        store = store::Store::open(dir.path(), store::getStoreModel());
        database = std::make_shared<AppDatabase>(store);
        local = std::make_unique<ProductLocalImpl>(database);
        std::vector<Product> products = catalogueQueryCatalogue().products;
        local->replaceProducts(products);
    }
    static CatalogueQueryShop& instance() {
        static CatalogueQueryShop shop;
        return shop;
    }
};

// A re-sync: the stored catalogue gives way to the same catalogue downloaded again.
void catalogueQueryReplace(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = store::Store::open(dir.path(), store::getStoreModel());
    ProductLocalImpl local(std::make_shared<AppDatabase>(store));
    std::vector<Product> first = catalogueQueryCatalogue().products;
    local.replaceProducts(first);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Product> products = catalogueQueryCatalogue().products;
        state.ResumeTiming();
        local.replaceProducts(products);
    }
    state.SetItemsProcessed(state.iterations() * kCatalogueQueryProducts);
}
BENCHMARK(catalogueQueryReplace)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same re-sync as a download runs it: on a worker connection while the UI thread's event
// loop keeps turning.
void catalogueQueryBackgroundReplace(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = store::Store::open(dir.path(), store::getStoreModel());
    ProductLocalImpl local(std::make_shared<AppDatabase>(store));
    std::vector<Product> first = catalogueQueryCatalogue().products;
    local.replaceProducts(first);
    qint64 longestBlockMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Product> products = catalogueQueryCatalogue().products;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        tick.start();
        QCoro::waitFor(local.replaceProductsInBackground(std::move(products)));
        tick.stop();
        longest = std::max(longest, clock.elapsed() - last);
        longestBlockMs = std::max(longestBlockMs, longest);
    }
    state.counters["ui_block_ms"] = double(longestBlockMs);
    state.SetItemsProcessed(state.iterations() * kCatalogueQueryProducts);
}
BENCHMARK(catalogueQueryBackgroundReplace)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Mapping a whole download (20,000 server products with units and option groups), the work a
// worker does between the last page and the replace.
void catalogueQueryMapping(benchmark::State& state) {
    const Json& products = catalogueQueryCatalogue().productsJson;
    const std::vector<Json> items(products.begin(), products.end());
    for (auto _ : state) {
        std::vector<Product> mapped = ProductMapper().mapToListEntity(items);
        benchmark::DoNotOptimize(mapped.data());
    }
    state.SetItemsProcessed(state.iterations() * kCatalogueQueryProducts);
}
BENCHMARK(catalogueQueryMapping)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same product and unit rows (every stored column, links included) written with plain
// prepared inserts into tables without keys or indexes, in one transaction.
void catalogueQueryRawInsert(benchmark::State& state) {
    const auto& productFields = Product::storeEntity().fields;
    const auto& unitFields = UnitProduct::storeEntity().fields;
    auto createSql = [](const char* table, std::size_t columns) {
        std::string sql = std::string("CREATE TABLE ") + table + " (";
        for (std::size_t i = 0; i < columns; ++i) sql += (i ? ", c" : "c") + std::to_string(i);
        return sql + ")";
    };
    auto insertSql = [](const char* table, std::size_t columns) {
        std::string sql = std::string("INSERT INTO ") + table + " VALUES (";
        for (std::size_t i = 0; i < columns; ++i) sql += i ? ", ?" : "?";
        return sql + ")";
    };
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        sqlite3* db = nullptr;
        sqlite3_open((dir.path() + QStringLiteral("/raw.db")).toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(db, createSql("p", productFields.size()).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, createSql("u", unitFields.size()).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE l (owner, pos, target)", nullptr, nullptr, nullptr);
        const std::vector<Product>& products = catalogueQueryCatalogue().products;
        {
            store::Statement insertProduct(db, insertSql("p", productFields.size()));
            store::Statement insertUnit(db, insertSql("u", unitFields.size()));
            store::Statement insertLink(db, "INSERT INTO l VALUES (?, ?, ?)");
            state.ResumeTiming();
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            std::int64_t row = 0;
            for (const Product& product : products) {
                for (std::size_t i = 0; i < productFields.size(); ++i) {
                    productFields[i].bind(insertProduct, int(i), product);
                }
                insertProduct.run();
                insertProduct.reset();
                ++row;
                std::int64_t position = 0;
                for (const UnitProduct& unit : product.units) {
                    for (std::size_t i = 0; i < unitFields.size(); ++i) {
                        unitFields[i].bind(insertUnit, int(i), unit);
                    }
                    insertUnit.run();
                    insertUnit.reset();
                    insertLink.bindInt64(0, row);
                    insertLink.bindInt64(1, position++);
                    insertLink.bindInt64(2, sqlite3_last_insert_rowid(db));
                    insertLink.run();
                    insertLink.reset();
                }
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            state.PauseTiming();
        }
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCatalogueQueryProducts);
}
BENCHMARK(catalogueQueryRawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);

void catalogueQueryGridPage(benchmark::State& state) {
    CatalogueQueryShop& shop = CatalogueQueryShop::instance();
    LoadProductsParam param;
    param.categoryId = 103;
    param.limit = 50;
    param.offset = 50;
    for (auto _ : state) {
        std::vector<Product> page = shop.local->loadProducts(
            param.getCondition(), param.getUnitCondition(), param.sort, param.limit, param.offset);
        benchmark::DoNotOptimize(page.data());
    }
}
BENCHMARK(catalogueQueryGridPage)->Unit(benchmark::kMicrosecond);

void catalogueQueryKeywordPage(benchmark::State& state) {
    CatalogueQueryShop& shop = CatalogueQueryShop::instance();
    LoadProductsParam param;
    param.searchKeyword = QStringLiteral("phê");
    param.limit = 50;
    param.offset = 0;
    for (auto _ : state) {
        std::vector<Product> page = shop.local->loadProducts(
            param.getCondition(), param.getUnitCondition(), param.sort, param.limit, param.offset);
        benchmark::DoNotOptimize(page.data());
    }
}
BENCHMARK(catalogueQueryKeywordPage)->Unit(benchmark::kMicrosecond);

void catalogueQueryBarcode(benchmark::State& state) {
    CatalogueQueryShop& shop = CatalogueQueryShop::instance();
    const QString barcode =
        *catalogueQueryCatalogue().products[kCatalogueQueryProducts / 2].units[0].productBarcode;
    for (auto _ : state) {
        std::optional<Product> found = shop.local->loadProductByBarcode(barcode);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(catalogueQueryBarcode)->Unit(benchmark::kMicrosecond);

// Hand-written SQL for the same three reads: every product column read, relations not loaded.
void catalogueQueryHandSql(benchmark::State& state, const std::string& sql,
                           const std::function<void(store::Statement&)>& bind) {
    CatalogueQueryShop& shop = CatalogueQueryShop::instance();
    store::Statement statement(shop.store->handle(), sql);
    const int columns = int(Product::storeEntity().fields.size());
    for (auto _ : state) {
        bind(statement);
        std::int64_t read = 0;
        while (statement.step()) {
            for (int i = 0; i < columns; ++i) {
                if (!statement.isNull(i)) read += statement.columnUtf8(i).size();
            }
        }
        statement.reset();
        benchmark::DoNotOptimize(read);
    }
}

void catalogueQueryHandGridPage(benchmark::State& state) {
    catalogueQueryHandSql(
        state,
        "SELECT * FROM \"Product\" WHERE \"productCategoryId\" = ? AND (\"topupFlg\" IS NULL OR "
        "\"topupFlg\" = 0) ORDER BY \"orderIndexProduct\", \"id\" LIMIT 50 OFFSET 50",
        [](store::Statement& s) { s.bindInt64(0, 103); });
}
BENCHMARK(catalogueQueryHandGridPage)->Unit(benchmark::kMicrosecond);

void catalogueQueryHandKeywordPage(benchmark::State& state) {
    catalogueQueryHandSql(
        state,
        "SELECT * FROM \"Product\" WHERE (instr(lower(\"productNameNoDiacritics\"), ?1) > 0 OR "
        "instr(lower(\"productCode\"), ?1) > 0 OR instr(lower(\"productBarcode\"), ?1) > 0) AND "
        "(\"topupFlg\" IS NULL OR \"topupFlg\" = 0) ORDER BY \"orderIndexProduct\", \"id\" "
        "LIMIT 50",
        [](store::Statement& s) { s.bindText(0, QStringLiteral("phe")); });
}
BENCHMARK(catalogueQueryHandKeywordPage)->Unit(benchmark::kMicrosecond);

void catalogueQueryHandBarcode(benchmark::State& state) {
    const QString barcode =
        *catalogueQueryCatalogue().products[kCatalogueQueryProducts / 2].units[0].productBarcode;
    catalogueQueryHandSql(
        state,
        "SELECT p.* FROM \"Product\" p JOIN \"_link_7\" l ON l.owner = p.\"id\" JOIN "
        "\"UnitProduct\" u ON u.\"id\" = l.target WHERE u.\"productBarcode\" = ? AND "
        "p.\"resellerFlg\" = 1 LIMIT 1",
        [barcode](store::Statement& s) { s.bindText(0, barcode); });
}
BENCHMARK(catalogueQueryHandBarcode)->Unit(benchmark::kMicrosecond);

}  // namespace

// The background replace needs an application object for its event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
