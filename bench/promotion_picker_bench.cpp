// A tap in the promotion picker: choosing one promotion makes the picker check every candidate
// again against the new choice. With 300 promotions and a 200-line order that check follows
// every tap, so it must stay well inside a frame.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "promotion_bench_data.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "sales_core/promotion/select_promotion_bloc.h"

namespace {

void promotionPickerEnsureApplication() {
    static int argc = 1;
    static char name[] = "promotion_picker_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static const bool loaded = [] {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        return true;
    }();
    (void)loaded;
}

void promotionPickerDrain() {
    for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents();
}

// The benchmark shop's 50 promotions six times over, each copy a programme of its own.
std::vector<Promotion> promotionPicker300() {
    const std::vector<Promotion> base = promotionBenchPromotions();
    std::vector<Promotion> all;
    for (int copy = 0; copy < 6; ++copy) {
        for (const Promotion& p : base) {
            Promotion q = p.clone();
            q.promotionId = *p.promotionId + 1000 * copy;
            PromotionExt::refreshCompositeId(q);
            all.push_back(std::move(q));
        }
    }
    return all;
}

void BM_ValidatePickerAfterTap300Promotions200Lines(benchmark::State& state) {
    promotionPickerEnsureApplication();
    PromotionBenchBed bed;
    bed.data.stored = promotionPicker300();
    SelectPromotionEnvironment env;
    env.promotions = &bed.data;
    env.moneyContext = [&bed] { return bed.money; };
    env.session = [&bed] { return bed.session; };
    SelectPromotionBloc bloc(env, bed.order);
    SelectPromotionPageArgs args;
    args.order = bed.order;
    bloc.add(select_promotion::OnInitSelectPromotion{args});
    promotionPickerDrain();
    const Promotion tapped = bloc.state().promotions.back();
    for (auto _ : state) {
        // Each tap toggles the same bill promotion and validates all 300 candidates.
        bloc.add(select_promotion::OnSelectPromotion{
            tapped, [&bloc] { bloc.add(select_promotion::OnValidatePromotions{}); }});
        promotionPickerDrain();
    }
    state.counters["candidates"] = static_cast<double>(bloc.state().promotions.size());
    state.counters["disabled"] = static_cast<double>(bloc.state().mapDisables.size());
}
BENCHMARK(BM_ValidatePickerAfterTap300Promotions200Lines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
