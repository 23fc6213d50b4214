// A keystroke in the checkout's amount field: the change is worked out again and the typed
// amount goes durably to the drafts box (a crash must not lose what the cashier typed). The
// 95th percentile of one keystroke must stay within one frame (16 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "draftor/draft_box.h"
#include "order_payment/bloc/order_payment_bloc.h"
#include "resources/app_locale.h"
#include "resources/s.h"

namespace {

void orderPaymentEnsureApplication() {
    static int argc = 1;
    static char name[] = "order_payment_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

void orderPaymentDrain() {
    for (int i = 0; i < 8; ++i) QCoreApplication::sendPostedEvents();
}

void BM_AmountKeystrokeWithDurableDraft(benchmark::State& state) {
    orderPaymentEnsureApplication();
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    QTemporaryDir dir;
    DraftBox box;
    box.open(dir.path());
    Order order(QStringLiteral("B1"), 77);
    std::vector<OrderItem> lines;
    for (int i = 0; i < 30; ++i) {
        OrderItem item(QStringLiteral("L%1").arg(i), QStringLiteral("B1"), 77, 1, 1,
                       QStringLiteral("Cà phê sữa"));
        item.number = 1;
        item.price = 14400;
        item.status = 1;
        lines.push_back(item);
    }
    order.orderItems.set(std::move(lines));
    order.total = order.grandTotal = 432000;
    Asset cash;
    cash.assetId = 1;
    cash.name = QStringLiteral("Tiền mặt");
    cash.type = 0;
    cash.defaultFlg = 1;
    OrderPaymentEnvironment env;
    env.assets = [cash] { return QList<Asset>{cash}; };
    env.draftBox = &box;
    OrderPaymentBloc bloc(env, order);
    OrderPaymentPageArgs args;
    args.order = order;
    bloc.add(OnInitOrderPayment{args});
    orderPaymentDrain();

    const QStringList keys = {QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("500"),
                              QStringLiteral("5000"), QStringLiteral("50000"),
                              QStringLiteral("500000")};
    std::vector<double> ms;
    int k = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bloc.setAmountText(keys[k++ % keys.size()]);
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["p50_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    }
    state.counters["change"] = bloc.changeAmount();
    bloc.close();
}
BENCHMARK(BM_AmountKeystrokeWithDurableDraft)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
