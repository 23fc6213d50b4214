#include <gtest/gtest.h>

#include <limits>

#include "ordering/product/external_product.h"
#include "ordering_order_fixture.h"

namespace {

ExternalProduct quickItem(double quantity = 2, double tax = 8) {
    ExternalProduct item;
    item.name = QStringLiteral("Bánh flan");
    item.quantity = quantity;
    item.price = 15000;
    item.taxPercent = tax;
    item.note = QStringLiteral("ít ngọt");
    item.printPlaces = {1, 3};
    item.categoryName = QStringLiteral("Thêm nhanh");
    Unit unit;
    unit.unitId = 4;
    unit.unitname = QStringLiteral("Cái");
    unit.unitType = 1;
    item.unit = unit;
    return item;
}

TEST_F(OrderingOrderTest, AQuickItemBecomesANewUnsavedLineOfItsOwn) {
    start();
    bloc->add(OnAddOrderItemQuick{quickItem()});
    bloc->add(OnAddOrderItemQuick{quickItem()});
    orderingDrain();
    const std::vector<OrderItem> added = lines();
    ASSERT_EQ(added.size(), 2u);
    const OrderItem& line = added[0];
    EXPECT_NE(line.orderProductLocalId, added[1].orderProductLocalId);
    EXPECT_EQ(line.orderId, order().localId);
    EXPECT_EQ(line.productName, QStringLiteral("Bánh flan"));
    EXPECT_EQ(line.number, 2);
    EXPECT_EQ(line.price, 15000);
    EXPECT_EQ(line.productPrice, 15000);
    EXPECT_EQ(line.productTaxPercent, 8);
    EXPECT_EQ(line.noteProduct, QStringLiteral("ít ngọt"));
    EXPECT_EQ(line.printPlaces, QStringLiteral("1,3"));
    EXPECT_EQ(line.orderProductCategoryId, -68);
    EXPECT_EQ(line.orderProductCategoryName, QStringLiteral("Thêm nhanh"));
    EXPECT_EQ(line.unitId, 4);
    EXPECT_EQ(line.unitName, QStringLiteral("Cái"));
    EXPECT_EQ(line.status, -1);
    EXPECT_EQ(line.type, 1);
    EXPECT_EQ(line.productType, 1);
    EXPECT_EQ(line.primaryUnitConvert, 1);
    EXPECT_EQ(line.regdateLocal, QStringLiteral("2024-05-01 12:00:00"));
    EXPECT_EQ(line.fromTime, line.toTime);
}

TEST_F(OrderingOrderTest, AQuickItemTheTotalsCannotCarryIsRefused) {
    start();
    for (const ExternalProduct& bad :
         {quickItem(0), quickItem(-1), quickItem(2, -5), quickItem(2, 120),
          quickItem(std::numeric_limits<double>::quiet_NaN())}) {
        bloc->add(OnAddOrderItemQuick{bad});
    }
    orderingDrain();
    EXPECT_TRUE(lines().empty());
}

}  // namespace
