#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "common/controls/buttons/c_button.h"
#include "common/controls/numbers/numpad.h"
#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
#include "select_product/config_product_page.h"
#include "select_product/product_modifier_panel.h"
#include "select_product/select_product_routes.h"
#include "select_product_fixture.h"
#include "src/topping_group_view.h"
#include "widget_test_support.h"

namespace {

class ProductModifierPanelTest : public PickTest {
protected:
    // A milk tea whose pearl topping is itself a product with a sugar group, and whose sugar
    // option is (wrongly) the milk tea again.
    Product milkTea() {
        Product pearl = pickProduct(50, {pickUnit(1, "Phần", 5000)},
                                    {pickGroup("sugar", 1, 1, {pickOption("s1", "sugar", 1)})});
        Product tea = pickProduct(1, {pickUnit(1, "Ly", 30000), pickUnit(2, "Ly lớn", 35000)},
                                  {pickGroup("top", 2, 2, {pickOption("t", "top", 50, 1, 5000),
                                                           pickOption("u", "top", 51, 1, 0)}),
                                   pickGroup("fix", 0, 0, {pickOption("f", "fix", 52)})});
        tea.optionGroups.edit()[0].products.edit()[0].product = std::make_shared<Product>(pearl);
        // The sugar option's own product is the tea itself: nesting must stop there.
        pearl.optionGroups.edit()[0].products.edit()[0].product = std::make_shared<Product>(tea);
        tea.optionGroups.edit()[0].products.edit()[0].product = std::make_shared<Product>(pearl);
        return tea;
    }
    ProductModifierPanel* open(ProductModifierArgs args) {
        args.onSubmit = [this](const OrderItemSpec& s) { submitted.push_back(s); };
        auto* panel = new ProductModifierPanel(std::move(args), env.make());
        panel->resize(480, 900);
        panel->show();
        owned.reset(panel);
        return panel;
    }
    std::unique_ptr<ProductModifierPanel> owned;
    std::vector<OrderItemSpec> submitted;
};

TEST_F(ProductModifierPanelTest, GroupsShowTheirRuleChoicesAndNestedGroupsOfChosenOptions) {
    ProductModifierArgs args;
    args.product = milkTea();
    args.stockLookup = [](const std::vector<std::int64_t>&) {
        return SelectProductUtils::StockMap{{1, 12.0}, {50, 3.0}};
    };
    ProductModifierPanel* panel = open(args);
    ASSERT_EQ(panel->groupViews().size(), 2u);
    ToppingGroupView* top = panel->groupViews()[0];
    EXPECT_EQ(top->header()->trailingText(), QStringLiteral("Chọn tối đa 2"));
    EXPECT_EQ(panel->groupViews()[1]->header()->trailingText(), QStringLiteral("Không cho chọn"));
    EXPECT_EQ(panel->groupViews()[1]->rows()[0]->quantityText(), QStringLiteral("1x"));
    EXPECT_EQ(top->rows()[0]->titleText(), QStringLiteral("O-t (còn 3)"));
    EXPECT_EQ(panel->unitRowTexts().first(),
              QStringLiteral("Ly - ") + NumberFormatUtils::format(30000.0) + QStringLiteral(" (còn 12)"));
    EXPECT_TRUE(top->nestedGroups().empty());

    top->rows()[0]->tap();
    widget_test::spin();
    top = panel->groupViews()[0];
    EXPECT_EQ(top->rows()[0]->quantityText(), QStringLiteral("1x"));
    ASSERT_EQ(top->nestedGroups().size(), 1u);
    ToppingGroupView* sugar = top->nestedGroups()[0];
    sugar->rows()[0]->tap();
    widget_test::spin();
    top = panel->groupViews()[0];
    ASSERT_EQ(top->nestedGroups().size(), 1u);
    EXPECT_TRUE(top->nestedGroups()[0]->rows()[0]->isChecked());
    // The tea under its own topping's sugar opens no further level.
    EXPECT_TRUE(top->nestedGroups()[0]->nestedGroups().empty());
    widget_test::screenshot(panel, "item-configuration-toppings");

    top->rows()[0]->remove();
    widget_test::spin();
    EXPECT_TRUE(panel->groupViews()[0]->nestedGroups().empty());
    EXPECT_TRUE(panel->modifier().setup().options.size() == 1);
}

TEST_F(ProductModifierPanelTest, ACollapsedGroupKeepsItsChoices) {
    ProductModifierArgs args;
    args.product = milkTea();
    ProductModifierPanel* panel = open(args);
    panel->groupViews()[0]->rows()[1]->tap();
    widget_test::spin();
    panel->groupViews()[0]->header()->tap();
    widget_test::spin();
    EXPECT_FALSE(panel->groupViews()[0]->isExpanded());
    EXPECT_TRUE(panel->groupViews()[0]->rows().empty());
    panel->redrawNow();
    panel->groupViews()[0]->header()->tap();
    widget_test::spin();
    ASSERT_EQ(panel->groupViews()[0]->rows().size(), 2u);
    EXPECT_EQ(panel->groupViews()[0]->rows()[1]->quantityText(), QStringLiteral("1x"));
}

TEST_F(ProductModifierPanelTest, ASuggestionCardTogglesAOneChoiceOption) {
    Product tea = milkTea();
    tea.optionGroups.edit().push_back(pickGroup("ice", 1, 1, {pickOption("i", "ice", 60)}));
    env.suggestions = {ProductSuggestion(1, 60, "upsell_topping")};
    ProductModifierArgs args;
    args.product = tea;
    ProductModifierPanel* panel = open(args);
    ASSERT_EQ(panel->suggestionSection()->cards().size(), 1u);
    panel->suggestionSection()->cards()[0]->tap();
    widget_test::spin();
    EXPECT_EQ(panel->suggestionSection()->cards()[0]->badgeText(), QStringLiteral("1x"));
    const auto chosen = panel->modifier().chosenOption(tea.optionGroups[2].products[0]);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->isUpsell, true);
    EXPECT_EQ(chosen->modelType, QStringLiteral("upsell_topping"));
    widget_test::screenshot(panel, "item-configuration-suggestions");
    panel->suggestionSection()->cards()[0]->tap();
    widget_test::spin();
    EXPECT_EQ(panel->suggestionSection()->cards()[0]->badgeText(), QString());
}

TEST_F(ProductModifierPanelTest, TheFirstKeyAfterSelectingThePriceBoxReplacesThePrice) {
    ProductModifierArgs args;
    args.product = milkTea();
    args.canEditPrice = true;
    args.showNote = true;
    args.product.serviceSubjectConfigJson =
        QStringLiteral(R"({"enabled_flg":true,"fields":[{"field_key":"table","label":"Bàn"}]})");
    ProductModifierPanel* panel = open(args);
    ASSERT_TRUE(panel->priceKeypad());
    ASSERT_TRUE(panel->serviceSubjectForm());
    panel->tapPriceBox();
    widget_test::spin();
    ASSERT_TRUE(panel->modifier().priceSelected());
    panel->priceKeypad()->tapDown("5");
    panel->priceKeypad()->tapUp("5");
    // The money keypad writes the shop's unit after the amount; the old price is gone.
    EXPECT_EQ(NumberFormatUtils::parseDouble(panel->modifier().priceText().text()), 5.0);
    EXPECT_EQ(panel->priceBox()->text(), panel->modifier().priceText().text());
    widget_test::screenshot(panel, "item-configuration-price-and-service");
    panel->submit();
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].price, 5);
}

TEST_F(ProductModifierPanelTest, TheConfigRouteBuildsThePageThatHandsTheItemOver) {
    EXPECT_FALSE(SelectProductRoutes::generate(RouteSettings{QStringLiteral("/elsewhere"), {}}));
    ConfigProductPageArgs args;
    args.product = milkTea();
    std::vector<OrderItemSpec> got;
    args.onSubmit = [&](const OrderItemSpec& s) { got.push_back(s); };
    const auto route = SelectProductRoutes::generate(
        RouteSettings{QString::fromLatin1(SelectProductRoutes::kConfig), QVariant::fromValue(args)});
    ASSERT_TRUE(route);
    std::unique_ptr<QWidget> page(route->builder(route->settings));
    auto* config = qobject_cast<ConfigProductPage*>(page.get());
    ASSERT_TRUE(config);
    page->resize(480, 900);
    page->show();
    widget_test::screenshot(page.get(), "item-configuration-page");
    config->panel()->doneButton()->tap();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].unitId, 1);
    widget_test::spin();
}

}  // namespace
