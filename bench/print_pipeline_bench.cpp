// Image-mode printing from print data to raster bytes, per fixture: the tree built on the UI
// thread, then layout, paint, threshold and ESC/POS bands as the worker runs them. The goal is a
// pipeline at least ten times faster than the paper it feeds: the counter paper_over_pipeline is
// the time the printer takes to feed the image (rows / 1,200 per second) over the pipeline's.
// ui_thread_ms is the share that blocks the UI thread; it should fit well within one frame.
#include "common/models/num_config.h"
#include "data/entities/printing/print_template_config.h"
#include "printing/image/print_blocks.h"
#include "printing/image/print_image_renderer.h"
#include "printing/image/print_widget_builder.h"
#include "printing/print_template/template_manager.h"
#include "resources/s.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

PrintData printPipelineBill(TypePrint type, int lines) {
    PrintData data(type);
    data.shopName = "Zentil Cafe";
    data.shopAddress = "12 Lý Thường Kiệt, Hà Nội";
    data.orderCode = "HD0042";
    data.orderLocalId = "L-77";
    data.timeCreated = "2026-12-17 09:30:00";
    data.placeName = "Bàn 5";
    double total = 0;
    for (int i = 0; i < lines; ++i) {
        ItemData item(QString("Trà sữa trân châu số %1").arg(i + 1));
        item.itemQuantity = 1 + i % 3;
        item.itemPrice = 35000;
        item.totalPrice = item.itemQuantity * item.itemPrice;
        item.grandTotal = item.totalPrice;
        ToppingData pearl;
        pearl.name = "Trân châu";
        pearl.quantity = 1;
        pearl.price = 5000;
        pearl.totalPrice = 5000;
        item.toppingData = {pearl};
        item.note = i % 4 == 0 ? std::optional<QString>("Ít đá") : std::nullopt;
        total += item.totalPrice;
        data.items.append(item);
    }
    data.totalPrice = data.totalPay = total;
    data.totalPaid = total;
    return data;
}

void printPipeline(benchmark::State& state, TypePrint type, int lines, std::int64_t paper) {
    const PrintData data = printPipelineBill(type, lines);
    PrintImageEnvironment env;
    env.appVersion = "1.0.0";
    double uiSeconds = 0;
    double pipelineSeconds = 0;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const PrintBlockPtr root = PrintWidgetBuilder::build(data, nullptr, true, env);
        const qint64 ui = timer.nsecsElapsed();
        const QImage image = PrintImageRenderer::render(*root, PrintCanvas::forReceipt(paper));
        const QList<QByteArray> bands = PrintImageRenderer::escPosRaster(image);
        benchmark::DoNotOptimize(bands);
        uiSeconds += double(ui) / 1e9;
        pipelineSeconds += double(timer.nsecsElapsed()) / 1e9;
        rows = image.height();
    }
    const double n = double(state.iterations());
    state.counters["rows"] = rows;
    state.counters["ui_thread_ms"] = uiSeconds / n * 1000;
    state.counters["paper_over_pipeline"] = (rows / 1200.0) / (pipelineSeconds / n);
}

}  // namespace

BENCHMARK_CAPTURE(printPipeline, bill_50_lines_80mm, TypePrint::payment, 50, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(printPipeline, bill_50_lines_57mm, TypePrint::payment, 50, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(printPipeline, bill_5_lines_80mm, TypePrint::payment, 5, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(printPipeline, kitchen_20_lines_80mm, TypePrint::kitchen, 20, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(printPipeline, provisional_20_lines_75mm, TypePrint::provisional, 20, 3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    S::load(AppLocale{"vi", std::nullopt});
    NumConfig config;
    config.thousandsSeparator = ".";
    config.decimalSeparator = ",";
    config.displayCurrencyUnit = 1;
    NumConfig::setCurrent(config);
    TemplateManager::setStoredTemplateSource(StoredTemplateSource{
        [](std::int64_t) { return QList<PrintTemplateConfig>(); },
        [](std::int64_t) { return std::optional<PrintTemplateConfig>(); }});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
