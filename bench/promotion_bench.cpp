// The automatic promotion run: the order screen calls it after every change of the order, so a
// 200-line order against a shop's 50 promotions must come back within a frame or two. The
// promotions mix item discounts over several products, item surcharges, topping discounts, gift
// offers, bill tiers and time-window offers; half the lines carry two toppings.
#include <benchmark/benchmark.h>

#include "promotion_bench_data.h"

namespace {

// A fresh order: nothing in force yet.
void BM_AutoApplyFreshOrder(benchmark::State& state) {
    PromotionBenchBed bed;
    for (auto _ : state) {
        ApplyPromotionResult result =
            PromotionHelper::autoApplyPromotionToOrder(bed.context, {}, {}, {}, {}, bed.order);
        benchmark::DoNotOptimize(result.order.grandTotal);
    }
}
BENCHMARK(BM_AutoApplyFreshOrder)->Unit(benchmark::kMillisecond);

// The usual case: the run after a change, with the promotions of the last run in force.
void BM_AutoApplyPromotionsInForce(benchmark::State& state) {
    PromotionBenchBed bed;
    const ApplyPromotionResult first =
        PromotionHelper::autoApplyPromotionToOrder(bed.context, {}, {}, {}, {}, bed.order);
    state.counters["applied"] = double(first.appliedPromotions.size());
    state.counters["lines"] = double(first.order.orderItems.size());
    for (auto _ : state) {
        ApplyPromotionResult result = PromotionHelper::autoApplyPromotionToOrder(
            bed.context, first.appliedPromotions, {}, {}, {}, first.order);
        benchmark::DoNotOptimize(result.order.grandTotal);
    }
}
BENCHMARK(BM_AutoApplyPromotionsInForce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
