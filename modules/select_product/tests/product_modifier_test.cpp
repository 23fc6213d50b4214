#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include "common/input/text_controller.h"
#include "select_product/product_modifier.h"
#include "select_product/service_subject_form_controller.h"
#include "select_product_fixture.h"

namespace {

QCoro::Task<bool> modifierAnswer(bool granted) {
    co_return granted;
}

class ProductModifierTest : public PickTest {
protected:
    // A drink in two units with a one-choice size group, a topping group of at most 3 and a
    // fixed group.
    Product drink() {
        return pickProduct(1, {pickUnit(1, "Ly", 10000), pickUnit(2, "Ly lớn", 15000)},
                           {pickGroup("size", 1, 1, {pickOption("s", "size", 40), pickOption("m", "size", 41)}),
                            pickGroup("top", 2, 3, {pickOption("t", "top", 50), pickOption("u", "top", 51)}),
                            pickGroup("fix", 0, 0, {pickOption("f", "fix", 52)})});
    }
    std::unique_ptr<ProductModifier> open(ProductModifierArgs args) {
        args.onSubmit = [this](const OrderItemSpec& s) { submitted.push_back(s); };
        return std::make_unique<ProductModifier>(std::move(args), env.make());
    }
    static std::vector<QString> localIds(const std::vector<ProductOptionItem>& options) {
        std::vector<QString> out;
        for (const auto& o : options) out.push_back(o.localId.value_or(QString()) + "=" + QString::number(o.quantity));
        return out;
    }
    std::vector<OrderItemSpec> submitted;
};

TEST_F(ProductModifierTest, OpeningPicksTheUnitAmongThoseShown) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> initialUnit;
        std::function<bool(const UnitProduct&)> filter;
        std::optional<std::int64_t> unit;
        double price;
    };
    const Case cases[] = {
        {"a new item takes the first selling unit and its price", std::nullopt, {}, 1, 10000},
        {"an edited item keeps its unit and price", 2, {}, 2, 12345},
        {"an edited item whose unit is hidden takes the first shown unit but keeps its price", 2,
         [](const UnitProduct& u) { return u.unitId != 2; }, 1, 12345},
        {"no unit shown leaves the item without unit", std::nullopt,
         [](const UnitProduct&) { return false; }, std::nullopt, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductModifierArgs args;
        args.product = drink();
        args.unitFilter = c.filter;
        if (c.initialUnit) {
            OrderItemSpec initial;
            initial.unitId = c.initialUnit;
            initial.price = 12345;
            args.initialSpec = initial;
        }
        auto m = open(args);
        EXPECT_EQ(m->setup().unitId, c.unit);
        EXPECT_EQ(m->selectedUnit() ? m->selectedUnit()->unitId : std::nullopt, c.unit);
        EXPECT_EQ(m->setup().price, c.price);
    }
    ProductModifierArgs fresh;
    fresh.product = drink();
    auto m = open(fresh);
    EXPECT_EQ(localIds(m->setup().options), std::vector<QString>{"f=1"});
    EXPECT_EQ(m->setup().quantity, 1);
}

TEST_F(ProductModifierTest, AnotherUnitBringsItsPriceTheSameUnitKeepsTheTypedOne) {
    ProductModifierArgs args;
    args.product = drink();
    args.canEditPrice = true;
    auto m = open(args);
    m->priceText().setText("9000");
    EXPECT_FALSE(m->selectUnit(*m->selectedUnit()));
    ASSERT_TRUE(m->submit());
    EXPECT_EQ(submitted.back().price, 9000);
    EXPECT_TRUE(m->selectUnit(m->displayUnits()[1]));
    ASSERT_TRUE(m->submit());
    EXPECT_EQ(submitted.back().unitId, 2);
    EXPECT_EQ(submitted.back().price, 15000);
}

TEST_F(ProductModifierTest, OneChoiceGroupReplacesAndRemovesWithTheNestedChoices) {
    ProductModifierArgs args;
    args.product = drink();
    auto m = open(args);
    const ProductOptionGroup size = args.product.optionGroups[0];
    const ProductOptionGroup nested = pickGroup("n", 2, 2, {pickOption("n1", "n", 70)});
    ASSERT_TRUE(m->selectTopping(size, size.products[0], 1));
    ASSERT_TRUE(m->selectNestedTopping(nested, *m->chosenOption(size.products[0]), nested.products[0], 1));
    EXPECT_EQ(m->getNestedOptions(size.products[0]).size(), 1u);
    ASSERT_TRUE(m->selectTopping(size, size.products[1], 1));
    EXPECT_EQ(localIds(m->setup().options), (std::vector<QString>{"f=1", "m=1"}));
    EXPECT_TRUE(m->setup().comboChildOptions.empty());
    ASSERT_TRUE(m->selectTopping(size, size.products[1], 1));
    EXPECT_EQ(localIds(m->setup().options), std::vector<QString>{"f=1"});
    EXPECT_FALSE(m->selectTopping(args.product.optionGroups[2], args.product.optionGroups[2].products[0], 5));
}

TEST_F(ProductModifierTest, MultipleChoiceGroupStopsAtItsLimit) {
    ProductModifierArgs args;
    args.product = drink();
    auto m = open(args);
    const ProductOptionGroup top = args.product.optionGroups[1];
    ASSERT_TRUE(m->selectTopping(top, top.products[0], 2));
    EXPECT_FALSE(m->selectTopping(top, top.products[1], 2));
    EXPECT_EQ(env.errors, std::vector<QString>{QStringLiteral("Số lượng tối đa của nhóm này là 3")});
    EXPECT_TRUE(m->selectTopping(top, top.products[1], 1));
    EXPECT_TRUE(m->selectTopping(top, top.products[0], 0));
    EXPECT_EQ(localIds(m->setup().options), (std::vector<QString>{"f=1", "u=1"}));
}

TEST_F(ProductModifierTest, ASavedLineCannotBeLoweredWithoutTheRightToCancelAddedItems) {
    const Product product = drink();
    const ProductOptionGroup top = product.optionGroups[1];
    OrderItemSpec initial = OrderItemSpec::initProduct(product);
    initial.quantity = 2;
    initial.options.push_back(pickOption("t", "top", 50, 2));
    struct Case {
        const char* name;
        bool saved;
        std::function<bool(ProductModifier&)> change;
        bool taken;
    };
    const Case cases[] = {
        {"lowering a topping ordered at 2", true,
         [&](ProductModifier& m) { return m.selectTopping(top, top.products[0], 1); }, false},
        {"removing a topping ordered at 2", true,
         [&](ProductModifier& m) { return m.selectTopping(top, top.products[0], 0); }, false},
        {"raising a topping ordered at 2", true,
         [&](ProductModifier& m) { return m.selectTopping(top, top.products[0], 3); }, true},
        {"removing a topping added in this opening", true,
         [&](ProductModifier& m) {
             return m.selectTopping(top, top.products[1], 1) && m.selectTopping(top, top.products[1], 0);
         },
         true},
        {"lowering the item quantity", true, [](ProductModifier& m) { return m.changeQuantity(1); },
         false},
        {"raising the item quantity", true, [](ProductModifier& m) { return m.changeQuantity(3); },
         true},
        {"lowering an unsaved line", false, [](ProductModifier& m) { return m.changeQuantity(1); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.errors.clear();
        ProductModifierArgs args;
        args.product = product;
        args.initialSpec = initial;
        args.isSavedItem = c.saved;
        args.stockLookup = [](const std::vector<std::int64_t>&) { return SelectProductUtils::StockMap{}; };
        auto m = open(args);
        const OrderItemSpec before = m->setup();
        EXPECT_EQ(c.change(*m), c.taken);
        if (!c.taken) {
            EXPECT_EQ(m->setup(), before);
            EXPECT_EQ(env.errors, std::vector<QString>{S::current().doNotHavePermission()});
        }
    }
    env.granted.insert(Permission::allowCancelAddedItems);
    ProductModifierArgs args;
    args.product = product;
    args.initialSpec = initial;
    args.isSavedItem = true;
    auto m = open(args);
    EXPECT_TRUE(m->selectTopping(top, top.products[0], 1));
    EXPECT_TRUE(m->changeQuantity(1));
}

TEST_F(ProductModifierTest, ASavedLineWithDeductedOptionStockKeepsItsOptionsNestedOnesIncluded) {
    const Product product = drink();
    const ProductOptionGroup size = product.optionGroups[0];
    const ProductOptionGroup nested = pickGroup("n", 2, 2, {pickOption("n1", "n", 70)});
    OrderItemSpec initial = OrderItemSpec::initProduct(product);
    initial.options.push_back(pickOption("s", "size", 40));
    ProductModifierArgs args;
    args.product = product;
    args.initialSpec = initial;
    args.isSavedItem = true;
    args.stockLookup = [](const std::vector<std::int64_t>&) {
        return SelectProductUtils::StockMap{{50, 4.0}};
    };
    auto m = open(args);
    const OrderItemSpec before = m->setup();
    EXPECT_FALSE(m->selectTopping(size, size.products[1], 1));
    EXPECT_FALSE(m->selectNestedTopping(nested, *m->chosenOption(size.products[0]),
                                        nested.products[0], 1));
    EXPECT_EQ(m->setup(), before);
    EXPECT_EQ(env.errors, std::vector<QString>(2, S::current().cannotModifyStockDeducted()));
    EXPECT_TRUE(m->selectUnit(m->displayUnits()[1]));
    EXPECT_TRUE(m->changeQuantity(4));
}

TEST_F(ProductModifierTest, ThePriceIsTypedOnlyWithTheRightOrAGrantedRequest) {
    struct Case {
        const char* name;
        std::optional<bool> canEditPrice;
        std::optional<bool> requestAnswer;
        bool shown;
        double submittedPrice;
    };
    const Case cases[] = {
        {"no right and no request: no price section, the unit price", false, std::nullopt, false, 10000},
        {"a granted request unlocks the keypad", false, true, true, 7000},
        {"a refused request keeps the unit price", false, false, true, 10000},
        {"the right alone", true, std::nullopt, true, 7000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductModifierArgs args;
        args.product = drink();
        args.canEditPrice = c.canEditPrice;
        if (c.requestAnswer) {
            const bool answer = *c.requestAnswer;
            args.onRequestPriceEdit = [answer] { return modifierAnswer(answer); };
        }
        auto m = open(args);
        EXPECT_EQ(m->canShowPrice(), c.shown);
        ProductModifier::tapPriceBox(m.get(), m->aliveToken());
        if (m->priceSelected()) {
            m->beforePriceKey();
            m->priceText().setText(m->priceText().text() + "7000");
        }
        ASSERT_TRUE(m->submit());
        EXPECT_EQ(submitted.back().price, c.submittedPrice);
    }
}

TEST_F(ProductModifierTest, AnEmptiedPriceKeepsThePreviousOne) {
    ProductModifierArgs args;
    args.product = drink();
    args.canEditPrice = true;
    auto m = open(args);
    m->priceText().clear();
    ASSERT_TRUE(m->submit());
    EXPECT_EQ(submitted.back().price, 10000);
}

TEST_F(ProductModifierTest, SubmitStopsOnInvalidServiceValuesOrAZeroQuantity) {
    ProductModifierArgs args;
    args.product = drink();
    args.product.serviceSubjectConfigJson = QStringLiteral(
        R"({"enabled_flg":true,"fields":[{"field_key":"pet","label":"Thú cưng","required_flg":true}]})");
    args.showNote = true;
    auto m = open(args);
    EXPECT_FALSE(m->submit());
    EXPECT_TRUE(submitted.empty());
    m->serviceSubject().controllerFor("pet")->setText("  Mèo ");
    m->noteText().setText("ít đá");
    ASSERT_TRUE(m->submit());
    EXPECT_EQ(submitted.back().serviceSubjectData, Json({{"pet", "Mèo"}}));
    EXPECT_EQ(submitted.back().note, QStringLiteral("ít đá"));
    EXPECT_TRUE(m->changeQuantity(0));
    EXPECT_FALSE(m->canSubmit());
    EXPECT_FALSE(m->submit());
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(ProductModifierTest, SuggestionsOfferEachSelectableOptionOnceWithItsProduct) {
    Product product = drink();
    product.optionGroups.edit().push_back(pickGroup("top2", 2, 5, {pickOption("t2", "top2", 50)}));
    env.suggestions = {ProductSuggestion(1, 50, "upsell_topping"), ProductSuggestion(1, 52, "upsell_topping"),
                       ProductSuggestion(1, 50, "upsell_topping"), ProductSuggestion(1, 99, "upsell_topping"),
                       ProductSuggestion(1, 41, "upsell_topping")};
    env.catalogue = {pickProduct(50), pickProduct(41)};
    ProductModifierArgs args;
    args.product = product;
    auto m = open(args);
    const auto& s = m->suggestedToppings();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].group.groupLocalId, "top");
    EXPECT_EQ(s[0].item.localId, "t");
    ASSERT_TRUE(s[0].item.product);
    EXPECT_EQ(s[0].item.product->productId, 50);
    EXPECT_EQ(s[1].group.groupLocalId, "size");
}

}  // namespace
