#include <gtest/gtest.h>

#include "data/catalogue/load_products_param.h"
#include "sales_core/promotion/free_gift_selection.h"

namespace {

// A free-gift promotion whose one rule offers the given products, each "amount2" times the
// allowed total.
Promotion freeGiftPromotion(std::vector<std::int64_t> productIds, double amount2) {
    auto detail = std::make_shared<PromotionDetail>();
    Json foods = Json::array();
    for (std::int64_t id : productIds) {
        foods.push_back({{"food_id", id},
                         {"amount2", amount2},
                         {"is_category", false},
                         {"unit_master_ids", Json::array({Json{{"id", 1}}})}});
    }
    detail->foods2 = QString::fromStdString(foods.dump());
    Promotion p;
    p.promotionId = 30;
    p.promotionType = 0;
    p.promotionDetail = {std::shared_ptr<const PromotionDetail>(detail)};
    return p;
}

Product freeGiftProduct(std::int64_t id, bool oversell = false) {
    Product p = Product::create();
    p.productId = id;
    p.productName = QStringLiteral("Quà %1").arg(id);
    p.allowOverselling = oversell ? 1 : 0;
    return p;
}

// The store holds products 1, 2 and 3 (3 sold beyond its stock); 9 is not stored.
std::vector<Product> freeGiftStore(const LoadProductsParam& param) {
    std::vector<Product> out;
    for (std::int64_t id : param.productIds.value_or(std::vector<std::int64_t>{})) {
        if (id <= 3) out.push_back(freeGiftProduct(id, id == 3));
    }
    return out;
}

OrderItem freeGiftLine(std::int64_t productId, double number) {
    OrderItem line;
    line.productId = productId;
    line.number = number;
    line.unitId = 1;
    return line;
}

TEST(FreeGiftSelectionTest, AllGiftsTogetherStayWithinTheAllowedTotal) {
    FreeGiftSelection s = FreeGiftSelection::load(freeGiftPromotion({1, 2}, 2), 3, {},
                                                  freeGiftStore, nullptr);
    ASSERT_EQ(s.products().size(), 2u);
    EXPECT_EQ(s.limitOf(1), 6);  // the entry's own limit
    const Product one = s.products()[0];
    const Product two = s.products()[1];
    EXPECT_EQ(s.tap(one), FreeGiftSelection::Tap::added);
    EXPECT_EQ(s.increase(one), FreeGiftSelection::Tap::added);
    EXPECT_EQ(s.increase(two), FreeGiftSelection::Tap::added);
    // Three gifts chosen: nothing is left anywhere, though each product's own limit is 6.
    EXPECT_EQ(s.remainingOf(1), 0);
    EXPECT_EQ(s.remainingOf(2), 0);
    EXPECT_EQ(s.increase(two), FreeGiftSelection::Tap::nothingLeft);
    EXPECT_EQ(s.chosenTotal(), 3);
    EXPECT_EQ(s.selected().size(), 2u);
}

TEST(FreeGiftSelectionTest, CurrentGiftLinesOfListedProductsAreTakenOver) {
    const FreeGiftSelection s = FreeGiftSelection::load(
        freeGiftPromotion({1, 9}, 1), 4, {freeGiftLine(1, 2), freeGiftLine(9, 1)}, freeGiftStore,
        nullptr);
    ASSERT_EQ(s.products().size(), 1u);  // 9 is not stored
    ASSERT_EQ(s.selected().size(), 1u);
    EXPECT_EQ(s.chosenOf(1), 2);
    EXPECT_EQ(s.remainingOf(1), 2);
}

TEST(FreeGiftSelectionTest, StockDecidesWhatATapMayAdd) {
    const MaxSelectableQuantities stock = [](std::vector<std::int64_t>) {
        return std::map<std::int64_t, std::optional<double>>{{1, 0.0}, {2, 1.0}, {3, -2.0}};
    };
    FreeGiftSelection s = FreeGiftSelection::load(freeGiftPromotion({1, 2, 3}, 1), 5, {},
                                                  freeGiftStore, stock);
    const Product empty = s.products()[0];
    const Product single = s.products()[1];
    const Product oversold = s.products()[2];
    EXPECT_TRUE(s.isOutOfStock(empty));
    EXPECT_EQ(s.tap(empty), FreeGiftSelection::Tap::outOfStock);
    EXPECT_EQ(s.tap(single), FreeGiftSelection::Tap::added);
    EXPECT_EQ(s.tap(single), FreeGiftSelection::Tap::notEnoughStock);
    // The counter's plus tests only the limits.
    EXPECT_EQ(s.increase(single), FreeGiftSelection::Tap::added);
    // Sold beyond stock: never out of stock, and its negative stock is still shown.
    EXPECT_FALSE(s.isOutOfStock(oversold));
    EXPECT_TRUE(s.showsStock(oversold));
    EXPECT_EQ(s.tap(oversold), FreeGiftSelection::Tap::added);
    EXPECT_FALSE(s.showsStock(empty));

    const FreeGiftSelection unlimited =
        FreeGiftSelection::load(freeGiftPromotion({1}, 1), 5, {}, freeGiftStore, nullptr);
    EXPECT_FALSE(unlimited.isOutOfStock(unlimited.products()[0]));
    EXPECT_FALSE(unlimited.showsStock(unlimited.products()[0]));
}

TEST(FreeGiftSelectionTest, ConfiguredGiftsMergeBySetupAndRemovalDropsTheLastUnit) {
    FreeGiftSelection s =
        FreeGiftSelection::load(freeGiftPromotion({1}, 2), 3, {}, freeGiftStore, nullptr);
    const Product p = s.products()[0];
    OrderItemSpec hot = OrderItemSpec::initProduct(p);
    hot.note = QStringLiteral("nóng");
    hot.quantity = 1;
    OrderItemSpec cold = hot;
    cold.note = QStringLiteral("lạnh");
    s.addConfigured(p, hot);
    s.addConfigured(p, hot);
    s.addConfigured(p, cold);
    ASSERT_EQ(s.selected().size(), 2u);
    EXPECT_EQ(s.selected()[0].setup.quantity, 2);
    // Beyond what remains is cut to it.
    cold.quantity = 5;
    s.addConfigured(p, cold);
    EXPECT_EQ(s.chosenTotal(), 3);

    s.decrease(p);  // the last setup held one unit: it goes
    ASSERT_EQ(s.selected().size(), 1u);
    EXPECT_EQ(s.selected()[0].setup.note, QStringLiteral("nóng"));
    s.decrease(p);
    EXPECT_EQ(s.chosenTotal(), 1);
    s.decrease(p);
    s.decrease(p);  // nothing chosen: nothing happens
    EXPECT_TRUE(s.selected().empty());
}

}  // namespace
