// Nearly every feature reads the shop options, many of them per order line or per printed
// line, and each read goes to the store so that nobody sees a stale record. These measure that
// read with the one-time-code secret protected at rest, as the program runs it.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/entities/shop/shop_options.h"
#include "data/setting/setting_local.h"
#include "data/setting/setting_remote.h"
#include "data/setting/setting_repository.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "domain/setting_use_case.h"

namespace {

struct ShopOptionsBenchStore {
    ShopOptionsBenchStore() {
        store = store::Store::open(dir.path() + "/db", store::getStoreModel());
        database = std::make_shared<AppDatabase>(store);
        secrets = std::make_shared<SecretStore>(dir.path() + "/key");
        local = std::make_shared<SettingLocalImpl>(database, secrets);
        ShopOptions options = ShopOptions::fromJson(Json::parse(
            R"({"currency_unit":"đ","thousands_separator":".","decimal_separator":",",)"
            R"("header_by_service":"{\"vi\":{\"table_name\":\"Bàn\"}}",)"
            R"("list_discount":"[{\"type\":1,\"percent\":10}]",)"
            R"("timebase_otp_secret_key":"KVKFKRCPNZQUYMLXOVYDSQKJKZDTSRLD"})"));
        local->insertShopOption(options);
        useCase = std::make_unique<SettingUseCase>(
            std::make_shared<SettingRepositoryImpl>(std::make_shared<SettingRemoteImpl>(), local),
            [] { return std::optional<int64_t>(1); });
    }
    QTemporaryDir dir;
    std::shared_ptr<store::Store> store;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<SecretStore> secrets;
    std::shared_ptr<SettingLocalImpl> local;
    std::unique_ptr<SettingUseCase> useCase;
};

// The read every feature makes: one read transaction, the row decoded, the secret opened (the
// source remembers the last secret it opened).
void BM_GetShopOptionsLocal(benchmark::State& state) {
    ShopOptionsBenchStore bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.useCase->getShopOptionsLocal());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetShopOptionsLocal);

// The same read by a source that has not opened the secret yet: what the first read after a
// download or a start costs.
void BM_GetShopOptionsLocalFirstRead(benchmark::State& state) {
    ShopOptionsBenchStore bench;
    for (auto _ : state) {
        SettingLocalImpl fresh(bench.database, bench.secrets);
        benchmark::DoNotOptimize(fresh.getShopOption());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetShopOptionsLocalFirstRead);

void BM_ShopOptionsFromJson(benchmark::State& state) {
    ShopOptionsBenchStore bench;
    const Json answer = Json::parse(ShopOptions{}.toJsonForSaleSetting().dump());
    for (auto _ : state) benchmark::DoNotOptimize(ShopOptions::fromJson(answer));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShopOptionsFromJson);

}  // namespace

BENCHMARK_MAIN();
