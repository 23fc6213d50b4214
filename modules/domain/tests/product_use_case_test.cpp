#include "domain/product_use_case.h"
#include "domain/category_use_case.h"
#include "domain/unit_use_case.h"

#include "data/catalogue/catalogue_list_repository.h"
#include "data/entities/catalogue/category.h"
#include "data/entities/catalogue/unit.h"
#include "data/table/server_list.h"

#include "data/app_database.h"
#include "data/catalogue/load_products_param.h"
#include "data/catalogue/product_list_download.h"
#include "data/catalogue/product_local.h"
#include "data/catalogue/product_remote.h"
#include "data/catalogue/product_repository.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_option_group.h"
#include "data/entities/catalogue/product_stock.h"
#include "data/entities/catalogue/product_suggestion.h"
#include "data/entities/catalogue/unit_product.h"
#include "data/request_payload_extensions.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "local_cloud/local_cloud.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "sync_wait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

class ProductSyncTestEnvironment : public NetworkEnvironment {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds) override { co_return; }
    QCoro::Task<std::vector<ConnectionKind>> checkConnectivity() override {
        co_return std::vector<ConnectionKind>{ConnectionKind::ethernet};
    }
};

// The use case over a real store, the real client and local_cloud's demo shop (1,234 products).
class ProductUseCaseTest : public ::testing::Test {
protected:
    ProductUseCaseTest() : cloud_(local_cloud::LocalCloud::Options{}) {}

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(cloud_.start());
        shopId_ = cloud_.demoShopId();
        Json overrides = Json::object();
        const NetworkSettings defaults = NetworkSettings::defaults();
        for (auto it = defaults.values().begin(); it != defaults.values().end(); ++it) {
            if (it.key().rfind("api_host_", 0) == 0) {
                overrides[it.key()] = cloud_.baseUrl().toStdString();
            }
        }
        client_ = std::make_unique<RestApiClient>(environment_, defaults.with(overrides));
        client_->setBaseUrl(ApiType::systemV2, cloud_.baseUrl());
        store_ = store::Store::open(dir_.path() + "/db", store::getStoreModel());
        auto database = std::make_shared<AppDatabase>(store_);
        auto client = [this]() -> RestApiClient& { return *client_; };
        auto lists = std::make_shared<CatalogueListRepositoryImpl>(
            std::make_shared<CatalogueListRemoteImpl>(client),
            std::make_shared<CatalogueListLocalImpl>(database));
        units_ = std::make_unique<UnitUseCase>(lists);
        categories_ = std::make_unique<CategoryUseCase>(lists);
        products_ = std::make_unique<ProductUseCase>(std::make_shared<ProductRepositoryImpl>(
            std::make_shared<ProductRemoteImpl>(client), std::make_shared<ProductLocalImpl>(database)));
        const int64_t shop = shopId_;
        RequestPayloadExtensions::setSources([shop] { return std::optional<int64_t>(shop); },
                                             [] { return std::optional<QString>(QStringLiteral("vi")); });
    }

    void TearDown() override { RequestPayloadExtensions::setSources({}, {}); }

    Json& catalogue() { return cloud_.state("catalogue"); }
    // The server's product list cut to its first `count` products.
    void keepFirstServerProducts(std::size_t count) {
        Json& products = catalogue()["products"];
        Json kept = Json::array();
        for (std::size_t i = 0; i < count && i < products.size(); ++i) kept.push_back(products[i]);
        products = std::move(kept);
    }
    std::vector<std::int64_t> storedIdsInRowOrder() {
        std::vector<std::int64_t> ids;
        for (const Product& p : store_->box<Product>().getAll()) ids.push_back(*p.productId);
        return ids;
    }
    std::vector<std::int64_t> serverIds() {
        std::vector<std::int64_t> ids;
        for (const Json& p : catalogue()["products"]) ids.push_back(p["product_id"].get<std::int64_t>());
        return ids;
    }
    std::vector<QString> productQueries() {
        std::vector<QString> queries;
        for (const auto& request : cloud_.requestsTo(QStringLiteral("/api/v2/products"))) {
            queries.push_back(request.query.toString(QUrl::FullyDecoded));
        }
        return queries;
    }

    QTemporaryDir dir_;
    local_cloud::LocalCloud cloud_;
    int64_t shopId_ = 0;
    std::shared_ptr<ProductSyncTestEnvironment> environment_ =
        std::make_shared<ProductSyncTestEnvironment>();
    std::unique_ptr<RestApiClient> client_;
    std::shared_ptr<store::Store> store_;
    std::unique_ptr<ProductUseCase> products_;
    std::unique_ptr<UnitUseCase> units_;
    std::unique_ptr<CategoryUseCase> categories_;
};

TEST_F(ProductUseCaseTest, SyncStoresEveryProductInServerOrderFromThreePages) {
    syncWait(products_->syncProducts());
    const std::string shop = "shop_id=" + std::to_string(shopId_);
    const std::vector<QString> expected = {
        QString::fromStdString(shop + "&with_options=1&offset=0&limit=500&setting_tax_option=tax_type,excise_tax"),
        QString::fromStdString(shop + "&with_options=1&offset=500&limit=500&setting_tax_option=tax_type,excise_tax"),
        QString::fromStdString(shop + "&with_options=1&offset=1000&limit=500&setting_tax_option=tax_type,excise_tax")};
    EXPECT_EQ(productQueries(), expected);
    EXPECT_EQ(storedIdsInRowOrder(), serverIds());
    ASSERT_EQ(storedIdsInRowOrder().size(), 1234u);

    // The stored catalogue answers the order screen's queries with its relations.
    LoadProductsParam grid;
    grid.offset = 0;
    grid.limit = 40;
    const std::vector<Product> page = products_->loadProducts(grid);
    ASSERT_EQ(page.size(), 40u);
    EXPECT_FALSE(page.front().units.empty());
    const QString barcode = *page[5].units[0].productBarcode;
    const std::optional<Product> scanned = products_->loadProductByBarcode(barcode);
    ASSERT_TRUE(scanned.has_value());
    EXPECT_EQ(scanned->productId, page[5].productId);
}

TEST_F(ProductUseCaseTest, AResyncStoresTheNewListOrKeepsTheOldOnePerAnswer) {
    struct Case {
        const char* name;
        std::function<void(local_cloud::LocalCloud&)> script;
        bool fails;
        std::size_t stored;
        std::size_t requests;
    };
    const Case cases[] = {
        {"half the products removed", [](local_cloud::LocalCloud&) {}, false, 617, 2},
        {"a server that caps pages at 200",
         [](local_cloud::LocalCloud& cloud) { cloud.state("catalogue")["page_cap"] = 200; }, false, 617, 4},
        {"a failure on page 2",
         [](local_cloud::LocalCloud& cloud) { cloud.state("catalogue")["fail_offset"] = 500; },
         true, 1234, 2},
        {"an empty page 1 announcing 1,234",
         [](local_cloud::LocalCloud& cloud) {
             cloud.failNext(QStringLiteral("/api/v2/products"),
                               local_cloud::CloudFault{.data = Json{{"items", Json::array()},
                                                                    {"from", 0},
                                                                    {"to", 0},
                                                                    {"total_items", 1234}}});
         },
         true, 1234, 1},
        {"data that is no object",
         [](local_cloud::LocalCloud& cloud) {
             cloud.failNext(QStringLiteral("/api/v2/products"),
                               local_cloud::CloudFault{.data = Json::array()});
         },
         true, 1234, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud_.state("catalogue") = nullptr;  // the demo shop's whole catalogue again
        syncWait(products_->syncProducts());
        ASSERT_EQ(store_->box<Product>().count(), 1234);
        keepFirstServerProducts(617);
        cloud_.clearRequests();
        c.script(cloud_);
        if (c.fails) {
            EXPECT_ANY_THROW(syncWait(products_->syncProducts()));
        } else {
            EXPECT_NO_THROW(syncWait(products_->syncProducts()));
        }
        EXPECT_EQ(productQueries().size(), c.requests);
        EXPECT_EQ(std::size_t(store_->box<Product>().count()), c.stored);
        // No unit or group is left that no product owns.
        std::size_t units = 0;
        std::size_t groups = 0;
        for (const Product& p : store_->box<Product>().getAll()) {
            units += p.units.size();
            groups += p.optionGroups.size() + p.comboGroups.size();
        }
        EXPECT_EQ(std::size_t(store_->box<UnitProduct>().count()), units);
        EXPECT_EQ(std::size_t(store_->box<ProductOptionGroup>().count()), groups);
    }
}

TEST_F(ProductUseCaseTest, TriggersDuringASyncGiveOneMoreRunNotMany) {
    QCoro::Task<void> first = products_->syncProducts();
    QCoro::Task<void> second = products_->syncProducts();
    QCoro::Task<void> third = products_->syncProducts();
    syncWait(std::move(second));
    syncWait(std::move(third));
    syncWait(std::move(first));
    // Two runs of three pages each.
    EXPECT_EQ(productQueries().size(), 6u);
    EXPECT_EQ(store_->box<Product>().count(), 1234);
}

TEST_F(ProductUseCaseTest, StockSyncReplacesTheStockRowsOrKeepsThemOnACutList) {
    syncWait(products_->syncProductStocks());
    const auto requests = cloud_.requestsTo(QStringLiteral("/api/v2/products/quantity-in-stock"));
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].query.toString(),
              QStringLiteral("shop_id=%1&page=3&limit=500").arg(shopId_));
    ASSERT_EQ(store_->box<ProductStock>().count(), 1234);
    const std::optional<ProductStock> first =
        store_->box<ProductStock>().query(store::P<&ProductStock::productId>.equals(1000)).findFirst();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->partnerWarehouseCode, QStringLiteral("WH1"));
    EXPECT_EQ(first->reservedCount, 0.0);

    // A page without lines while more pages are announced fails and keeps the rows.
    cloud_.failNext(QStringLiteral("/api/v2/products/quantity-in-stock"),
                    local_cloud::CloudFault{.data = Json{{"list_items", Json::array()},
                                                         {"current_page", 1},
                                                         {"total_page", 3}}});
    EXPECT_THROW(syncWait(products_->syncProductStocks()), ProductAnswerError);
    EXPECT_EQ(store_->box<ProductStock>().count(), 1234);
    // The last page's counters end it; an empty last page is the end of the list.
    cloud_.failNext(QStringLiteral("/api/v2/products/quantity-in-stock"),
                    local_cloud::CloudFault{.data = Json{{"list_items", Json::array()},
                                                         {"current_page", 1},
                                                         {"total_page", 1}}});
    syncWait(products_->syncProductStocks());
    EXPECT_EQ(store_->box<ProductStock>().count(), 0);
}

TEST_F(ProductUseCaseTest, SuggestionSyncReplacesOnlyTheDownloadedKind) {
    Json items = Json::array();
    items.push_back(Json{{"model_type", "upsell_topping"},
                         {"product_id", 15},
                         {"suggestions", Json::array({Json{{"suggested_id", 42}}, Json{{"product_id", 43}}})}});
    items.push_back(Json{{"product_id", 16}, {"suggestions", Json::array({Json{{"suggested_id", 44}}})}});
    items.push_back(Json{{"model_type", "upsell_topping"}, {"suggestions", Json::array({Json{{"suggested_id", 45}}})}});
    cloud_.state("catalogue")["suggestions"] = items;  // the only list this test serves
    std::vector<ProductSuggestion> old = {ProductSuggestion(15, 99, QStringLiteral("upsell_topping")),
                                          ProductSuggestion(15, 98, QStringLiteral("combo"))};
    store_->box<ProductSuggestion>().putMany(old);

    syncWait(products_->syncUpsellProducts(0));
    const auto requests = cloud_.requestsTo(QStringLiteral("/api/ai-solutions/upsell-products"));
    ASSERT_EQ(requests.size(), 3u);  // one item per page
    EXPECT_EQ(requests[1].query.toString(),
              QStringLiteral("shop_id=%1&model_type=upsell_topping&page=2&limit=1").arg(shopId_));
    std::set<QString> keys;
    for (const ProductSuggestion& s : store_->box<ProductSuggestion>().getAll()) keys.insert(s.compositeId);
    // The item without a type takes the asked type; the one without a product is skipped; the
    // stored suggestion of another kind stays.
    EXPECT_EQ(keys, (std::set<QString>{"upsell_topping-15-42", "upsell_topping-15-43",
                                       "upsell_topping-16-44", "combo-15-98"}));
}

TEST_F(ProductUseCaseTest, UnitAndCategorySyncsReplaceTheirBoxesOrKeepThemOnAnAnswerWithoutList) {
    syncWait(categories_->syncCategories());  // also seeds the demo shop's catalogue
    // A unit of the kind no list shows and a stale row the server no longer has.
    cloud_.state("catalogue")["units"].push_back(
        Json{{"id", 990}, {"unitname", "Ẩn"}, {"unit_type", 3}});
    Unit stale;
    stale.unitId = 777;
    store_->box<Unit>().put(stale);

    syncWait(units_->syncUnits());
    const std::size_t serverUnits = cloud_.state("catalogue")["units"].size() - 1;
    EXPECT_EQ(units_->loadAllUnits().size(), serverUnits);
    EXPECT_FALSE(units_->loadUnit(777).has_value());
    EXPECT_FALSE(units_->loadUnit(990).has_value());
    const auto unitRequests = cloud_.requestsTo(QStringLiteral("/api/getListUnit"));
    ASSERT_EQ(unitRequests.size(), 1u);
    EXPECT_EQ(unitRequests[0].json().dump(),
              R"({"shop_id":)" + std::to_string(shopId_) + R"(,"locale":"vi","type":""})");
    const auto categoryRequests = cloud_.requestsTo(QStringLiteral("/api/getListCategory"));
    ASSERT_EQ(categoryRequests.size(), 1u);
    EXPECT_EQ(categoryRequests[0].json().dump(),
              R"({"shop_id":)" + std::to_string(shopId_) + R"(,"locale":"vi","target_shop_id":)" +
                  std::to_string(shopId_) + "}");
    ASSERT_GT(serverUnits, 3u);
    ASSERT_EQ(categories_->loadCategories({}).size(), 40u);

    // Data that is no list keeps both boxes; a real empty list empties them.
    for (const char* path : {"/api/getListUnit", "/api/getListCategory"}) {
        cloud_.failNext(QString::fromLatin1(path), local_cloud::CloudFault{.data = Json::object()});
    }
    EXPECT_THROW(syncWait(units_->syncUnits()), ServerListFormatError);
    EXPECT_THROW(syncWait(categories_->syncCategories()), ServerListFormatError);
    EXPECT_EQ(units_->loadAllUnits().size(), serverUnits);
    EXPECT_EQ(categories_->loadCategories({}).size(), 40u);
    for (const char* path : {"/api/getListUnit", "/api/getListCategory"}) {
        cloud_.failNext(QString::fromLatin1(path), local_cloud::CloudFault{.data = Json::array()});
    }
    syncWait(units_->syncUnits());
    syncWait(categories_->syncCategories());
    EXPECT_TRUE(units_->loadAllUnits().empty());
    EXPECT_TRUE(categories_->loadCategories({}).empty());
}

TEST_F(ProductUseCaseTest, CategoriesWithProductsAreThoseProductsListUnderInDisplayOrder) {
    syncWait(categories_->syncCategories());
    std::vector<Product> products;
    auto product = [&](std::int64_t id, std::int64_t category, std::int64_t reseller, int topup) {
        Product p = Product::create();
        p.productId = id;
        p.productCategoryId = category;
        p.resellerFlg = reseller;
        p.topupFlg = topup;
        products.push_back(p);
    };
    product(1, 105, 1, 0);
    product(2, 105, 1, 0);  // a category counted once
    product(3, 101, 0, 0);  // not for resale
    product(4, 120, 1, 1);  // only a top-up
    product(5, 130, 1, 0);
    store_->box<Product>().putMany(products);
    struct Case {
        const char* name;
        LoadCategoriesParam param;
        std::vector<std::int64_t> categoryIds;
    };
    const Case cases[] = {
        {"reseller products", {true, 1}, {105, 130}},
        {"any product", {true, std::nullopt}, {101, 105, 130}},
        {"no products of that flag", {true, 7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int64_t> ids;
        for (const Category& category : categories_->loadCategories(c.param)) {
            ids.push_back(*category.categoryId);
        }
        EXPECT_EQ(ids, c.categoryIds);
    }
}

}  // namespace
