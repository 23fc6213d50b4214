// The kitchen split of a busy order and its run through the print queue, on the UI thread, with
// printers and rendering that answer at once: what remains is the queue's own work per ticket.
// A 50-line order of ten units a line, split per unit, gives 500 tickets.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

#include "common/clock.h"
#include "printing/printer/base_printer.h"
#include "printing/printing/print_kitchen.h"
#include "printing/printing/printing.h"
#include "printing/printing/printing_environment.h"
#include "resources/s.h"

namespace {

using namespace std::chrono_literals;

class PrintQueueBenchPrinter : public BasePrinter {
public:
    using BasePrinter::BasePrinter;
    QCoro::Task<bool> connect() override { co_return true; }
    QCoro::Task<void> disconnect() override { co_return; }
    QCoro::Task<void> printText(QStringList) override { co_return; }
    QCoro::Task<void> printImage(QByteArray) override { co_return; }
};

PrintData printQueueBenchJob() {
    PrintData data(TypePrint::kitchen);
    data.orderLocalId = QStringLiteral("bench");
    data.orderCode = QStringLiteral("A12");
    for (int i = 0; i < 50; ++i) {
        ItemData line(QStringLiteral("Món %1").arg(i));
        line.itemLocalId = QStringLiteral("L%1").arg(i);
        line.itemQuantity = 10;
        line.printPlaces = {i % 2 ? PrinterEnum::printer1 : PrinterEnum::printer2};
        line.orderProductCategoryName = QStringLiteral("Nhóm %1").arg(i % 5);
        data.items.append(line);
    }
    return data;
}

std::vector<PrinterConfig> printQueueBenchPrinters() {
    std::vector<PrinterConfig> printers;
    for (std::int64_t slot : {1, 2}) {
        PrinterConfig c;
        c.idSetting = slot;
        c.status = 2;
        printers.push_back(c);
    }
    return printers;
}

void BM_KitchenSplitPerUnit(benchmark::State& state) {
    const PrintData data = printQueueBenchJob();
    const auto printers = printQueueBenchPrinters();
    PrintOptionDto options;
    options.printKitchenByGroupOrderItem = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PrintKitchen::handlePrintData(KitchenSplit::perUnit, data, printers, options));
    }
    state.counters["per_ticket"] = benchmark::Counter(double(state.iterations()) * 500,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KitchenSplitPerUnit)->Unit(benchmark::kMillisecond);

void BM_KitchenJobPerUnitThroughTheQueue(benchmark::State& state) {
    ManualClock clock;
    ScopedClockOverride useClock(clock);
    PrintingEnvironment env;
    env.templatesOf = [](std::int64_t) { return QList<PrintTemplateConfig>(); };
    env.printerByIdSetting = [](std::int64_t) { return std::optional<PrinterConfig>(); };
    env.allPrinters = printQueueBenchPrinters;
    env.printOption = [] {
        PrintOptionDto options;
        options.printKitchenType = 2;
        return options;
    };
    env.isCashier = [] { return true; };
    env.createPrinter = [](const PrinterConfig& c) { return std::make_shared<PrintQueueBenchPrinter>(c); };
    env.renderImage = [](const PrintData&, const PrinterConfig&) -> QCoro::Task<QByteArray> { co_return QByteArray("png"); };
    env.recordFailure = [](const QString&, const QStringList&) {};
    env.recordSuccess = [](const QString&, const QStringList&) {};
    env.logFailure = [](const QString&, int, const QString&, const QString&) {};
    const PrintData data = printQueueBenchJob();
    for (auto _ : state) {
        Printing printing(env);
        bool done = false;
        [](Printing& p, PrintData d, bool& flag) -> QCoro::Task<void> {
            co_await p.printDirect(std::move(d));
            flag = true;
        }(printing, data, done);
        // Each ticket rests 200 ms on the virtual clock; moving it costs no real time.
        while (!done) clock.advance(200ms);
        clock.advance(1s);
    }
    state.counters["per_ticket"] = benchmark::Counter(double(state.iterations()) * 500,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KitchenJobPerUnitThroughTheQueue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    S::load(AppLocale{"vi", std::nullopt});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
