// Copying an order and writing and reading its JSON map: the work every order screen, the device
// link and the order-processing queue do on each change. Measured on a 200-line order whose
// lines carry two options each.
#include <benchmark/benchmark.h>

#include "data/entities/order/order.h"

namespace {

Order benchOrder(int lineCount) {
    Order order(QStringLiteral("ORDER-0001"), 77);
    order.code = QStringLiteral("HD000123");
    order.tableName = QStringLiteral("Bàn 12");
    order.areaName = QStringLiteral("Tầng 2");
    order.customerName = QStringLiteral("Nguyễn Văn A");
    order.multipayMethod =
        QStringLiteral(R"([{"pay":150000.0,"asset_id":1,"asset_name":"Tiền mặt"}])");
    order.billInfo = QStringLiteral(R"({"total_paid":200000.0,"refund_money":50000.0})");
    order.updateTime(true, QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
    std::vector<OrderItem> lines;
    for (int i = 0; i < lineCount; ++i) {
        const QString id = QStringLiteral("LINE-%1").arg(i);
        OrderItem line(id, order.localId, 77, 1000 + i, 500 + i,
                       QStringLiteral("Trà sữa trân châu %1").arg(i));
        line.number = 1 + i % 3;
        line.price = 35000;
        line.productPrice = 35000;
        line.grandTotal = line.price * line.number;
        line.unitName = QStringLiteral("Ly");
        line.noteProduct = QStringLiteral("ít đá");
        line.extra = QStringLiteral(R"({"display_unit_name":true})");
        line.status = 3;
        std::vector<ProductOptionItem> options;
        for (int k = 0; k < 2; ++k) {
            ProductOptionItem option(QStringLiteral("Topping %1").arg(k), 5000);
            option.localId = QStringLiteral("T%1").arg(k);
            option.groupId = QStringLiteral("G1");
            option.quantity = 1;
            option.productId = 9000 + k;
            option.parentProductId = line.productId;
            option.parentOrderItemId = id;
            option.rekey();
            options.push_back(std::move(option));
        }
        line.options.set(std::move(options));
        lines.push_back(std::move(line));
    }
    order.orderItems.set(std::move(lines));
    return order;
}

void BM_OrderClone(benchmark::State& state) {
    const Order order = benchOrder(int(state.range(0)));
    for (auto _ : state) {
        Order copy = order.clone();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_OrderClone)->Arg(200);

void BM_OrderToMap(benchmark::State& state) {
    const Order order = benchOrder(int(state.range(0)));
    for (auto _ : state) {
        Json map = order.toMap();
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_OrderToMap)->Arg(200);

void BM_OrderFromMap(benchmark::State& state) {
    const Json map = benchOrder(int(state.range(0))).toMap();
    for (auto _ : state) {
        Order order = Order::fromMap(map);
        benchmark::DoNotOptimize(order);
    }
}
BENCHMARK(BM_OrderFromMap)->Arg(200);

// The text form the device link sends: encoding and decoding included.
void BM_OrderJsonTextRoundTrip(benchmark::State& state) {
    const Order order = benchOrder(int(state.range(0)));
    for (auto _ : state) {
        Order back = Order::fromJson(order.toJson());
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * order.toJson().toUtf8().size());
}
BENCHMARK(BM_OrderJsonTextRoundTrip)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
