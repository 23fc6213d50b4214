#include <gtest/gtest.h>

#include "common/clock.h"
#include "domain/order_cycle_use_case.h"
#include "network/api_response.h"
#include "sync_wait.h"

namespace {

class CycleScriptRepository : public OrderCycleRepository {
public:
    QCoro::Task<QList<OrderCycleByDateResponse>> getOrderCyclesByDate(Json query) override {
        queries.push_back(query);
        co_return answer;
    }
    QCoro::Task<OrderCycleResponse> getOrderCycleById(std::int64_t, Json) override { co_return cycle; }
    QCoro::Task<OrderCycleResponse> createOrderCycle(Json) override { co_return cycle; }
    QCoro::Task<OrderCycleResponse> updateOrderCycle(std::int64_t, Json) override { co_return cycle; }
    QCoro::Task<bool> deleteOrderCycle(std::int64_t, Json) override { co_return true; }

    std::vector<Json> queries;
    QList<OrderCycleByDateResponse> answer;
    OrderCycleResponse cycle;
};

}  // namespace

TEST(OrderCycleUseCaseTest, AListQueryIsAlwaysByDateAndSendsOnlyItsFilledEntries) {
    GetOrderCyclesParam param(1001);
    param.dateFrom = QDateTime(QDate(2025, 3, 1), QTime(8, 0));
    param.dateTo = QDateTime(QDate(2025, 3, 31), QTime(20, 0));
    EXPECT_EQ(param.toMap().dump(), R"({"date_from":"2025-03-01","date_to":"2025-03-31","shop_id":1001})");

    auto repository = std::make_shared<CycleScriptRepository>();
    OrderCycleUseCase useCase(repository);
    param.keyword = QStringLiteral("Lan");
    syncWait(useCase.getOrderCycles(param));
    ASSERT_EQ(repository->queries.size(), 1u);
    EXPECT_EQ(repository->queries[0].dump(),
              R"({"get_type":"by_date","date_from":"2025-03-01","date_to":"2025-03-31",)"
              R"("filters[keyword]":"Lan","shop_id":1001})");
}

TEST(OrderCycleUseCaseTest, AnOccurrenceReadsItsFirstOrderAndFallsBackForMissingValues) {
    ManualClock clock(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
    ScopedClockOverride use(clock);
    auto repository = std::make_shared<CycleScriptRepository>();
    repository->answer = {OrderCycleByDateResponse::fromJson(Json::parse(R"({
        "dtstart_next": "2025-03-12 09:00:00",
        "info": {"id": 77, "note": "Giặt hấp", "customer": {"id": 5, "name": "Lan", "tel": "0900"},
                 "orders": [{"id": "A", "payment_status": 7, "grand_total": 90000},
                            {"id": "B", "payment_status": 2}]}})")),
                          OrderCycleByDateResponse::fromJson(Json::parse(R"({"dtstart": "2025-03-06 10:00:00",
                              "info": {"id": 78}})"))};
    OrderCycleUseCase useCase(repository);
    const QList<OrderCycleDto> cycles = syncWait(useCase.getOrderCycles(GetOrderCyclesParam()));
    ASSERT_EQ(cycles.size(), 2);
    EXPECT_EQ(cycles[0].id, 77);
    EXPECT_EQ(cycles[0].startDate, clock.now());
    EXPECT_EQ(cycles[0].nextStartDate, QDateTime(QDate(2025, 3, 12), QTime(9, 0)));
    EXPECT_EQ(cycles[0].customerId, 5);
    EXPECT_EQ(cycles[0].customerPhone, QStringLiteral("0900"));
    ASSERT_TRUE(cycles[0].order);
    EXPECT_EQ(cycles[0].order->id, QStringLiteral("A"));
    EXPECT_EQ(cycles[0].order->paymentStatus, PaymentStatusEnum::unpaid);
    EXPECT_FALSE(cycles[1].order);
    EXPECT_FALSE(cycles[1].nextStartDate);
    EXPECT_EQ(cycles[1].note, QString());

    EXPECT_ANY_THROW(syncWait(useCase.getOrderCycleMasterById(77, Json::object())));
}
