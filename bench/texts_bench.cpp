// Cost of reading a text through the accessor, and of switching the language.
#include "resources/app_locale.h"
#include "resources/s.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PlainLookup(benchmark::State& state) {
    S::load(AppLocale{QStringLiteral("en"), std::nullopt});
    const S s = S::current();
    for (auto _ : state) benchmark::DoNotOptimize(s.cancelOrder());
}
BENCHMARK(BM_PlainLookup);

void BM_ParameterMessage(benchmark::State& state) {
    S::load(AppLocale{QStringLiteral("ja"), std::nullopt});
    const S s = S::current();
    const QString code = QStringLiteral("A12");
    const QString table = QStringLiteral("5");
    for (auto _ : state) benchmark::DoNotOptimize(s.mergeOrderToOrder(code, table));
}
BENCHMARK(BM_ParameterMessage);

// After the first load of each language its table is kept: a switch is a registry step.
void BM_LanguageSwitch(benchmark::State& state) {
    const AppLocale vi{QStringLiteral("vi"), std::nullopt};
    const AppLocale zh{QStringLiteral("zh"), std::nullopt};
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(S::load(flip ? vi : zh).table());
        flip = !flip;
    }
}
BENCHMARK(BM_LanguageSwitch);

}  // namespace

BENCHMARK_MAIN();
