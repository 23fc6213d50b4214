// The promotion data behind the order screens. The automatic pass checks every stored promotion
// against the order after each change, so validating a shop's 300 promotions against a 200-line
// order with 5 already applied must stay well under 2 ms; and it reads the stored list with its
// rule lines first, which must stay under 10 ms for 300 promotions (one query for all rule lines
// instead of one per promotion).
#include <benchmark/benchmark.h>

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include "data/app_database.h"
#include "data/entities/order/order_item.h"
#include "data/entities/promotion/promotion_ext.h"
#include "data/promotion/promotion_repository.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_session.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "domain/promotion_use_case_impl.h"

namespace {

constexpr int kPromotionDataBenchCount = 300;

// Every kind the pass meets: item and bill discounts, surcharges, gifts, same-price offers with
// slots, weekday and channel limits, group targets and code applications.
std::vector<Promotion> promotionDataBenchList() {
    std::vector<Promotion> list;
    const std::int64_t types[] = {2, 1, 4, 0, 10, 8, 12, 3};
    for (int i = 0; i < kPromotionDataBenchCount; ++i) {
        Promotion p;
        p.promotionId = 1 + i;
        p.promotionType = types[i % 8];
        p.promotionSubtype = i % 3;
        p.promotionValue = QStringLiteral("10");
        p.promotionName = QStringLiteral("Khuyến mãi %1").arg(i);
        if (i % 10 == 0) p.promotionCode = QStringLiteral("CODE%1").arg(i);
        p.startDate = QStringLiteral("2024-01-01");
        p.endDate = QStringLiteral("2024-12-31");
        p.isWeekdays = i % 4 == 0 ? 1 : 0;
        p.weekdays = QStringLiteral("[1,2,3,4,5]");
        p.promotionTimeSlots = QStringLiteral(R"(["08:00-11:00","13:00-22:00"])");
        p.targetChannel = i % 5 == 0 ? QStringLiteral("[1,2,3]") : QStringLiteral("[]");
        p.targetDetailtype = i % 7 == 0 ? QStringLiteral("[4,9]") : QStringLiteral("[]");
        p.conditionDetail = QStringLiteral("50000");
        p.allowApplyConcurrentFlg = 1;
        std::vector<PromotionDetailList::Item> lines;
        for (int l = 0; l < 3; ++l) {
            auto line = std::make_shared<PromotionDetail>();
            line->promotionId = p.promotionId;
            line->amount = 1;
            line->foodId = 1000 + (i * 3 + l) % 200;
            line->foods = QStringLiteral(R"([{"food_id": %1, "amount": 1}])").arg(*line->foodId);
            lines.push_back(line);
        }
        p.promotionDetail.set(std::move(lines));
        PromotionExt::refreshCompositeId(p);
        list.push_back(std::move(p));
    }
    return list;
}

struct PromotionDataBenchStore {
    QTemporaryDir dir;
    std::shared_ptr<store::Store> store = store::Store::open(dir.path(), store::getStoreModel());
    std::shared_ptr<PromotionLocalImpl> local =
        std::make_shared<PromotionLocalImpl>(std::make_shared<AppDatabase>(store));
    // The real data behind the engine; no request is made.
    PromotionUseCaseImpl data{std::make_shared<PromotionRepositoryImpl>(nullptr, local)};
    PromotionDataBenchStore() { local->replacePromotions(promotionDataBenchList()); }
};

void BM_ValidateShopPromotionsAgainstALargeOrder(benchmark::State& state) {
    OrderMoneyContext money;
    money.now = QDateTime(QDate(2024, 5, 15), QTime(14, 0));
    OrderSession session;
    session.now = money.now;
    PromotionDataBenchStore bed;
    const PromotionEngineContext context{money, session, bed.data};
    const std::vector<Promotion> promotions = bed.data.loadAllPromotions();
    const std::vector<Promotion> applied(promotions.begin() + 1, promotions.begin() + 6);
    std::vector<OrderItem> lines;
    for (int i = 0; i < 200; ++i) {
        OrderItem line(QStringLiteral("LINE-%1").arg(i), QStringLiteral("ORDER-1"), 77, 1000 + i,
                       500 + i, QStringLiteral("Trà sữa %1").arg(i));
        line.status = 1;
        line.number = 1 + i % 3;
        line.price = 35000;
        lines.push_back(std::move(line));
    }
    const QString orderDate = QStringLiteral("2024-05-15 14:00:00");
    for (auto _ : state) {
        for (const Promotion& promotion : promotions) {
            const ValidPromotionResult result = PromotionHelper::validatePromotion(
                context, applied, 1, 42, 4, orderDate, lines, 1500000, promotion);
            benchmark::DoNotOptimize(result);
        }
    }
    state.counters["promotions"] = kPromotionDataBenchCount;
}
BENCHMARK(BM_ValidateShopPromotionsAgainstALargeOrder)->Unit(benchmark::kMillisecond);

// What the automatic pass reads: every synced promotion with its rule lines in memory.
void BM_LoadAllPromotionsWithLines(benchmark::State& state) {
    PromotionDataBenchStore bed;
    for (auto _ : state) {
        const std::vector<Promotion> all = bed.local->loadAllPromotions(false);
        benchmark::DoNotOptimize(all.back().promotionDetail.size());
    }
}
BENCHMARK(BM_LoadAllPromotionsWithLines)->Unit(benchmark::kMillisecond);

// The same read with each promotion loading its own lines: what batching saves.
void BM_LoadAllPromotionsLineByLine(benchmark::State& state) {
    PromotionDataBenchStore bed;
    for (auto _ : state) {
        const std::vector<Promotion> all = bed.store->box<Promotion>().getAll();
        Promotion::resolveRelations(all);
        benchmark::DoNotOptimize(all.back().promotionDetail.size());
    }
}
BENCHMARK(BM_LoadAllPromotionsLineByLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
