#include <QRandomGenerator>

#include "data/entities/promotion/promotion.h"
#include "ordering_order_fixture.h"

namespace {

Promotion orderingGiftPromotion(std::int64_t id) {
    Promotion promotion;
    promotion.promotionId = id;
    promotion.promotionType = 0;
    promotion.promotionName = QStringLiteral("Tặng món");
    return promotion;
}

// What the counter must hold: for each product, the quantity on the order less the quantity the
// order had when the screen opened it.
OrderProductCounter::Quantities orderingRecount(const Order& now, const Order& opened) {
    OrderProductCounter tally;
    for (const OrderItem& line : now.orderItems) tally.addOrderItem(line);
    for (const OrderItem& line : opened.orderItems) tally.deleteOrderItem(line);
    return tally.values();
}

TEST_F(OrderingOrderTest, TapsMergeIntoTheLastOpenLineOfTheProductUnlessSplit) {
    struct Case {
        const char* name;
        bool split;
        std::vector<std::int64_t> taps;
        std::vector<double> wantNumbers;
    } cases[] = {
        {"same product twice", false, {1, 1}, {2}},
        {"split mode", true, {1, 1}, {1, 1}},
        {"two products", false, {1, 2, 1}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnInitOrderingOrder init;
        init.initialIsSplitItem = c.split;
        start(init);
        for (std::int64_t id : c.taps) bloc->add(OnAddOrderItem{{{orderingProduct(id)}}, {}});
        orderingDrain();
        std::vector<double> numbers;
        for (const OrderItem& line : lines()) numbers.push_back(line.number);
        EXPECT_EQ(numbers, c.wantNumbers);
    }
}

TEST_F(OrderingOrderTest, ATapOnASavedProductAddsANewLine) {
    OnInitOrderingOrder init;
    init.order = orderingSavedOrder("S1", {orderingSavedLine("S1", "S1-1", 1, 1)});
    start(init);
    bloc->add(OnAddOrderItem{{{orderingProduct(1)}}, {}});
    orderingDrain();
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0].number, 1);
    EXPECT_EQ(lines()[1].status, -1);
}

TEST_F(OrderingOrderTest, DecreaseTakesBackOnlyWhatWasAddedHere) {
    OrderItem gift = orderingSavedLine("S1", "G1", 1, 1);
    gift.status = -1;
    gift.extra = QStringLiteral(R"({"promotion_type":0})");
    OrderItem child = orderingSavedLine("S1", "C1", 1, 1);
    child.status = -1;
    child.orderProductParentId = QStringLiteral("X");
    OrderItem cancelled = orderingSavedLine("S1", "K1", 1, 3);
    cancelled.status = 5;
    struct Case {
        const char* name;
        std::vector<OrderItem> lines;
        double wantDifference;
    } cases[] = {
        {"saved line only", {orderingSavedLine("S1", "S1-1", 1, 2)}, 0},
        {"a gift, a child and a cancelled line", {gift, child, cancelled}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnInitOrderingOrder init;
        init.order = orderingSavedOrder("S1", c.lines);
        start(init);
        double difference = -99;
        bloc->add(OnDecreaseOrderItem{1, [&](double d) { difference = d; }});
        orderingDrain();
        EXPECT_EQ(difference, c.wantDifference);
        EXPECT_EQ(lines().size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines()[i].number, c.lines[i].number);
    }

    // With an unsaved line of the product there, that line goes down, then away.
    OnInitOrderingOrder init;
    init.order = orderingSavedOrder("S1", {orderingSavedLine("S1", "S1-1", 1, 2)});
    start(init);
    bloc->add(OnAddOrderItem{{{orderingProduct(1)}, {orderingProduct(1)}}, {}});
    std::vector<double> differences;
    for (int i = 0; i < 3; ++i)
        bloc->add(OnDecreaseOrderItem{1, [&](double d) { differences.push_back(d); }});
    orderingDrain();
    EXPECT_EQ(differences, (std::vector<double>{-1, -1, 0}));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].number, 2);
    EXPECT_TRUE(counter.values().empty());
}

TEST_F(OrderingOrderTest, RemovingOrLoweringSavedLinesNeedsThePermission) {
    world.denied.insert(QStringLiteral("allowCancelAddedItems"));
    OnInitOrderingOrder init;
    init.order = orderingSavedOrder("S1", {orderingSavedLine("S1", "S1-1", 1, 2)});
    start(init);
    bloc->add(OnDeleteOrderItem{lines(), std::nullopt});
    OrderItem lowered = lines()[0];
    lowered.number = 1;
    double difference = -99;
    bloc->add(OnUpdateOrderItem{lowered, std::nullopt, orderingProduct(1),
                                [&](double d) { difference = d; }});
    orderingDrain();
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].number, 2);
    EXPECT_EQ(difference, 0);
    EXPECT_FALSE(bloc->checkOrderHasChanges());

    world.denied.clear();
    bloc->add(OnUpdateOrderItem{lowered, std::nullopt, orderingProduct(1),
                                [&](double d) { difference = d; }});
    orderingDrain();
    EXPECT_EQ(difference, -1);
    EXPECT_EQ(bloc->changedItemIds(), std::set<QString>{"S1-1"});
    EXPECT_TRUE(bloc->checkOrderHasChanges());
}

TEST_F(OrderingOrderTest, GiftsPickedAgainReplaceTheEarlierOnesAndTheCounterFollows) {
    start();
    const Promotion promotion = orderingGiftPromotion(40);
    bloc->add(OnAddFreeGift{promotion, {{orderingProduct(7)}, {orderingProduct(8)}}});
    bloc->add(OnAddFreeGift{promotion, {{orderingProduct(9)}}});
    orderingDrain();
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].productId, 9);
    EXPECT_EQ(lines()[0].price, 0);
    EXPECT_EQ(OrderingLines::promotionTypeOf(lines()[0]), 0);
    EXPECT_EQ(counter.values(), (OrderProductCounter::Quantities{{9, 1}}));
    EXPECT_EQ(bloc->state().appliedPromotions.size(), 1u);
}

// A seeded run of the grid's and the list's line events: after each one the counter equals the
// difference recounted from the lines.
TEST_F(OrderingOrderTest, TheCounterStaysEqualToTheLinesThroughARandomRun) {
    OnInitOrderingOrder init;
    const Order opened = orderingSavedOrder(
        "S1", {orderingSavedLine("S1", "S1-1", 1, 2), orderingSavedLine("S1", "S1-2", 2, 1)});
    init.order = opened;
    start(init);
    QRandomGenerator random(20241217);
    for (int step = 0; step < 300; ++step) {
        const std::int64_t productId = 1 + random.bounded(4);
        const std::vector<OrderItem> current = lines();
        switch (random.bounded(6)) {
        case 0:
        case 1: bloc->add(OnAddOrderItem{{{orderingProduct(productId)}}, {}}); break;
        case 2: bloc->add(OnDecreaseOrderItem{productId, [](double) {}}); break;
        case 3: bloc->add(OnDeleteOrderItem{std::nullopt, std::vector<std::int64_t>{productId}}); break;
        case 4:
            bloc->add(OnAddFreeGift{orderingGiftPromotion(40 + random.bounded(2)),
                                    {{orderingProduct(productId)}}});
            break;
        case 5:
            if (!current.empty()) {
                OrderItem line = current[random.bounded(static_cast<int>(current.size()))];
                line.number = 1 + random.bounded(4);
                bloc->add(OnUpdateOrderItem{line, std::nullopt, orderingProduct(line.productId), {}});
            }
            break;
        }
        orderingDrain();
        ASSERT_EQ(counter.values(), orderingRecount(order(), opened)) << "step " << step;
    }
}

}  // namespace
