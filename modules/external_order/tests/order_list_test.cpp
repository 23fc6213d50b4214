#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/completer.h"
#include "external_order/external_order_list.h"
#include "sync_wait.h"

namespace {

// A server that pages its orders by position, newest first, as the board's endpoint does.
struct ListServer {
    QList<Order> orders;  // newest first
    int requests = 0;
    std::optional<Completer<void>> gate;

    ExternalOrderList::Loader loader(int pageSize) {
        return [this, pageSize](int page) -> QCoro::Task<ExternalOrderList::Page> {
            ++requests;
            if (gate) co_await gate->future();
            const int from = (page - 1) * pageSize;
            QList<Order> rows = orders.mid(from, pageSize);
            const bool last = from + pageSize >= orders.size();
            co_return ExternalOrderList::Page{rows, last};
        };
    }
};

Order listOrder(int n, std::int64_t status = 0) {
    Order o(QStringLiteral("O%1").arg(n, 3, 10, QLatin1Char('0')), 77);
    o.type = 2;
    o.status = status;
    o.orderDate = QStringLiteral("2024-05-01 12:00:00");
    return o;
}

ExternalOrderListFilter listFilter() {
    ExternalOrderListFilter f;
    f.orderTypes = {2};
    f.statusIds = {0};
    f.start = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
    f.end = QDateTime(QDate(2024, 5, 1), QTime(23, 59, 59));
    return f;
}

void expectEachOnce(const QList<Order>& shown, const QList<Order>& server) {
    QStringList ids;
    for (const Order& o : shown) ids << o.localId;
    QStringList unique = ids;
    unique.removeDuplicates();
    EXPECT_EQ(unique.size(), ids.size()) << ids.join(u',').toStdString();
    for (const Order& o : server) EXPECT_TRUE(ids.contains(o.localId)) << o.localId.toStdString();
    EXPECT_EQ(ids.size(), server.size());
}

}  // namespace

TEST(ExternalOrderListTest, LiveArrivalsAndDeparturesBetweenPagesShowEachOrderOnce) {
    ListServer server;
    for (int i = 30; i >= 1; --i) server.orders.push_back(listOrder(i));
    ExternalOrderList list(server.loader(10), 10);
    const ExternalOrderListFilter filter = listFilter();
    syncWait(list.refresh());
    ASSERT_EQ(list.items().size(), 10);

    // Three orders arrive: the server's pages move down by three.
    for (int i = 31; i <= 33; ++i) {
        server.orders.prepend(listOrder(i));
        EXPECT_TRUE(list.applyUpdate(listOrder(i), filter));
    }
    syncWait(list.loadMore());
    // Two shown orders are confirmed and leave the pending tab: the pages move up by two.
    for (const QString& id : {QStringLiteral("O030"), QStringLiteral("O025")}) {
        server.orders.erase(std::remove_if(server.orders.begin(), server.orders.end(),
                                           [&](const Order& o) { return o.localId == id; }),
                            server.orders.end());
        Order confirmed = listOrder(id.mid(1).toInt(), 16);
        EXPECT_TRUE(list.applyUpdate(confirmed, filter));
    }
    syncWait(list.loadMore());
    syncWait(list.loadMore());
    syncWait(list.loadMore());
    EXPECT_TRUE(list.isFull());
    expectEachOnce(list.items(), server.orders);
    EXPECT_EQ(list.items().first().localId, QStringLiteral("O033"));
}

TEST(ExternalOrderListTest, UpdatesOutsideTheChannelOrPeriodChangeNothing) {
    ListServer server;
    ExternalOrderList list(server.loader(20), 20);
    syncWait(list.refresh());
    Order delivery = listOrder(1);
    delivery.type = 4;
    EXPECT_FALSE(list.applyUpdate(delivery, listFilter()));
    Order yesterday = listOrder(2);
    yesterday.orderDate = QStringLiteral("2024-04-30 12:00:00");
    EXPECT_FALSE(list.applyUpdate(yesterday, listFilter()));
    ExternalOrderListFilter all = listFilter();
    all.allStatuses = true;
    EXPECT_TRUE(list.applyUpdate(listOrder(3, 99), all));
    EXPECT_EQ(list.items().size(), 1);
}

TEST(ExternalOrderListTest, ASecondLoadMoreWhileOneRunsLoadsNothing) {
    ListServer server;
    for (int i = 50; i >= 1; --i) server.orders.push_back(listOrder(i));
    ExternalOrderList list(server.loader(20), 20);
    syncWait(list.refresh());
    server.gate.emplace();
    auto first = list.loadMore();
    auto second = list.loadMore();
    server.gate->complete();
    syncWait(std::move(first));
    syncWait(std::move(second));
    EXPECT_EQ(server.requests, 2);
    EXPECT_EQ(list.items().size(), 40);
}
