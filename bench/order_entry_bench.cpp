// A tap on the order screen: adding one line to a 200-line order against the shop's 50
// promotions, the automatic promotion run included, must stay well inside a frame. The crash
// draft of that order is encoded and written at most once a second; its cost is the other half.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "data/entities/catalogue/product.h"
#include "draftor/draft_box.h"
#include "ordering/order/ordering_order_bloc.h"
#include "promotion_bench_data.h"

namespace {

// The state machine delivers its events through the event loop.
void orderEntryEnsureApplication() {
    static int argc = 1;
    static char name[] = "order_entry_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

void orderEntryDrain() {
    for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents();
}

struct OrderEntryBenchBed {
    PromotionBenchBed promotions;
    QTemporaryDir dir;
    DraftBox box;
    OrderProductCounter counter;
    std::unique_ptr<OrderingOrderBloc> bloc;

    OrderEntryBenchBed() {
        orderEntryEnsureApplication();
        box.open(dir.path());
        promotions.session.shopId = 77;
        OrderingOrderEnvironment env;
        env.session = [this] { return promotions.session; };
        env.moneyContext = [this] { return promotions.money; };
        env.promotions = &promotions.data;
        env.draftBox = &box;
        bloc = std::make_unique<OrderingOrderBloc>(env, &counter);
        OnInitOrderingOrder init;
        init.order = promotions.order;
        bloc->add(init);
        orderEntryDrain();
    }
};

void BM_AddLineTo200LineOrderWith50Promotions(benchmark::State& state) {
    OrderEntryBenchBed bed;
    Product product = Product::create();
    product.productId = 1005;
    product.productName = QStringLiteral("Trà sữa");
    product.price = 35000;
    product.productType = 1;
    for (auto _ : state) {
        bed.bloc->add(OnAddOrderItem{{{product}}, {}});
        orderEntryDrain();
    }
    state.counters["lines"] = double(bed.bloc->state().order().orderItems.size());
    state.counters["applied"] = double(bed.bloc->state().appliedPromotions.size());
}
BENCHMARK(BM_AddLineTo200LineOrderWith50Promotions)->Unit(benchmark::kMillisecond);

void BM_DraftEncodeAndWrite200LineOrder(benchmark::State& state) {
    OrderEntryBenchBed bed;
    const Order order = bed.bloc->state().order();
    for (auto _ : state) {
        bed.box.put(QStringLiteral("OrderingOrderBloc.order"), order.toJson().toStdString());
    }
    state.counters["bytes"] = double(order.toJson().size());
}
BENCHMARK(BM_DraftEncodeAndWrite200LineOrder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
