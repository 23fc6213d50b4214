// Order-line work of the ordering screens: making and filling a 200-line order from catalogue
// products, logging each added line, and reading back a 200-item default-items list.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/entities/catalogue/product.h"
#include "data/entities/order/order.h"
#include "domain/order_engine/order_item_factory.h"
#include "domain/order_engine/order_item_setup.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/order_session.h"

namespace {

constexpr int kDomainBenchLines = 200;

OrderSession domainBenchSession() {
    OrderSession session;
    session.shopId = 77;
    session.accountId = 12;
    session.accountName = QStringLiteral("Thu ngân");
    session.now = QDateTime(QDate(2026, 12, 17), QTime(9, 0));
    auto counter = std::make_shared<long long>(0);
    session.newLocalId = [counter] { return QStringLiteral("17970000000007700000%1").arg(++*counter, 10, 10, QLatin1Char('0')); };
    session.newCodePart = [](const QString& seed) { return seed.right(8); };
    return session;
}

Product domainBenchProduct(int index) {
    Product product = Product::create();
    product.productId = 1000 + index;
    product.productName = QStringLiteral("Món số %1").arg(index);
    product.unitId = 1;
    product.price = 25000 + index;
    product.productPrice = product.price;
    product.place1 = 1;
    product.place3 = index % 2;
    UnitProduct unit(1, product.productId);
    unit.unitName = QStringLiteral("Phần");
    unit.price = product.price;
    unit.sellFlg = 1;
    product.units.set({unit});
    return product;
}

OrderItemSpec domainBenchSpec(int index) {
    OrderItemSpec itemSpec;
    itemSpec.unitId = 1;
    itemSpec.quantity = 1 + index % 3;
    itemSpec.price = 25000 + index;
    for (int k = 0; k < 3; ++k) {
        ProductOptionItem option(QStringLiteral("Topping %1").arg(k), 5000);
        option.localId = QStringLiteral("opt-%1-%2").arg(index).arg(k);
        option.quantity = 1;
        itemSpec.options.push_back(option);
    }
    return itemSpec;
}

void BM_CreateAndFill200Lines(benchmark::State& state) {
    const OrderSession session = domainBenchSession();
    std::vector<Product> products;
    std::vector<OrderItemSpec> specs;
    for (int i = 0; i < kDomainBenchLines; ++i) {
        products.push_back(domainBenchProduct(i));
        specs.push_back(domainBenchSpec(i));
    }
    for (auto _ : state) {
        Order order(QStringLiteral("O1"), 77);
        std::vector<OrderItem> lines;
        lines.reserve(kDomainBenchLines);
        for (int i = 0; i < kDomainBenchLines; ++i) {
            const OrderItem line = OrderItemFactory::create(products[i], order.localId, session);
            lines.push_back(OrderItemFactory::applySpec(line, specs[i], products[i], session));
        }
        OrderLoggingService::addItems(order, session, lines);
        benchmark::DoNotOptimize(order.logOrder);
    }
    state.SetItemsProcessed(state.iterations() * kDomainBenchLines);
}
BENCHMARK(BM_CreateAndFill200Lines)->Unit(benchmark::kMillisecond);

void BM_Read200DefaultItems(benchmark::State& state) {
    QStringList objects;
    for (int i = 0; i < kDomainBenchLines; ++i) {
        objects << domainBenchSpec(i).toShopOptionValue(domainBenchProduct(i));
    }
    const QString text = QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
    for (auto _ : state) {
        benchmark::DoNotOptimize(OrderItemSpec::fromShopOptionValue(text));
    }
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}
BENCHMARK(BM_Read200DefaultItems)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
