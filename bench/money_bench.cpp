// Recalculating an order: done on every tap of the order screen, so a 200-line order must
// recalculate and redraw within one frame. The order mixes tax rates, carries two options per
// line, three extra entries, two hourly lines and commission shares, with the commission
// allocation on.
#include <benchmark/benchmark.h>

#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order.h"
#include "domain/order_engine/money_rounding.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_recalculation.h"

namespace {

OrderMoneyContext moneyBenchContext() {
    OrderMoneyContext context;
    context.shopOptions.typeTaxCalculation = 2;
    context.shopOptions.allowCommissionOrderDiscountAllocation = 1;
    context.numConfig.currencyDecimal = QStringLiteral("never");
    context.now = QDateTime(QDate(2024, 5, 1), QTime(21, 30));
    context.unitById = [](std::int64_t id) {
        Unit unit;
        unit.unitId = id;
        unit.unitTime = 1;
        unit.unitValue = 1;
        return std::optional<Unit>(unit);
    };
    context.commissionRuleById = [](std::int64_t) {
        return std::optional<CommissionRule>(CommissionRule{1, {{std::nullopt, 1, 2000}}});
    };
    return context;
}

DischargeDto moneyBenchEntry(bool isPercent, double value, std::int64_t flag) {
    DischargeDto entry;
    entry.type = DischargeDto::kManualType;
    entry.isPercent = isPercent;
    entry.percent = isPercent ? value : 0;
    entry.price = isPercent ? 0 : value;
    entry.priceBeforeTax = entry.price;
    entry.applyOnOriginalPriceFlg = flag;
    entry.reason = QStringLiteral("Khách quen");
    return entry;
}

Order moneyBenchOrder(int lineCount) {
    Order order(QStringLiteral("ORDER-0001"), 77);
    order.status = 1;
    order.tipPrice = 10000;
    constexpr double kRates[] = {0, 5, 8, 10};
    std::vector<OrderItem> lines;
    for (int i = 0; i < lineCount; ++i) {
        const QString id = QStringLiteral("LINE-%1").arg(i);
        OrderItem line(id, order.localId, 77, 1000 + i, 500 + i,
                       QStringLiteral("Trà sữa trân châu %1").arg(i));
        line.status = 1;
        line.number = 1 + i % 3;
        line.price = 35000 + 500 * (i % 7);
        line.productPrice = line.price;
        line.productTaxPercent = kRates[i % 4];
        if (i % 5 == 0) line.discountPercent = 10;
        line.extra = QStringLiteral(R"({"display_unit_name":true})");
        line.commission = QStringLiteral(
            R"([{"staff_id":1,"staff_name":"Lan","commission_percent":5},)"
            R"({"staff_id":2,"staff_name":"Minh","product_id":1,"commission_master_id":9}])");
        if (i < 2) {
            line.productType = 10;
            line.unitId = 3;
            line.timeOfUse = QStringLiteral(
                R"({"billing_block_time":15,"open_price":0,"open_pricing_on_time":0,)"
                R"("price_adjustments":[{"id":1,"name":"Tối","time_apply_type":2,)"
                R"("time_from":"18:00","time_to":"23:00","adjustment_percent":20}],)"
                R"("session":{"start":"2024-05-01T17:10:00.000","end":null},)"
                R"("breakdown":[],"is_breakdown_finalized":false})");
        }
        std::vector<ProductOptionItem> options;
        for (int k = 0; k < 2; ++k) {
            ProductOptionItem option(QStringLiteral("Topping %1").arg(k), 5000);
            option.localId = QStringLiteral("T%1").arg(k);
            option.quantity = 1;
            options.push_back(std::move(option));
        }
        line.options.set(std::move(options));
        lines.push_back(std::move(line));
    }
    order.orderItems.set(std::move(lines));
    OrderExtraDiscountSurchargeExt::setExtraDiscounts(
        order, {moneyBenchEntry(true, 5, 1), moneyBenchEntry(false, 20000, 2)});
    OrderExtraDiscountSurchargeExt::setExtraSurcharges(order, {moneyBenchEntry(true, 3, 1)});
    return order;
}

// The steady case of the order screen: the order was recalculated before and one tap changed
// little, so derived texts are already current.
void BM_RecalculateOrder(benchmark::State& state) {
    const OrderMoneyContext context = moneyBenchContext();
    const Order order = recalculate(moneyBenchOrder(int(state.range(0))), context);
    for (auto _ : state) {
        Order result = recalculate(order, context);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_RecalculateOrder)->Arg(200)->Unit(benchmark::kMicrosecond);

// The first recalculation of a freshly built order: every commission text is written anew.
void BM_RecalculateNewOrder(benchmark::State& state) {
    const OrderMoneyContext context = moneyBenchContext();
    const Order order = moneyBenchOrder(int(state.range(0)));
    for (auto _ : state) {
        Order result = recalculate(order, context);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_RecalculateNewOrder)->Arg(200)->Unit(benchmark::kMicrosecond);

// The order copy alone: the floor under any recalculation that leaves its input unchanged.
void BM_RecalculateCloneOnly(benchmark::State& state) {
    const Order order = moneyBenchOrder(int(state.range(0)));
    for (auto _ : state) {
        Order copy = order.clone();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_RecalculateCloneOnly)->Arg(200)->Unit(benchmark::kMicrosecond);

// Exact money arithmetic per operation: a sum and a product of shortest-text decimals, rounded.
void BM_MoneyArithmetic(benchmark::State& state) {
    const MoneyRounding rounding = MoneyRounding::withPlaces(2);
    double x = 35000.5;
    for (auto _ : state) {
        const double r = rounding.of((Money::dec(x) + Money::dec(0.1)) * Money::quotient(8.25, 100));
        benchmark::DoNotOptimize(r);
        x += 0.01;
    }
}
BENCHMARK(BM_MoneyArithmetic);

}  // namespace
BENCHMARK_MAIN();
