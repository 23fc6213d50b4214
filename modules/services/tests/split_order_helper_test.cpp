#include "order_services_fakes.h"

#include "services/split_order_helper.h"

namespace {

class SplitOrderTest : public OrderServicesTest {
protected:
    SplitOrderHelper::Environment splitEnvironment() {
        SplitOrderHelper::Environment env;
        env.queue = queue_.get();
        env.isPda = [this] { return !cashier_; };
        env.newLocalOrder = [] {
            Order b(QStringLiteral("B"), 77);
            b.orderDate = QStringLiteral("2024-05-01 13:00:00");
            return b;
        };
        env.newOrderStatusId = [] { return std::optional<std::int64_t>(16); };
        env.startingServiceStatusId = [] { return std::optional<std::int64_t>(3); };
        env.logSplit = [this](Order&, const QString& name) { logged_ << name; };
        int counter = 0;
        env.newLocalId = [counter]() mutable { return QStringLiteral("S%1").arg(++counter); };
        return env;
    }

    // Line 0: a parent of 4 with a topping line of 8 (line 1); line 2: a parent of 2 with status
    // 4; line 3: a cancelled parent.
    Order table() {
        OrderItem tea = line(QStringLiteral("A"), QStringLiteral("tea"), 4);
        OrderItem pearls = line(QStringLiteral("A"), QStringLiteral("pearls"), 8);
        pearls.orderProductParentId = QStringLiteral("tea");
        pearls.price = 5000;
        OrderItem cake = line(QStringLiteral("A"), QStringLiteral("cake"), 2);
        cake.status = 4;
        cake.discountPrice = 1000;
        ProductOptionItem cream(QStringLiteral("Kem"), 2000);
        cream.quantity = 1;
        cake.options.set({cream});
        OrderItem soup = line(QStringLiteral("A"), QStringLiteral("soup"), 1);
        soup.status = 5;
        Order a = order(QStringLiteral("A"), {tea, pearls, cake, soup}, 3);
        a.code = QStringLiteral("CH00050");
        return a;
    }

    static const OrderItem* find(const Order& o, const QString& id) {
        for (const OrderItem& l : o.orderItems) {
            if (l.orderProductLocalId == id) return &l;
        }
        return nullptr;
    }

    QStringList logged_;
};

}  // namespace

TEST_F(SplitOrderTest, PartOfAParentMovesWithItsToppingsInProportionAndAWholeLineLeavesMarked) {
    orders_->saveOrder(table());
    SplitOrderHelper helper(splitEnvironment());
    const auto result = syncWait(helper.splitOrder({{0, 1}, {1, 5}, {2, 7}, {3, 1}}, table()));
    ASSERT_TRUE(result);
    const auto& [a, b] = *result;

    // tea: 1 of 4 moves, its topping line 8 * 1 / 4 = 2 with it; the quantity at the topping's
    // own position is ignored.
    EXPECT_EQ(find(a, QStringLiteral("tea"))->number, 3);
    EXPECT_EQ(find(a, QStringLiteral("pearls"))->number, 6);
    const OrderItem* movedTea = find(b, QStringLiteral("S1"));
    ASSERT_TRUE(movedTea);
    EXPECT_EQ(movedTea->number, 1);
    EXPECT_EQ(movedTea->status, 16);  // takes the new order's status
    const OrderItem* movedPearls = nullptr;
    for (const OrderItem& l : b.orderItems) {
        if (l.productName == QStringLiteral("Trà đào") && l.orderProductParentId == QStringLiteral("S1")) {
            movedPearls = &l;
        }
    }
    ASSERT_TRUE(movedPearls);
    EXPECT_EQ(movedPearls->number, 2);

    // cake: 7 asked of 2, the whole line moves; it stays in A marked, its quantity kept and its
    // total the full value: (30000 - 1000 + 2000) * 2.
    const OrderItem* leftCake = find(a, QStringLiteral("cake"));
    EXPECT_EQ(leftCake->status, 8);
    EXPECT_EQ(leftCake->number, 2);
    EXPECT_EQ(leftCake->grandTotal, 62000);
    const OrderItem* movedCake = find(b, QStringLiteral("S2"));
    ASSERT_TRUE(movedCake);
    EXPECT_EQ(movedCake->status, 4);  // a prepared line keeps its status

    // The cancelled soup never moves.
    EXPECT_EQ(find(a, QStringLiteral("soup"))->status, 5);
    EXPECT_EQ(b.orderItems.size(), 3u);

    // Both stored: A one version up at the split time, B with the table and a code of its own.
    const Order storedA = *orders_->loadOrder(QStringLiteral("A"));
    const Order storedB = *orders_->loadOrder(QStringLiteral("B"));
    EXPECT_EQ(storedA.versionCode, 4);
    EXPECT_EQ(storedA.lastUpdate, QStringLiteral("2024-05-01 13:00:00"));
    EXPECT_EQ(storedB.tableId, 5);
    EXPECT_EQ(storedB.code, QStringLiteral("CH00001"));
    EXPECT_EQ(storedB.orderItems.size(), 3u);
    EXPECT_EQ(logged_, QStringList{QStringLiteral(" [Tầng 1 - Bàn 5] [CH00050]")});
}

TEST_F(SplitOrderTest, AFailedSaveOfTheNewOrderLosesNoLine) {
    orders_->saveOrder(table());
    codes_->failOnNext = true;  // the new order's code request fails inside the save
    SplitOrderHelper helper(splitEnvironment());
    EXPECT_FALSE(syncWait(helper.splitOrder({{0, 4}, {2, 2}}, table())));

    const Order stored = *orders_->loadOrder(QStringLiteral("A"));
    EXPECT_EQ(stored.versionCode, 3);
    EXPECT_EQ(find(stored, QStringLiteral("tea"))->number, 4);
    EXPECT_EQ(find(stored, QStringLiteral("tea"))->status, 1);
    EXPECT_EQ(find(stored, QStringLiteral("cake"))->status, 4);
    EXPECT_FALSE(orders_->loadOrder(QStringLiteral("B")));
    EXPECT_TRUE(scheduled_.empty());
}

TEST_F(SplitOrderTest, AHandheldWithoutALinkStoresNothing) {
    cashier_ = false;
    auto env = splitEnvironment();
    env.sendSplitToCashier = [](Order, std::map<QString, double> quantities)
        -> QCoro::Task<CashierAnswer> {
        EXPECT_EQ(quantities.count(QStringLiteral("0")), 1u);
        CashierAnswer answer;
        answer.status = CashierAnswer::Status::notConnected;
        co_return answer;
    };
    SplitOrderHelper helper(env);
    EXPECT_FALSE(syncWait(helper.splitOrder({{0, 1}}, table())));
    EXPECT_FALSE(orders_->loadOrder(QStringLiteral("A")));
    EXPECT_FALSE(orders_->loadOrder(QStringLiteral("B")));
}
