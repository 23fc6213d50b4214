#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "../background_store_fixture.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_item.h"
#include "data/entities/order/order_status.h"
#include "services/stock/product_stock_service.h"
#include "sync_wait.h"

namespace {

OrderItem stockLine(const QString& id, std::int64_t productId, double number) {
    OrderItem line;
    line.orderProductLocalId = id;
    line.productId = productId;
    line.number = number;
    line.inventoryCreatedFlg = 0;
    return line;
}

ProductOptionItem stockOption(std::int64_t productId, double quantity, double quantitative = 1) {
    ProductOptionItem option;
    option.productId = productId;
    option.quantity = quantity;
    option.quantitative = quantitative;
    return option;
}

double stockHeld(const HoldingsMap& map, std::int64_t productId, std::optional<QString> code) {
    const auto it = map.find(productId);
    if (it == map.end()) return 0;
    for (const ProductHolding& holding : it->second) {
        if (holding.partnerWarehouseCode == code) return holding.quantity;
    }
    return 0;
}

TEST(ProductStockUtilsTest, WhatOpenOrderLinesHold) {
    Order order(QStringLiteral("O1"), 1);
    OrderItem partlyTaken = stockLine("a", 10, 5);
    partlyTaken.inventoryCreatedFlg = 2;
    partlyTaken.primaryUnitConvert = 12;
    partlyTaken.partnerWarehouseCode = QStringLiteral("W1");
    OrderItem neverCounted = stockLine("b", 11, 4);
    neverCounted.inventoryCreatedFlg = -1;
    OrderItem combo = stockLine("c", 12, 2);
    combo.productType = 5;
    combo.options.add(stockOption(13, 3, 2));
    OrderItem cancelled = stockLine("d", 10, 9);
    cancelled.status = 5;
    OrderItem unknownFlag = stockLine("e", 14, 2);
    unknownFlag.inventoryCreatedFlg.reset();
    for (const OrderItem& line : {partlyTaken, neverCounted, combo, cancelled, unknownFlag}) order.orderItems.add(line);

    const HoldingsMap held = ProductStockUtils::holdingsOfOrders({order});
    EXPECT_EQ(stockHeld(held, 10, QStringLiteral("W1")), 36);  // (5 - 2) x 12
    EXPECT_EQ(stockHeld(held, 10, std::nullopt), 0);
    EXPECT_EQ(held.count(11), 0u);
    EXPECT_EQ(held.count(12), 0u);                      // a combo holds only its parts
    EXPECT_EQ(stockHeld(held, 13, std::nullopt), 12);  // 2 x 3 x 2
    EXPECT_EQ(stockHeld(held, 14, std::nullopt), 2);   // counted in full here...
    EXPECT_TRUE(ProductStockUtils::countProductOfOrderItem(unknownFlag, -1).empty());  // ...not here
    EXPECT_EQ(ProductStockUtils::countProductOfOrderItem(partlyTaken, -1).at(10), -36);

    StockMap stock;
    stock[10] = {ProductStock(QStringLiteral("W1"), 10, 100, 0, false), ProductStock(std::nullopt, 10, 50, 9, false)};
    ProductStockUtils::combineStockWithHolding(stock, held);
    EXPECT_EQ(stock[10][0].availableQuantity(), 64);
    EXPECT_EQ(stock[10][1].availableQuantity(), 50);  // no line without a warehouse holds it
}

class ProductStockServiceTest : public BackgroundStoreTest {
protected:
    void SetUp() override {
        BackgroundStoreTest::SetUp();
        Product plain;
        plain.productId = 1;
        Product recipe;
        recipe.productId = 2;
        recipe.productMaterial = QStringLiteral(R"([{"product_id": 3, "quantity": 2}])");
        Product material;
        material.productId = 3;
        catalogue_ = {plain, recipe, material};
        ProductStockService::Environment env;
        env.database = database_;
        env.loadProducts = [this](const std::vector<std::int64_t>& ids) {
            std::vector<Product> out;
            for (const Product& product : catalogue_) {
                if (std::find(ids.begin(), ids.end(), *product.productId) != ids.end()) out.push_back(product);
            }
            return out;
        };
        env.loadAllOrderStatuses = [this] { return statuses_; };
        service_ = std::make_unique<ProductStockService>(std::move(env));
        auto& box = database_->box<ProductStock>();
        box.put(ProductStock(std::nullopt, 1, 10, 0, false));
        box.put(ProductStock(std::nullopt, 2, 10, 0, false));
        box.put(ProductStock(std::nullopt, 3, 10, 0, false));
    }

    double stored(std::int64_t productId) {
        for (const ProductStock& record : database_->box<ProductStock>().getAll()) {
            if (record.productId == productId) return record.quantity;
        }
        return -1;
    }

    std::vector<Product> catalogue_;
    std::vector<OrderStatus> statuses_;
    std::unique_ptr<ProductStockService> service_;
};

TEST_F(ProductStockServiceTest, APaidRecipeTakesItsMaterialsUnlessNewOrdersAlreadyDeduct) {
    EXPECT_TRUE(syncWait(service_->batchUpdate({{2, -2}, {1, -1}, {99, -5}})));
    EXPECT_EQ(stored(2), 10);  // the recipe itself is not stock
    EXPECT_EQ(stored(3), 6);   // -2 x 2
    EXPECT_EQ(stored(1), 9);

    OrderStatus subtracting;
    subtracting.defaultSubtractInventoryFlg = 1;
    subtracting.newOrderDefaultFlg = 1;
    statuses_ = {subtracting};
    ProductStockService::Environment env;
    env.database = database_;
    env.loadProducts = [this](const std::vector<std::int64_t>&) { return catalogue_; };
    env.loadAllOrderStatuses = [this] { return statuses_; };
    ProductStockService deducting(std::move(env));
    EXPECT_TRUE(syncWait(deducting.batchUpdate({{1, -1}})));
    EXPECT_EQ(stored(1), 9);
}

TEST_F(ProductStockServiceTest, TenOrdersSavedInABurstGiveOneStockCallback200MsAfterTheLastWrite) {
    auto stock = std::make_shared<StockMap>(service_->loadData({1, 2}));
    ASSERT_EQ(stock->size(), 3u);  // the recipe brings its material
    std::vector<double> calls;
    syncWait(service_->startListen(stock, [&calls](const StockMap& map) {
        calls.push_back(map.at(1).front().availableQuantity());
    }, {1, 2}));
    for (int i = 0; i < 10; ++i) {
        Order order(QStringLiteral("O%1").arg(i), 1);
        order.orderItems.add(stockLine(QStringLiteral("L%1").arg(i), 1, 1));
        database_->box<Order>().put(order);
        advance(std::chrono::milliseconds(30));
    }
    advance(std::chrono::milliseconds(169));
    EXPECT_TRUE(calls.empty());
    advance(std::chrono::milliseconds(1));
    EXPECT_EQ(calls, std::vector<double>{0});  // ten held of ten

    // Stopped with a reading pending: nobody hears it.
    syncWait(service_->singleReset(1, 40));
    advance(std::chrono::milliseconds(100));
    service_->stopListen();
    advance(std::chrono::seconds(1));
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(stored(1), 40);
}

}  // namespace
