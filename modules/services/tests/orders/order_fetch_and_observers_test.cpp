#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "../background_store_fixture.h"
#include "common/services/log_utils.h"
#include "data/entities/order/order.h"
#include "data/entities/user/user.h"
#include "domain/order/order_remote_params.h"
#include "services/orders/order_fetch_service.h"
#include "services/orders/store_observers.h"

namespace {

// Turns of the event loop, for the fetch's yields between pages.
void fetchSettle() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

class OrderFetchServiceTest : public BackgroundStoreTest {
protected:
    OrderFetchService makeService() {
        OrderFetchService::Environment env;
        env.completedStatusId = [this] { return completed_; };
        env.getOrders = [this](GetOrdersParam param) -> QCoro::Task<OrdersDto> {
            requests_.push_back(param);
            const int count = pageSizes_.value(int(param.page) - 1, 0);
            co_await Clock::instance().sleep(delay_);
            OrdersDto dto;
            for (int i = 0; i < count; ++i) {
                dto.orders.push_back(Order(QStringLiteral("P%1-%2").arg(param.page).arg(i), 1));
            }
            co_return dto;
        };
        env.addOrderList = [this](std::vector<Order> orders) -> QCoro::Task<void> {
            queued_.push_back(orders.size());
            co_return;
        };
        return OrderFetchService(std::move(env));
    }

    void fetch(OrderFetchService& service) {
        runGuarded(service.fetchOrders(), "test");
        fetchSettle();
        for (int i = 0; i < 25; ++i) {
            advance(delay_);
            fetchSettle();
        }
    }

    std::optional<std::int64_t> completed_ = 14;
    QList<int> pageSizes_;
    std::chrono::milliseconds delay_{10};
    std::vector<GetOrdersParam> requests_;
    std::vector<std::size_t> queued_;
};

TEST_F(OrderFetchServiceTest, PagesAreReadUntilAShortOneAndQueuedAsOneJob) {
    struct Case {
        const char* name;
        QList<int> pages;
        std::size_t requests;
        std::size_t queued;
    };
    const Case cases[] = {
        {"50 then 10", {50, 10}, 2, 60},
        {"49", {49}, 1, 49},
        {"empty second page", {50, 0}, 2, 50},
        {"twenty full pages at most", QList<int>(25, 50), 20, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests_.clear();
        queued_.clear();
        pageSizes_ = c.pages;
        OrderFetchService service = makeService();
        fetch(service);
        EXPECT_EQ(requests_.size(), c.requests);
        EXPECT_EQ(queued_, std::vector<std::size_t>{c.queued});
    }
    const GetOrdersParam& first = requests_.front();
    ASSERT_TRUE(first.dateTo.has_value());
    EXPECT_EQ(first.dateFrom, first.dateTo->addDays(-90));
    EXPECT_EQ(first.limit, 50);
    EXPECT_EQ(first.exceptStatusIds, (QList<std::int64_t>{14, 5, 8, 2}));
    EXPECT_EQ(first.orderTypeIds, (QList<std::int64_t>{3, 1, 2, 5}));
    EXPECT_EQ(first.toMap(clock_.now())["do_not_count_order"], 1);
}

TEST_F(OrderFetchServiceTest, WithoutACompletedStatusOnlyFiveEightAndTwoAreLeftOut) {
    completed_.reset();
    EXPECT_EQ(OrderFetchService::pageParam(completed_, 1, clock_.now()).exceptStatusIds,
              (QList<std::int64_t>{5, 8, 2}));
}

TEST_F(OrderFetchServiceTest, OfTwoOverlappingFetchesOnlyTheNewerQueues) {
    pageSizes_ = {10};
    delay_ = std::chrono::milliseconds(300);
    OrderFetchService service = makeService();
    runGuarded(service.fetchOrders(), "first");
    fetchSettle();
    advance(std::chrono::milliseconds(100));
    runGuarded(service.fetchOrders(), "second");
    fetchSettle();
    for (int i = 0; i < 5; ++i) {
        advance(std::chrono::milliseconds(100));
        fetchSettle();
    }
    EXPECT_EQ(requests_.size(), 2u);
    EXPECT_EQ(queued_, std::vector<std::size_t>{10});
}

class StoreObserversTest : public BackgroundStoreTest {};

TEST_F(StoreObserversTest, ABurstOfTenSavedOrdersGivesOneCallback200MsAfterTheLastWrite) {
    OrderObserver observer(database_);
    std::vector<std::vector<QString>> calls;
    observer.listen(LoadOrdersParam{}, [&calls](std::vector<Order> orders) {
        std::vector<QString> ids;
        for (const Order& order : orders) ids.push_back(order.localId);
        calls.push_back(ids);
    });
    advance(std::chrono::seconds(1));
    EXPECT_TRUE(calls.empty());  // nothing at subscription time
    for (int i = 0; i < 10; ++i) {
        Order order(QStringLiteral("L%1").arg(i), 1);
        order.regdateLocal = QStringLiteral("2024-05-01 12:%1:00").arg(59 - i, 2, 10, QLatin1Char('0'));
        database_->box<Order>().put(order);
        advance(std::chrono::milliseconds(50));
    }
    advance(std::chrono::milliseconds(149));
    EXPECT_TRUE(calls.empty());
    advance(std::chrono::milliseconds(1));
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 10u);
    EXPECT_EQ(calls[0].front(), QStringLiteral("L9"));  // oldest first
    advance(std::chrono::seconds(5));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(StoreObserversTest, AStoppedUserObserverNeverCalls) {
    UserObserver observer(database_);
    std::vector<std::int64_t> seen;
    observer.listen([&seen](User user) { seen.push_back(user.accountId); });
    User user;
    user.accountId = 7;
    database_->box<User>().put(user);
    advance(std::chrono::milliseconds(200));
    EXPECT_EQ(seen, std::vector<std::int64_t>{7});
    user.accountId = 8;
    database_->box<User>().put(user);
    advance(std::chrono::milliseconds(100));
    observer.stop();
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(seen, std::vector<std::int64_t>{7});
}

}  // namespace
