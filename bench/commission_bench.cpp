#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "data/app_database.h"
#include "data/commission/commission_repository.h"
#include "data/store/store.h"
#include "data/store/store_model.h"

namespace {

constexpr int kCommissionBenchRules = 20;
constexpr int kCommissionBenchLines = 2000;

// 20 price lists of 2,000 lines each (1,000 product units, two quantity tiers), two channels.
std::vector<CommissionDetail> commissionBenchRules() {
    std::vector<CommissionDetail> rules;
    for (int r = 1; r <= kCommissionBenchRules; ++r) {
        CommissionDetail rule;
        rule.commisisionMasterId = r;
        rule.type = r % 2 == 0 ? 3 : 4;
        for (int i = 0; i < kCommissionBenchLines; ++i) {
            CommissionProduct line;
            line.productId = 1000 + i / 2;
            line.unitId = 1;
            line.productAmount = (i % 2) * 10;
            line.commissionPercent = 5;
            line.productName = QStringLiteral("Sản phẩm %1").arg(i);
            rule.listProduct.push_back(std::move(line));
        }
        for (int c = 0; c < 2; ++c) {
            CommissionSaleChannel channel;
            channel.saleChannelId = 30 + c;
            rule.commissionSaleChannels.push_back(channel);
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

void BM_LoadCommissionDetails(benchmark::State& state) {
    QTemporaryDir dir;
    std::shared_ptr<store::Store> store = store::Store::open(dir.path(), store::getStoreModel());
    CommissionLocalImpl local(std::make_shared<AppDatabase>(store));
    local.replaceCommissionDetails(commissionBenchRules());
    for (auto _ : state) {
        std::vector<CommissionDetail> rules = local.loadCommissionDetails();
        benchmark::DoNotOptimize(rules.data());
        if (rules.size() != kCommissionBenchRules ||
            rules.back().listProduct.size() != kCommissionBenchLines) {
            state.SkipWithError("rules lost lines");
            break;
        }
    }
}
BENCHMARK(BM_LoadCommissionDetails)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
