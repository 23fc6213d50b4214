// The ordering grid over a stored catalogue of 20,000 products: opening it (tabs, channels,
// price lists and the first page), switching category, a keyword page, and repricing the page
// on screen under a price list of 2,000 lines. Each runs on the UI thread, so each must stay well
// inside one frame (16 ms). The state machine reads the store through the catalogue's own local
// reads, as the use case does.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include "catalogue_fixture.h"
#include "data/app_database.h"
#include "data/catalogue/load_products_param.h"
#include "data/catalogue/product_local.h"
#include "data/store/store_model.h"
#include "ordering/product/grid_price_rules.h"
#include "ordering/product/ordering_product_bloc.h"

namespace {

constexpr int kProductGridProducts = 20000;

struct ProductGridShop {
    QTemporaryDir dir;
    catalogue_fixture::Catalogue catalogue =
        catalogue_fixture::makeCatalogue({.productCount = kProductGridProducts});
    std::shared_ptr<store::Store> store;
    std::shared_ptr<ProductLocalImpl> local;
    std::vector<CommissionDetail> priceLists;

    ProductGridShop() {
        store = store::Store::open(dir.path(), store::getStoreModel());
        local = std::make_shared<ProductLocalImpl>(std::make_shared<AppDatabase>(store));
        std::vector<Product> products = catalogue.products;
        local->replaceProducts(products);
        CommissionDetail list;
        list.commisisionMasterId = 1;
        list.type = GridPriceRules::kRetailPolicyType;
        for (int i = 0; i < kProductGridProducts; i += 10) {
            CommissionProduct line;
            line.productId = catalogue.products[i].productId;
            line.unitId = catalogue.products[i].unitId;
            line.commissionPercent = 10;
            list.listProduct.push_back(line);
        }
        priceLists = {list};
    }
    static ProductGridShop& instance() {
        static ProductGridShop shop;
        return shop;
    }

    OrderingProductEnvironment environment() {
        OrderingProductEnvironment env;
        auto local = this->local;
        env.loadProducts = [local](LoadProductsParam p) -> QCoro::Task<std::vector<Product>> {
            co_return local->loadProducts(p.getCondition(), p.getUnitCondition(), p.sort, p.limit,
                                          p.offset);
        };
        env.loadCategories = [this] { return catalogue.categories; };
        env.hasLikedProducts = [local] {
            LoadProductsParam p;
            p.likeFlg = 1;
            p.resellerFlg = 1;
            p.limit = 1;
            p.offset = 0;
            return !local->loadProducts(p.getCondition(), p.getUnitCondition(), true, 1, 0).empty();
        };
        env.shopOptions = [] { return ShopOptions{}; };
        env.canQuickCreateItem = [] { return true; };
        env.loadAllSaleChannels = [this] { return catalogue.saleChannels; };
        env.loadCommissionDetails = [this] { return priceLists; };
        env.loadAllMenus = [this] { return catalogue.menus; };
        return env;
    }
};

void productGridDrain() {
    for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents();
}

// A grid past its opening, showing its first tab's first page.
std::unique_ptr<OrderingProductBloc> productGridOpened(ProductGridShop& shop) {
    auto bloc = std::make_unique<OrderingProductBloc>(shop.environment(), /*pickerMode=*/true);
    bloc->add(OnInitOrderingProduct{});
    bloc->add(OnLoadProductsByTab{});
    productGridDrain();
    return bloc;
}

void productGridOpen(benchmark::State& state) {
    ProductGridShop& shop = ProductGridShop::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(productGridOpened(shop)->state().items.size());
    }
}
BENCHMARK(productGridOpen)->Unit(benchmark::kMillisecond);

void productGridSwitchCategory(benchmark::State& state) {
    ProductGridShop& shop = ProductGridShop::instance();
    auto bloc = productGridOpened(shop);
    int tab = 0;
    for (auto _ : state) {
        tab = (tab + 1) % bloc->state().allTabs.size();
        bloc->add(OnChangeTab{tab});
        bloc->add(OnLoadProductsByTab{});
        productGridDrain();
        benchmark::DoNotOptimize(bloc->state().items.size());
    }
}
BENCHMARK(productGridSwitchCategory)->Unit(benchmark::kMillisecond);

// The floor under the two above: the store's read of one category page, nothing else.
void productGridStorePage(benchmark::State& state) {
    ProductGridShop& shop = ProductGridShop::instance();
    std::int64_t category = 0;
    for (auto _ : state) {
        LoadProductsParam p;
        p.categoryId = *shop.catalogue.categories[category++ % shop.catalogue.categories.size()]
                            .categoryId;
        p.resellerFlg = 1;
        p.productType = std::vector<std::int64_t>{1, 5, 3, 10, 2};
        p.excludeSerialTrackingTypes = true;
        p.offset = 0;
        benchmark::DoNotOptimize(
            shop.local->loadProducts(p.getCondition(), p.getUnitCondition(), true, 50, 0).size());
    }
}
BENCHMARK(productGridStorePage)->Unit(benchmark::kMillisecond);

// A keyword page as the grid's search box reads it, priced like the grid.
void productGridKeyword(benchmark::State& state) {
    ProductGridShop& shop = ProductGridShop::instance();
    auto bloc = productGridOpened(shop);
    bloc->add(OnSelectPolicy{shop.priceLists.front()});
    productGridDrain();
    for (auto _ : state) {
        LoadProductsParam p;
        p.searchKeyword = QStringLiteral("phe");
        p.resellerFlg = 1;
        p.offset = 0;
        std::vector<Product> page =
            shop.local->loadProducts(p.getCondition(), p.getUnitCondition(), true, 50, 0);
        benchmark::DoNotOptimize(bloc->adjustProductsPrice(page).size());
    }
}
BENCHMARK(productGridKeyword)->Unit(benchmark::kMillisecond);

// Choosing a price list reprices the loaded page without reading the store again.
void productGridReprice(benchmark::State& state) {
    ProductGridShop& shop = ProductGridShop::instance();
    auto bloc = productGridOpened(shop);
    bool priced = false;
    for (auto _ : state) {
        priced = !priced;
        bloc->add(OnSelectPolicy{priced ? std::optional<CommissionDetail>(shop.priceLists.front())
                                        : std::nullopt});
        productGridDrain();
        benchmark::DoNotOptimize(bloc->state().items.size());
    }
}
BENCHMARK(productGridReprice)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
