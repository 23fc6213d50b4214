#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "data/entities/promotion/promotion.h"
#include "ordering/product/ordering_product_categories.h"
#include "ordering/product/ordering_product_item_card.h"
#include "ordering/product/ordering_product_item_tile.h"
#include "ordering/product/ordering_product_menu_breadcrumb.h"
#include "ordering/product/ordering_products.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

class ProductViewsTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
};

TEST_F(ProductViewsTest, ColumnsFollowTheWidthOnTabletsAndTheShopSetting) {
    struct Case {
        double width;
        bool tablet;
        std::optional<std::int64_t> perRow;
        int columns;
    };
    const Case cases[] = {{350, true, {}, 2},   {351, true, {}, 3},  {490, true, {}, 3},
                          {630, true, {}, 4},   {770, true, {}, 5},  {771, true, {}, 6},
                          {300, true, 8, 8},    {900, true, 1, 6},   {900, false, 8, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ProductGridRules::crossAxisCount(c.width, c.tablet, c.perRow), c.columns);
    }
    // A card is its square image plus 103 points of texts.
    const double cell = (540 - 20) / 3.0;
    EXPECT_DOUBLE_EQ(ProductGridRules::cellRatio(540, 3), cell / (cell + 103));
}

TEST_F(ProductViewsTest, TheEndOfAListIsReachedWithinAPixel) {
    EXPECT_TRUE(ProductGridRules::isBottom(400, 400));
    EXPECT_TRUE(ProductGridRules::isBottom(399.5, 400));
    EXPECT_FALSE(ProductGridRules::isBottom(390, 400));
}

TEST_F(ProductViewsTest, CardsFollowStockOversellingAndBlocking) {
    struct Case {
        const char* name;
        std::optional<double> stock;
        std::optional<double> selected;
        bool oversell;
        std::optional<QString> blocking;
        QString pill;
        QString stockLine;
        bool tapAdds;
        bool toast;
    };
    const QString out = QStringLiteral("Hết hàng");
    const QString blocked = QStringLiteral("Khuyến mãi không áp dụng đồng thời");
    const Case cases[] = {
        {"stock 0 without overselling", 0.0, std::nullopt, false, std::nullopt, out, {}, false, false},
        {"stock -3 with overselling", -3.0, std::nullopt, true, std::nullopt, {}, "Còn: -3", true, false},
        {"stock 5 of which 5 selected", 5.0, 5.0, false, std::nullopt, {}, "Còn: 0", false, true},
        {"out of stock and blocked shows only the stock pill", 0.0, std::nullopt, false, blocked, out, {}, false, false},
        {"blocked by a promotion", 4.0, 1.0, false, blocked, blocked, "Còn: 3", false, false},
        {"stock not tracked", std::nullopt, std::nullopt, false, std::nullopt, {}, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductEntryLook look;
        look.name = "Trà";
        look.stock = c.stock;
        look.selectedQuantity = c.selected;
        look.allowOverselling = c.oversell;
        look.blockingText = c.blocking;
        look.showStock = true;
        int taps = 0;
        int longPresses = 0;
        std::vector<QString> toasts;
        OrderingProductItemCard card(look, {.onTap = [&] { ++taps; },
                                            .onLongPress = [&] { ++longPresses; },
                                            .onDecrease = {},
                                            .showError = [&](const QString& m) { toasts.push_back(m); }});
        EXPECT_EQ(card.pillText(), c.pill);
        EXPECT_EQ(card.stockLineText(), c.stockLine);
        card.tap();
        card.longPress();
        EXPECT_EQ(taps, c.tapAdds ? 1 : 0);
        EXPECT_EQ(longPresses, c.tapAdds ? 1 : 0);
        EXPECT_EQ(toasts.size(), c.toast ? 2u : 0u);
    }
}

TEST_F(ProductViewsTest, TheBadgeShowsDecimalsOnlyWhenThereAreAny) {
    ProductEntryLook look;
    look.quantity = 1.5;
    EXPECT_EQ(look.badgeText(), QStringLiteral("1.5x"));
    look.quantity = 2;
    EXPECT_EQ(look.badgeText(), QStringLiteral("2x"));
}

TEST_F(ProductViewsTest, ListTilesHonourTheEditRightAndCoverWhatCannotBeTaken) {
    Product product;
    product.productId = 1;
    product.productName = "Trà";
    product.price = 20000;
    OrderingProductState state;
    const ProductOrMenu entry = ProductOrMenu::ofProduct(product);
    bool mayEdit = false;
    OrderingProductHooks hooks;
    hooks.canAddEditOrder = [&] { return mayEdit; };
    int taps = 0;
    const ProductEntryLook refused = orderingEntryLook(entry, state, hooks, true);
    OrderingProductItemTile blockedTile(refused, {.onTap = [&] { ++taps; }});
    EXPECT_TRUE(blockedTile.covered());
    EXPECT_EQ(blockedTile.coverText(), QString());
    blockedTile.tap();
    EXPECT_FALSE(orderingEntryLook(entry, state, hooks, false).enabled);

    mayEdit = true;
    hooks.stockQuantity = [](std::int64_t) { return std::optional<double>(0); };
    OrderingProductItemTile outTile(orderingEntryLook(entry, state, hooks, true), {.onTap = [&] { ++taps; }});
    EXPECT_EQ(outTile.coverText(), QStringLiteral("HẾT HÀNG"));
    outTile.tap();
    EXPECT_EQ(taps, 0);

    hooks.stockQuantity = [](std::int64_t) { return std::optional<double>(); };
    OrderingProductItemTile freeTile(orderingEntryLook(entry, state, hooks, true), {.onTap = [&] { ++taps; }});
    EXPECT_FALSE(freeTile.covered());
    freeTile.tap();
    EXPECT_EQ(taps, 1);
}

TEST_F(ProductViewsTest, AConflictingPromotionBlocksSamePriceProducts) {
    Product product;
    auto same = std::make_shared<Promotion>();
    same->promotionType = 10;
    product.promotion = same;
    Promotion alone;
    alone.promotionType = 1;
    alone.allowApplyConcurrentFlg = 0;
    Promotion together = alone;
    together.allowApplyConcurrentFlg = 1;
    EXPECT_TRUE(ProductGridRules::promotionConflict(product, {together, alone}));
    EXPECT_FALSE(ProductGridRules::promotionConflict(product, {together}));
    product.promotion.reset();
    EXPECT_FALSE(ProductGridRules::promotionConflict(product, {alone}));
}

TEST_F(ProductViewsTest, TabsReportTheirPlaceAmongAllTabs) {
    QList<SelectModel> tabs;
    for (const char* id : {"a", "b", "c"}) tabs.append(SelectModel{id, QString("Tab ") + id});
    const QSet<QString> visible{"b", "c"};
    std::vector<int> changes;
    OrderingProductCategories column(tabs, visible, 1, [&](int i) { changes.push_back(i); });
    ASSERT_EQ(column.buttons().size(), 2u);
    column.buttons()[0]->click();
    OrderingProductCategoryDropdown dropdown(tabs, visible, 2, [&](int i) { changes.push_back(i); });
    EXPECT_EQ(dropdown.box()->currentText(), QStringLiteral("Tab c"));
    dropdown.choose(0);
    EXPECT_EQ(changes, (std::vector<int>{1, 1}));
    OrderingProductCategoryDropdown outOfRange(tabs, std::nullopt, 7, {});
    EXPECT_EQ(outOfRange.box()->currentIndex(), -1);
}

TEST_F(ProductViewsTest, TheBreadcrumbGoesHomeOrBackButNotToTheCurrentMenu) {
    Menu drinks;
    drinks.name = QStringLiteral("Đồ uống");
    Menu unnamed;
    std::vector<int> backs;
    OrderingProductMenuBreadcrumb crumb({drinks, unnamed}, [&](int i) { backs.push_back(i); });
    ASSERT_EQ(crumb.entries().size(), 2u);
    EXPECT_EQ(crumb.entries()[1]->text(), QStringLiteral("Không xác định"));
    EXPECT_FALSE(crumb.entries()[1]->isEnabled());
    crumb.home()->click();
    crumb.entries()[0]->click();
    EXPECT_EQ(backs, (std::vector<int>{-1, 0}));
}

TEST_F(ProductViewsTest, GridAndListDrawTheStateAndPageAtTheEnd) {
    OrderingProductState state;
    for (int i = 1; i <= 14; ++i) {
        Product p;
        p.productId = i;
        p.productName = QStringLiteral("Món %1").arg(i);
        p.price = 10000 * i;
        state.items.push_back(ProductOrMenu::ofProduct(p));
    }
    Menu sub;
    sub.name = QStringLiteral("Combo sáng");
    state.items.push_back(ProductOrMenu::ofMenu(sub));
    state.mapQuantity = {{1, 2}, {3, 1.5}};
    int loads = 0;
    std::vector<std::pair<std::int64_t, bool>> taps;
    OrderingProductHooks hooks;
    hooks.stockQuantity = [](std::int64_t id) {
        return id == 2 ? std::optional<double>(0) : std::optional<double>(10);
    };
    hooks.tapProduct = [&](const Product& p, bool longPress) { taps.emplace_back(*p.productId, longPress); };
    hooks.loadMore = [&] { ++loads; };
    bool pending = false;
    hooks.orderIsPending = [&] { return pending; };

    OrderingProducts grid(hooks, true);
    grid.resize(640, 400);
    grid.show();
    grid.showState(state);
    widget_test::spin();
    EXPECT_EQ(grid.columns(), 5);
    ASSERT_EQ(grid.cards().size(), 15u);
    widget_test::screenshot(&grid, "product-grid");
    grid.cards()[0]->tap();
    pending = true;
    grid.cards()[3]->tap();
    pending = false;
    EXPECT_EQ(taps, (std::vector<std::pair<std::int64_t, bool>>{{1, false}}));
    grid.scrollArea()->verticalScrollBar()->setValue(grid.scrollArea()->verticalScrollBar()->maximum());
    EXPECT_EQ(loads, 1);
    state.isFull = true;
    grid.showState(state);
    widget_test::spin();
    grid.scrollArea()->verticalScrollBar()->setValue(0);
    grid.scrollArea()->verticalScrollBar()->setValue(grid.scrollArea()->verticalScrollBar()->maximum());
    EXPECT_EQ(loads, 1);

    OrderingProductsList list(hooks);
    list.resize(420, 600);
    list.show();
    state.isFull = false;
    list.showState(state);
    widget_test::spin();
    ASSERT_EQ(list.tiles().size(), 15u);
    EXPECT_TRUE(list.tiles()[1]->covered());
    EXPECT_TRUE(list.tiles()[14]->look().isMenu);
    widget_test::screenshot(&list, "product-list");
}

}  // namespace
