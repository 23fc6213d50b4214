#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "data/entities/catalogue/product.h"
#include "data/entities/order/order.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "services/stock/warehouse_assigner.h"
#include "sync_wait.h"

namespace {

OrderItem whLine(const QString& id, std::int64_t productId, double number) {
    OrderItem line;
    line.orderProductLocalId = id;
    line.productId = productId;
    line.productName = QStringLiteral("P%1").arg(productId);
    line.number = number;
    return line;
}

ProductOptionItem whOption(std::int64_t productId, double quantity) {
    ProductOptionItem option;
    option.productId = productId;
    option.quantity = quantity;
    option.name = QStringLiteral("O%1").arg(productId);
    return option;
}

StockMap whStock(std::int64_t productId, std::vector<std::pair<QString, double>> warehouses,
                 StockMap map = {}) {
    for (const auto& [code, quantity] : warehouses) {
        map[productId].push_back(ProductStock(code, productId, quantity, 0, false));
    }
    return map;
}

// "code:number" of each line, in list order.
QStringList whPlaced(const std::vector<OrderItem>& lines) {
    QStringList out;
    for (const OrderItem& line : lines) {
        out << line.partnerWarehouseCode.value_or(QStringLiteral("-")) + QLatin1Char(':') + QString::number(line.number);
    }
    return out;
}

TEST(WarehouseAssignerAlgoTest, OneWarehouseCoversEverythingInOneIteration) {
    const std::vector<OrderItem> lines{whLine("a", 1, 2), whLine("b", 2, 1)};
    StockMap stock = whStock(1, {{"A", 5}}, whStock(2, {{"A", 5}}));
    QString trace;
    const auto result = WarehouseAssignerAlgo::assignWarehouses(lines, stock, false, &trace);
    ASSERT_TRUE(result.success);
    EXPECT_EQ(whPlaced(*result.assignedLines), (QStringList{"A:2", "A:1"}));
    EXPECT_NE(result.assignedLines->at(0).orderProductLocalId, QStringLiteral("a"));
    EXPECT_EQ(result.assignedLines->at(0).originalLocalId, QStringLiteral("a"));
    EXPECT_EQ(trace.count(QStringLiteral("LOOP ")), 2);  // the second only finds nothing left
    EXPECT_EQ(lines[0].partnerWarehouseCode, std::nullopt);  // the given lines stay as they were
}

TEST(WarehouseAssignerAlgoTest, ALineSplitsOverTwoWarehousesTheFirstWinningTheTie) {
    const auto result = WarehouseAssignerAlgo::assignWarehouses({whLine("a", 1, 5)}, whStock(1, {{"A", 3}, {"B", 4}}));
    ASSERT_TRUE(result.success);
    EXPECT_EQ(whPlaced(*result.assignedLines), (QStringList{"B:2", "A:3"}));
    for (const OrderItem& line : *result.assignedLines) EXPECT_EQ(line.originalLocalId, QStringLiteral("a"));
}

TEST(WarehouseAssignerAlgoTest, TheFailuresComeInTheirOrder) {
    const auto tooMany = WarehouseAssignerAlgo::assignWarehouses(
        {whLine("a", 1, 4)}, whStock(1, {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}}));
    EXPECT_FALSE(tooMany.success);
    EXPECT_TRUE(tooMany.tooManyWarehouses);

    const auto shortEverywhere = WarehouseAssignerAlgo::assignWarehouses({whLine("a", 1, 5)}, whStock(1, {{"A", 1}, {"B", 2}}));
    ASSERT_TRUE(shortEverywhere.outOfStockProducts.has_value());
    EXPECT_EQ(shortEverywhere.outOfStockProducts->front(), (OutOfStockProduct{1, 5, 3}));

    StockMap overselling = whStock(1, {{"A", 0}});
    overselling[1].push_back(ProductStock(QStringLiteral("B"), 1, 0, 0, true));
    const auto sold = WarehouseAssignerAlgo::assignWarehouses({whLine("a", 1, 50)}, overselling);
    ASSERT_TRUE(sold.success);
    EXPECT_EQ(whPlaced(*sold.assignedLines), QStringList{"B:50"});
}

TEST(WarehouseAssignerAlgoTest, PlainLinesSplitIntoFractionsLinesWithOptionsIntoWholeUnits) {
    const auto plain = WarehouseAssignerAlgo::assignWarehouses({whLine("a", 1, 4)}, whStock(1, {{"A", 2.5}, {"B", 9}}));
    ASSERT_TRUE(plain.success);
    EXPECT_EQ(whPlaced(*plain.assignedLines), (QStringList{"B:1.5", "A:2.5"}));

    OrderItem withOption = whLine("a", 1, 4);
    withOption.options.add(whOption(2, 1));
    StockMap stock = whStock(1, {{"A", 9}, {"B", 9}}, whStock(2, {{"A", 2.5}, {"B", 2}}));
    const auto whole = WarehouseAssignerAlgo::assignWarehouses({withOption}, stock);
    ASSERT_TRUE(whole.success);
    EXPECT_EQ(whPlaced(*whole.assignedLines), (QStringList{"B:2", "A:2"}));
}

TEST(WarehouseAssignerAlgoTest, AComboTakesItsChildrenAlongInProportion) {
    OrderItem combo = whLine("c", 100, 2);
    combo.productType = 5;
    combo.options.add(whOption(1, 1));
    OrderItem child = whLine("k", 1, 2);
    child.orderProductParentId = QStringLiteral("c");
    StockMap stock = whStock(1, {{"A", 1}, {"B", 5}});
    const auto result = WarehouseAssignerAlgo::assignWarehouses({combo, child}, stock);
    ASSERT_TRUE(result.success);
    double childAtA = 0;
    double comboAtA = 0;
    for (const OrderItem& line : *result.assignedLines) {
        if (line.partnerWarehouseCode != QStringLiteral("A")) continue;
        (line.productType == 5 ? comboAtA : childAtA) += line.number;
    }
    EXPECT_EQ(comboAtA, 1);
    EXPECT_EQ(childAtA, 1);  // 2 x 1 / 2
}

TEST(WarehouseAssignerHelperTest, AShortProductIsNamedWithWhatIsMissing) {
    S::load(AppLocale{"vi", std::nullopt});
    Product product;
    product.productId = 1;
    product.productName = QStringLiteral("Trà sữa");
    QString title;
    std::vector<WarehouseAssignerHelper::DialogLine> shown;
    QStringList toasts;
    WarehouseAssignerHelper::Environment env;
    env.loadStock = [](const std::vector<std::int64_t>&) { return whStock(1, {{"A", 1}, {"B", 2}}); };
    env.loadProducts = [&product](const std::vector<std::int64_t>&) { return std::vector<Product>{product}; };
    env.showDialog = [&](QString t, std::vector<WarehouseAssignerHelper::DialogLine> lines) -> QCoro::Task<void> {
        title = t;
        shown = lines;
        co_return;
    };
    env.showToastError = [&toasts](const QString& text) { toasts << text; };
    WarehouseAssignerHelper helper(env);
    Order order(QStringLiteral("O1"), 1);
    order.orderItems.add(whLine("a", 1, 5));
    EXPECT_FALSE(syncWait(helper.assignWarehousesForOrder(order)));
    EXPECT_EQ(title, QStringLiteral("Sản phẩm đã hết hàng"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("- Trà sữa"));
    EXPECT_EQ(shown[0].missing, QStringLiteral("(thiếu 2)"));
    EXPECT_EQ(order.orderItems.size(), 1u);  // unchanged

    // Partial fills score as well as a whole one, so four warehouses of one unit each plus a
    // big one still run out of the three allowed: the toast, no dialog.
    env.loadStock = [](const std::vector<std::int64_t>&) {
        return whStock(1, {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 9}});
    };
    title.clear();
    WarehouseAssignerHelper tooMany(env);
    Order four(QStringLiteral("O2"), 1);
    four.orderItems.add(whLine("a", 1, 4));
    EXPECT_FALSE(syncWait(tooMany.assignWarehousesForOrder(four)));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Không đủ tồn kho sản phẩm!")});
    EXPECT_TRUE(title.isEmpty());
}

}  // namespace
