// A catalogue page is the largest answer the till reads: decoding it into the ordered JSON value
// and masking it for the developer console must stay close to plain nlohmann parsing, the
// reference measured in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <string>

#include "common/json.h"
#include "common/utils/json_parse.h"
#include "network/api_request.h"
#include "network/http_response.h"
#include "network/interceptors/custom_log_interceptor.h"
#include "network/network_environment.h"
#include "network/network_log_entries.h"

namespace {

// About 5 MB: products with names, prices, options and their category, as a catalogue page.
const std::string& networkBenchCataloguePage() {
    static const std::string page = [] {
        Json items = Json::array();
        std::size_t size = 0;
        for (int i = 0; size < 5'000'000; ++i) {
            Json options = Json::array();
            for (int o = 0; o < 4; ++o) {
                options.push_back({{"id", i * 10 + o},
                                   {"name", "Topping " + std::to_string(o)},
                                   {"price", 5000.5 * o},
                                   {"is_default", o == 0}});
            }
            Json item = {{"id", i},
                         {"code", "SP" + std::to_string(100000 + i)},
                         {"name", "Trà sữa trân châu đường đen size L " + std::to_string(i)},
                         {"price", 45000 + i % 17 * 1000},
                         {"cost_price", 21000.25},
                         {"category", {{"id", i % 40}, {"name", "Đồ uống"}}},
                         {"description", std::string(120, 'd')},
                         {"image", "https://cdn.zentil.invalid/p/" + std::to_string(i) + ".png"},
                         {"options", options},
                         {"updated_at", "2026-12-17 03:00:00"}};
            size += item.dump().size();
            items.push_back(std::move(item));
        }
        return Json{{"data", {{"items", items}, {"page", 1}, {"total_page", 9}}}, {"error_code", 0}}
            .dump();
    }();
    return page;
}

// A console that takes every entry and keeps none.
class NetworkBenchConsole : public NetworkEnvironment {
public:
    bool networkLogListening() const override { return true; }
    void logNetwork(const NetworkRequestLogConsoleEntry& request,
                    const NetworkResponseLogConsoleEntry& response) override {
        benchmark::DoNotOptimize(&request);
        benchmark::DoNotOptimize(&response);
    }
};

void BM_NlohmannJsonParse(benchmark::State& state) {
    const std::string& page = networkBenchCataloguePage();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(page));
    state.SetBytesProcessed(state.iterations() * int64_t(page.size()));
}
BENCHMARK(BM_NlohmannJsonParse)->Unit(benchmark::kMillisecond);

void BM_BoundedOrderedParse(benchmark::State& state) {
    const std::string& page = networkBenchCataloguePage();
    for (auto _ : state) benchmark::DoNotOptimize(JsonParse::parse(page));
    state.SetBytesProcessed(state.iterations() * int64_t(page.size()));
}
BENCHMARK(BM_BoundedOrderedParse)->Unit(benchmark::kMillisecond);

void BM_MaskForConsole(benchmark::State& state) {
    const std::string& page = networkBenchCataloguePage();
    NetworkBenchConsole console;
    CustomLogInterceptor log(console);
    HttpResponse response;
    response.statusCode = 200;
    response.request = std::make_shared<ApiRequest>();
    response.request->path = QStringLiteral("/api/v2/products");
    response.data = JsonParse::parse(page);
    for (auto _ : state) log.onResponse(response);
    state.SetBytesProcessed(state.iterations() * int64_t(page.size()));
}
BENCHMARK(BM_MaskForConsole)->Unit(benchmark::kMillisecond);

void BM_ParseAndMaskForConsole(benchmark::State& state) {
    const std::string& page = networkBenchCataloguePage();
    NetworkBenchConsole console;
    CustomLogInterceptor log(console);
    for (auto _ : state) {
        HttpResponse response;
        response.statusCode = 200;
        response.request = std::make_shared<ApiRequest>();
        response.data = JsonParse::parse(page);
        log.onResponse(response);
        benchmark::DoNotOptimize(response.data);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(page.size()));
}
BENCHMARK(BM_ParseAndMaskForConsole)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the console's clock and texts expect one
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
