// The cart of a large order: building and painting 200 line rows when the order screen opens,
// and the same list after one line changed, which must rebuild one row, not two hundred.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

#include "data/entities/order/order.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "sales_core/cart/line/sc_order_item_list.h"

namespace {

void cartRowsEnsureApplication() {
    static int argc = 1;
    static char name[] = "cart_rows_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    static const bool texts = [] {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        return true;
    }();
    (void)texts;
}

// Two hundred lines of the kinds a busy table holds: plain, discounted, with a note and options,
// some already saved.
std::vector<OrderItem> cartRowsLines() {
    std::vector<OrderItem> lines;
    for (int i = 0; i < 200; ++i) {
        OrderItem line(QStringLiteral("line-%1").arg(i), QStringLiteral("o"), 1, i, i,
                       QStringLiteral("Món số %1").arg(i));
        line.number = 1 + i % 3;
        line.price = 25000 + 1000 * (i % 7);
        line.productPrice = line.price;
        line.grandTotal = line.price * line.number;
        line.status = i % 2 ? 0 : -1;
        line.productType = 1;
        if (i % 5 == 0) {
            line.discountPercent = 10;
            line.discountPrice = line.price / 10;
        }
        if (i % 4 == 0) line.noteProduct = QStringLiteral("Ít đá");
        if (i % 3 == 0) {
            ProductOptionItem option;
            option.name = QStringLiteral("Trân châu");
            option.quantity = 1;
            option.price = 5000;
            line.options.add(option);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

SCOrderItemSettings cartRowsSettings(const OrderItem& line) {
    SCOrderItemSettings settings;
    settings.shaded = line.status != -1;
    settings.showDeleteButton = true;
    settings.canDeleteAdjustments = true;
    return settings;
}

void cartRowsPaint(QWidget& list, QImage& canvas) {
    QPainter painter(&canvas);
    list.render(&painter);
}

void BM_CartRowsBuildAndPaint(benchmark::State& state) {
    cartRowsEnsureApplication();
    const std::vector<OrderItem> lines = cartRowsLines();
    auto order = std::make_shared<const Order>();
    QImage canvas(420, 12000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        SCOrderItemList list(&cartRowsSettings);
        list.resize(420, 12000);
        list.setLines(order, lines);
        cartRowsPaint(list, canvas);
        benchmark::DoNotOptimize(list.rowCount());
    }
}
BENCHMARK(BM_CartRowsBuildAndPaint)->Unit(benchmark::kMillisecond);

void BM_CartRowsChangeOneLine(benchmark::State& state) {
    cartRowsEnsureApplication();
    std::vector<OrderItem> lines = cartRowsLines();
    auto order = std::make_shared<const Order>();
    SCOrderItemList list(&cartRowsSettings);
    list.resize(420, 12000);
    list.setLines(order, lines);
    QImage canvas(420, 12000, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        OrderItem& line = lines[100];
        line.number = 1 + (++step % 5);
        line.grandTotal = line.price * line.number;
        list.setLines(order, lines);
        cartRowsPaint(*list.rowFor(line.orderProductLocalId), canvas);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_CartRowsChangeOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
