// A bill is built on the UI thread: the print data of the order plus the template it prints
// with. A 50-line order should take well under 8 ms and a 200-line order under 30 ms.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <memory>

#include "data/entities/order/order.h"
#include "data/entities/printing/print_template_config.h"
#include "data/entities/shop/shop_branch.h"
#include "printing/print_template/base_template.h"
#include "printing/print_template/template_manager.h"
#include "printing/print_template/tools/create_print_data.h"
#include "printing/print_template/tools/shop_options_cache.h"

namespace {

// Lines of ten products, a third with a topping, every fourth with a note, some cancelled; many
// lines therefore merge, as they do on a busy table.
Order printBenchOrder(int lines) {
    Order order(QStringLiteral("BENCH"), 77);
    order.code = QStringLiteral("HD-BENCH");
    order.orderDate = QStringLiteral("2024-05-01 10:00:00");
    order.tableId = 1;
    order.tableName = QStringLiteral("B1");
    order.multipayMethod =
        QStringLiteral(R"([{"asset_name":"Tiền mặt","asset_type":0,"pay":100000,"amount":1}])");
    std::vector<OrderItem> items;
    for (int i = 0; i < lines; ++i) {
        const std::int64_t product = 100 + i % 10;
        OrderItem line(QStringLiteral("L%1").arg(i), order.localId, 77, product, product,
                       QStringLiteral("Món %1").arg(product));
        line.price = 10000 + 1000 * double(i % 10);
        line.number = 1 + i % 3;
        line.grandTotal = line.price * line.number;
        line.status = i % 17 == 0 ? 5 : 1;
        line.unitId = 1;
        line.unitName = QStringLiteral("Phần");
        line.printPlaces = QStringLiteral("12");
        line.regdateLocal =
            QDateTime(QDate(2024, 5, 1), QTime(10, 0)).addSecs(i * 30).toString(Qt::ISODate);
        if (i % 4 == 0) line.noteProduct = QStringLiteral("ít cay");
        if (i % 3 == 0) {
            ProductOptionItem topping;
            topping.name = QStringLiteral("Thêm trứng");
            topping.price = 5000;
            topping.quantity = 1;
            line.options.set({topping});
        }
        items.push_back(std::move(line));
    }
    order.orderItems.set(std::move(items));
    return order;
}

PrintDataEnvironment printBenchEnvironment() {
    auto snapshot = std::make_shared<const ShopOptionsSnapshot>();
    ShopBranch branch;
    branch.shopId = 77;
    branch.shopName = QStringLiteral("Quán");
    PrintDataEnvironment env;
    env.shopOptions = [snapshot] { return snapshot; };
    env.shopBranch = [branch](std::int64_t) { return std::optional<ShopBranch>(branch); };
    env.accountName = [] { return QStringLiteral("Thu ngân"); };
    env.now = [] { return QDateTime(QDate(2024, 5, 1), QTime(13, 0)); };
    return env;
}

void printBenchStoredTemplate() {
    PrintTemplateConfig stored;
    stored.templateConfigId = 1;
    stored.type = type_print::id(TypePrint::payment);
    stored.isDefault = 1;
    stored.dataSetting = QStringLiteral(
        R"([{"idComponent":1,"title":"Hóa đơn","fontSize":24.0,"fontWeight":"w500","enabled":true},)"
        R"({"idComponent":28,"enabled":true,"extendContent":"[]"},{"idComponent":13,"enabled":false}])");
    StoredTemplateSource source;
    source.templatesOf = [stored](std::int64_t) { return QList<PrintTemplateConfig>{stored}; };
    source.defaultOf = [stored](std::int64_t) {
        return std::optional<PrintTemplateConfig>(stored);
    };
    TemplateManager::setStoredTemplateSource(source);
}

void BM_PrintDataAndTemplate(benchmark::State& state) {
    const Order order = printBenchOrder(int(state.range(0)));
    const PrintDataEnvironment env = printBenchEnvironment();
    printBenchStoredTemplate();
    for (auto _ : state) {
        PrintData data = createPrintData(order, TypePrint::payment, {}, env);
        const ConfigMap configs =
            TemplateManager::resolveConfigs(TypePrint::payment, nullptr, data.selectedTemplateId);
        benchmark::DoNotOptimize(TemplateManager::getLayoutOrder(TypePrint::payment, configs));
        benchmark::DoNotOptimize(TemplateManager::getLayoutItems(TypePrint::payment, &configs));
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_PrintDataAndTemplate)
    ->Arg(50)
    ->Arg(200)
    ->ArgNames({"lines"})
    ->Unit(benchmark::kMillisecond);

void BM_TemplateResolution(benchmark::State& state) {
    printBenchStoredTemplate();
    for (auto _ : state) benchmark::DoNotOptimize(TemplateManager::getConfig(TypePrint::payment));
}
BENCHMARK(BM_TemplateResolution)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
