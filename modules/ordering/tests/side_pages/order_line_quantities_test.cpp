#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ordering/side_pages/order_line_quantities.h"
#include "ordering/side_pages/split_order_page.h"
#include "tests/side_pages/side_page_fixture.h"

using side_page_fixture::mixedOrder;
using Check = SplitOrderPage::Check;

TEST(OrderLineQuantitiesTest, OnlyParentLinesThatAreNeitherCancelledNorMovedTakeRowsAndCount) {
    const OrderLineQuantities q(mixedOrder());
    EXPECT_EQ(q.listed(), (std::vector<std::size_t>{0, 1}));
    // The part (4), the cancelled and the moved line add nothing to the whole.
    EXPECT_DOUBLE_EQ(q.maxTotalQuantity(), 5);
    EXPECT_EQ(q.values(), std::vector<double>(5, 0.0));
}

TEST(OrderLineQuantitiesTest, ChoicesAreClampedAndCarriedToComboParts) {
    struct Case {
        const char* name;
        std::size_t position;
        double value;
        std::vector<double> expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"typing 5 on a line of 3 stores 3", 0, 5, {3, 0, 0, 0, 0}},
        {"a negative value stores 0", 0, -2, {0, 0, 0, 0, 0}},
        {"a value that is no number stores 0", 0, nan, {0, 0, 0, 0, 0}},
        {"half a combo takes half of its part, which has no row", 1, 1, {0, 1, 2, 0, 0}},
        {"a whole combo takes its whole part", 1, 7, {0, 2, 4, 0, 0}},
        {"a position beyond the order is ignored", 9, 1, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderLineQuantities q(mixedOrder());
        q.set(c.position, c.value);
        EXPECT_EQ(q.values(), c.expected);
    }
}

TEST(OrderLineQuantitiesTest, AServicePackCarriesItsShareButAPlainLineDoesNot) {
    Order order = mixedOrder();
    std::vector<OrderItem> lines = order.orderItems.items();
    lines[1].productType = 3;
    lines[0].orderProductLocalId = QStringLiteral("plain");
    OrderItem orphan = lines[2];
    orphan.orderProductLocalId = QStringLiteral("orphan");
    orphan.orderProductParentId = QStringLiteral("plain");
    lines.push_back(orphan);
    order.orderItems.set(lines);
    OrderLineQuantities q(order);
    q.set(1, 1);
    q.set(0, 3);
    EXPECT_DOUBLE_EQ(q.valueAt(2), 2);  // the service pack's part
    EXPECT_DOUBLE_EQ(q.valueAt(5), 0);  // a child of a plain line is not carried
}

TEST(OrderLineQuantitiesTest, TheCheckboxTakesTheWholeLineOrNothing) {
    OrderLineQuantities q(mixedOrder());
    q.toggle(0);
    EXPECT_DOUBLE_EQ(q.valueAt(0), 3);
    EXPECT_TRUE(q.isWhole(0));
    q.set(0, 1);
    EXPECT_FALSE(q.isWhole(0));
    q.toggle(0);
    EXPECT_DOUBLE_EQ(q.valueAt(0), 0);
}

TEST(OrderLineQuantitiesTest, SubmitRefusesNothingAndEverythingAndTheFooterSharesTheGrandTotal) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, double>> choices;
        Check check;
        double total;
        double amount;
    };
    const Case cases[] = {
        {"nothing chosen", {}, Check::nothingChosen, 0, 0},
        {"one of three coffees is a third of 90,000", {{0, 1}}, Check::ready, 1, 30000},
        {"every listed line is refused", {{0, 3}, {1, 2}}, Check::everythingChosen, 5, 190000},
        {"the combo's carried part counts nowhere in the footer", {{1, 1}}, Check::ready, 1, 50000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderLineQuantities q(mixedOrder());
        for (const auto& [position, value] : c.choices) q.set(position, value);
        EXPECT_EQ(SplitOrderPage::check(q), c.check);
        EXPECT_DOUBLE_EQ(q.chosenTotal(), c.total);
        EXPECT_DOUBLE_EQ(q.chosenAmount(), c.amount);
    }
}

TEST(OrderLineQuantitiesTest, ALineWithoutQuantityNeitherTakesAChoiceNorBreaksTheFooter) {
    Order order(QStringLiteral("O2"), 77);
    std::vector<OrderItem> lines{side_page_fixture::line(QStringLiteral("zero"), 0, 50000),
                                 side_page_fixture::line(QStringLiteral("one"), 2, 40000)};
    order.orderItems.set(lines);
    OrderLineQuantities q(order);
    q.set(0, 1);
    q.set(1, 1);
    EXPECT_DOUBLE_EQ(q.valueAt(0), 0);
    EXPECT_TRUE(std::isfinite(q.chosenAmount()));
    EXPECT_DOUBLE_EQ(q.chosenAmount(), 20000);
}
