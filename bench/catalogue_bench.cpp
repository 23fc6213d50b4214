// Making the catalogue of a large shop and storing it the way a product download does: the
// generator must stay cheap enough for tests and the local cloud's start-up at 20,000 products,
// and the store's put of products with their units and groups bounds how long a sync takes.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "catalogue_fixture.h"
#include "data/store/box.h"
#include "data/store/store_model.h"

namespace {

void catalogueBenchMake(benchmark::State& state) {
    for (auto _ : state) {
        catalogue_fixture::Catalogue catalogue =
            catalogue_fixture::makeCatalogue({.productCount = int(state.range(0))});
        benchmark::DoNotOptimize(catalogue.products.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(catalogueBenchMake)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void catalogueBenchStore(benchmark::State& state) {
    const catalogue_fixture::Catalogue catalogue =
        catalogue_fixture::makeCatalogue({.productCount = int(state.range(0))});
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        std::shared_ptr<store::Store> store =
            store::Store::open(dir.path(), store::getStoreModel());
        std::vector<Product> products = catalogue.products;
        state.ResumeTiming();
        store->box<Product>().putMany(products);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(catalogueBenchStore)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
