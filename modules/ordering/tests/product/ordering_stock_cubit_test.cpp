#include <gtest/gtest.h>

#include <memory>

#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_option_item.h"
#include "data/entities/order/order_item.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/product/product_counter.h"

namespace {

// Stock records and catalogue products the tests set; the hub tells the watches on demand.
struct StockShop {
    std::map<std::int64_t, std::vector<ProductStock>> records;
    std::vector<Product> products;
    std::shared_ptr<StockWatchHub> hub = StockWatchHub::create([this](const auto& ids) {
        ProductStockFeed::Records out;
        for (std::int64_t id : ids) {
            if (auto it = records.find(id); it != records.end()) out[id] = it->second;
        }
        return out;
    });

    void stock(std::int64_t id, double quantity, bool oversell = false, double reserved = 0) {
        records[id] = {ProductStock(QStringLiteral("W1"), id, quantity, reserved, oversell)};
    }
    void product(std::int64_t id, QString materials = {}, std::int64_t oversell = 0) {
        Product p;
        p.productId = id;
        p.allowOverselling = oversell;
        if (!materials.isEmpty()) p.productMaterial = materials;
        products.push_back(p);
    }
    std::unique_ptr<OrderingStockCubit> cubit(std::shared_ptr<ProductCounter> counter) {
        return std::make_unique<OrderingStockCubit>(
            hub, std::move(counter), [this](const std::vector<std::int64_t>& ids) {
                std::vector<Product> out;
                for (const Product& p : products) {
                    if (std::find(ids.begin(), ids.end(), *p.productId) != ids.end()) {
                        out.push_back(p);
                    }
                }
                return out;
            });
    }
};

QString stockMaterials(std::vector<std::pair<std::int64_t, double>> materials) {
    QStringList parts;
    for (const auto& [id, quantity] : materials) {
        parts << QStringLiteral("{\"product_id\": %1, \"quantity\": %2}").arg(id).arg(quantity);
    }
    return "[" + parts.join(",") + "]";
}

TEST(OrderingStockCubitTest, MaxSelectableQuantitiesFollowStockRecipesAndTheOrder) {
    struct Case {
        const char* name;
        std::function<void(StockShop&)> setup;
        std::map<std::int64_t, double> selected;
        std::int64_t asked;
        std::optional<double> expected;
    } cases[] = {
        {"a drink with 0.2 milk per unit, 3 in the order",
         [](StockShop& s) {
             s.product(1, stockMaterials({{100, 0.2}}));
             s.stock(100, 10);
         },
         {{1, 3}}, 1, 47},
        {"a material counted at 0 limits nothing; the other one does",
         [](StockShop& s) {
             s.product(1, stockMaterials({{100, 0}, {101, 2}}));
             s.stock(100, 0);
             s.stock(101, 9);
         },
         {}, 1, 4.5},
        {"only materials counted at 0: no limit",
         [](StockShop& s) {
             s.product(1, stockMaterials({{100, 0}}));
             s.stock(100, 5);
         },
         {}, 1, std::nullopt},
        {"plain product less what is selected and reserved",
         [](StockShop& s) {
             s.product(2);
             s.records[2] = {ProductStock("W1", 2, 6, 1, false), ProductStock("W2", 2, 4, 0, true)};
         },
         {{2, 3}}, 2, 6},
        {"overselling stock has no limit",
         [](StockShop& s) {
             s.product(2);
             s.stock(2, 1, /*oversell=*/true);
         },
         {{2, 5}}, 2, std::nullopt},
        {"no stock known: no limit", [](StockShop& s) { s.product(2); }, {}, 2, std::nullopt},
        {"the order already holds too much",
         [](StockShop& s) {
             s.product(2);
             s.stock(2, 2);
         },
         {{2, 3}}, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StockShop shop;
        c.setup(shop);
        auto counter = std::make_shared<ProductCounter>();
        auto cubit = shop.cubit(counter);
        counter->setMap(c.selected);
        const std::optional<double> got = cubit->getMaxSelectableQuantity(c.asked);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.expected, 1e-9);
        }
    }
}

TEST(OrderingStockCubitTest, StockShownOnARecipeIgnoresMaterialsCountedAtZero) {
    StockShop shop;
    shop.product(1, stockMaterials({{100, 0}, {101, 0.5}}));
    shop.stock(100, 3);
    shop.stock(101, 4);
    auto cubit = shop.cubit(std::make_shared<ProductCounter>());
    cubit->observeProducts({1, 100, 101});
    EXPECT_EQ(cubit->getStockQuantity(1), 8);
}

TEST(OrderingStockCubitTest, ValidationTrustsTheCatalogueOversellingFlag) {
    StockShop shop;
    shop.product(1);
    shop.product(2, {}, /*oversell=*/1);
    shop.stock(1, 1);
    shop.stock(2, 1);
    auto counter = std::make_shared<ProductCounter>();
    auto cubit = shop.cubit(counter);
    counter->setMap({{1, 2}, {2, 2}});
    const auto over = cubit->validateProducts({1, 2});
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].productId, 1);
}

// A page opened over an ordering screen watches on its own: closing it leaves the covered
// screen's watch running, so a shortage there is still caught.
TEST(OrderingStockCubitTest, ACoveredScreenKeepsWatchingAfterThePageOverItCloses) {
    StockShop shop;
    shop.stock(1, 5);
    auto screenCounter = std::make_shared<ProductCounter>();
    auto screen = shop.cubit(screenCounter);
    std::map<std::int64_t, MergedStock> reported;
    screen->onStockShortage = [&](const auto& shortage) { reported = shortage; };
    screen->observeProducts({1});
    screenCounter->setMap({{1, 4}});

    auto page = shop.cubit(std::make_shared<ProductCounter>());
    page->observeProducts({1, 2});
    EXPECT_EQ(shop.hub->watchCount(), 2);
    page->close();
    page.reset();

    shop.stock(1, 3);
    shop.hub->notifyChanged();
    ASSERT_EQ(reported.count(1), 1u);
    EXPECT_EQ(screen->getStockQuantity(1), 3);

    screen->observeProducts({});
    EXPECT_EQ(shop.hub->watchCount(), 0);
    EXPECT_TRUE(screen->state().mapStock.empty());
}

TEST(OrderingStockCubitTest, WhilePausedOnlyTheNewestStockIsAppliedOnResume) {
    StockShop shop;
    shop.stock(1, 5);
    auto cubit = shop.cubit(std::make_shared<ProductCounter>());
    cubit->observeProducts({1});
    cubit->pauseRefreshStocks();
    shop.stock(1, 4);
    shop.hub->notifyChanged();
    shop.stock(1, 2);
    shop.hub->notifyChanged();
    EXPECT_EQ(cubit->getStockQuantity(1), 5);
    cubit->resumeRefreshStocks();
    EXPECT_EQ(cubit->getStockQuantity(1), 2);
}

TEST(ProductCounterTest, CountsLinesOptionsAndUnitsAndTellsListeners) {
    ProductCounter counter;
    int told = 0;
    counter.addListener([&](const ProductCounter::Map&) { ++told; });
    OrderItem line;
    line.productId = 1;
    line.number = 2;
    line.primaryUnitConvert = 6;  // a box of six
    ProductOptionItem topping;
    topping.productId = 9;
    topping.quantity = 0.5;
    line.options.set({topping});
    OrderItem more = line;
    more.number = 3;

    counter.addOrderItem(line);
    EXPECT_EQ(counter.map(), (ProductCounter::Map{{1, 12}, {9, 1}}));
    told = 0;
    counter.updateOrderItem(more, line);
    EXPECT_EQ(told, 3);
    EXPECT_EQ(counter.map(), (ProductCounter::Map{{1, 18}, {9, 1.5}}));
    counter.deleteOrderItem(more);
    EXPECT_EQ(counter.map(), (ProductCounter::Map{{1, 0}, {9, 0}}));
}

TEST(ProductCounterTest, AListenerRemovedWhileOthersAreToldIsNotCalled) {
    ProductCounter counter;
    int second = 0;
    int secondId = 0;
    counter.addListener([&](const ProductCounter::Map&) { counter.removeListener(secondId); });
    secondId = counter.addListener([&](const ProductCounter::Map&) { ++second; });
    counter.clear();
    EXPECT_EQ(second, 0);
}

}  // namespace
