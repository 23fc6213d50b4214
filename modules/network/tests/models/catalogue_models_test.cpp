#include <gtest/gtest.h>

#include "common/utils/parse_utils.h"
#include "model_test_support.h"
#include "network/models/category_response.h"
#include "network/models/currency_unit_response.h"
#include "network/models/menu_response.h"
#include "network/models/product_master_response.h"
#include "network/models/product_response.h"
#include "network/models/product_stock_response.h"
#include "network/models/service_subject_config_response.h"
#include "network/models/unit_response.h"
#include "network/models/upsell_product_paged_response.h"

TEST(CatalogueModels, ProductConversionsAndDefaults) {
    const ProductResponse bare = ProductResponse::fromJson(answerJson(R"({})"));
    EXPECT_EQ(bare.orderIndexProduct, 0);
    EXPECT_EQ(bare.openPrice, 0.0);
    EXPECT_EQ(bare.isTaxDeduction, 0);
    EXPECT_TRUE(bare.priceAdjustments.isEmpty());
    EXPECT_EQ(bare.productMasterCode, "");
    EXPECT_EQ(bare.productNameTranslations, "");
    EXPECT_FALSE(bare.productMasterUnit || bare.serviceSubjectConfig || bare.taxType);

    const ProductResponse product = ProductResponse::fromJson(answerJson(R"({
        "product_price": "12000", "available": 3.9, "top_flg": true, "buy_price": 1.5,
        "product_name_translations": {"en": "Tea"}, "combo": {"id": 1}, "topping": "1,2",
        "tax_type": {"rate": 10}, "excise_tax": 5, "product_master_unit": null,
        "units": [{"unit_id": 2, "default_inventory_management_flg": "0"}],
        "options": [{"title": "Size", "products": [{"price": "5"}]}],
        "service_subject_config": {"enabled_flg": 1, "fields": [{"field_key": "plate"}]},
        "price_adjustments": [{"name": "happy"}, 4, {"adjustment_percent": "10"}]})"));
    EXPECT_EQ(product.productPrice, 12000.0);
    EXPECT_EQ(product.available, 3);
    EXPECT_EQ(product.topFlg, 1);
    EXPECT_EQ(product.buyPrice, 1);
    EXPECT_EQ(product.productNameTranslations, R"({"en":"Tea"})");
    EXPECT_EQ(product.combo, QList<Json>{answerJson(R"({"id": 1})")});
    EXPECT_EQ(product.topping, (QList<QString>{"1", "2"}));
    EXPECT_EQ(product.taxType, R"({"rate":10})");
    EXPECT_FALSE(product.exciseTax);
    ASSERT_TRUE(product.productMasterUnit);
    EXPECT_EQ(product.productMasterUnit->at(0).unitId, 2);
    EXPECT_EQ(product.productMasterUnit->at(0).defaultInventoryManagementFlg, false);
    EXPECT_EQ(product.options->at(0).showOption, 2);
    EXPECT_EQ(product.options->at(0).available, 1);
    EXPECT_EQ(product.options->at(0).products.at(0).price, 5.0);
    EXPECT_EQ(product.options->at(0).products.at(0).name, "");
    EXPECT_TRUE(product.serviceSubjectConfig->enabledFlg);
    ASSERT_EQ(product.priceAdjustments.size(), 2);
    EXPECT_EQ(product.priceAdjustments[1].adjustmentPercent, 10.0);
    EXPECT_EQ(product.priceAdjustments[1].adjustmentPrice, 0.0);

    // "units" stands in for a missing or null "product_master_unit" only.
    const struct {
        const char* answer;
        int units;  // -1: no unit list
    } units[] = {
        {R"({"units": [{"id": 1}]})", 1},
        {R"({"product_master_unit": [], "units": [{"id": 1}]})", 0},
        {R"({"product_master_unit": "{oops", "units": [{"id": 1}]})", -1},
        {R"({})", -1},
    };
    for (const auto& u : units) {
        const ProductResponse p = ProductResponse::fromJson(answerJson(u.answer));
        EXPECT_EQ(p.productMasterUnit ? int(p.productMasterUnit->size()) : -1, u.units) << u.answer;
    }
    EXPECT_TRUE(ProductResponse::fromJson(answerJson(R"({"price_adjustments": ["{oops"]})"))
                    .priceAdjustments.isEmpty());
    EXPECT_FALSE(ProductResponse::fromJson(answerJson(R"({"tax_type": "abc"})")).taxType);
}

TEST(CatalogueModels, CategoryUnitCurrencyAndPriceRuleWriter) {
    const struct {
        const char* answer;
        std::optional<QString> exciseTax;
    } taxes[] = {{R"({"excise_tax": "a"})", R"("a")"},
                 {R"({"excise_tax": {"b": 1}})", R"({"b":1})"},
                 {R"({"excise_tax": 2.5})", "2.5"},
                 {R"({"excise_tax": null})", {}},
                 {R"({})", {}}};
    for (const auto& t : taxes) {
        EXPECT_EQ(CategoryResponse::fromJson(answerJson(t.answer)).exciseTax, t.exciseTax)
            << t.answer;
    }
    EXPECT_EQ(CategoryResponse::fromJson(answerJson(R"({})")).categoryId, 0);
    EXPECT_EQ(
        UnitResponse::fromJson(answerJson(R"({"unitname": "kg", "unit_type": "1"})")).unitType, 1);
    const CurrencyUnitResponse currency = CurrencyUnitResponse::fromJson(
        answerJson(R"({"unit": "₫", "left": "0", "denominations": [500, "1000", 2000.5]})"));
    EXPECT_EQ(currency.left, false);
    EXPECT_EQ(currency.denominations, (QList<double>{500, 1000, 2000.5}));

    const PriceAdjustmentResponse rule = PriceAdjustmentResponse::fromJson(answerJson(
        R"({"name": "Giờ vàng", "time_apply_type": "1", "day_of_week": "1,3", "extra": 1})"));
    const Json written = rule.toJson();
    EXPECT_EQ(written.dump(),
              R"({"name":"Giờ vàng","time_apply_type":1,"time_from":null,"time_to":null,)"
              R"("adjustment_percent":null,"adjustment_price":0.0,"day_of_week":[1,3]})");
    EXPECT_EQ(PriceAdjustmentResponse::fromJson(written), rule);
}

TEST(CatalogueModels, MenusUpsellPagesAndStockLevels) {
    const struct {
        const char* answer;
        bool last;
    } pages[] = {{R"({})", true},
                 {R"({"current_page": 2, "total_pages": 3})", false},
                 {R"({"current_page": "3", "total_pages": 3})", true}};
    for (const auto& p : pages) {
        EXPECT_EQ(UpsellProductPagedResponse::fromJson(answerJson(p.answer)).isLastPage(), p.last)
            << p.answer;
    }
    const UpsellProductPagedResponse page = UpsellProductPagedResponse::fromJson(answerJson(R"({
        "items": [{"product_id": 1, "suggestions": [{"suggested_id": 12, "product_id": 7},
                                                    {"product_id": 7},
                                                    {"suggested_id": null, "product_id": 8},
                                                    {"suggested_id": "abc", "product_id": 9}]},
                  {"product_id": 2}]})"));
    const auto& suggestions = page.items.at(0).suggestions;
    ASSERT_EQ(suggestions.size(), 4);
    EXPECT_EQ(suggestions[0].suggestedId, 12);
    EXPECT_EQ(suggestions[1].suggestedId, 7);
    EXPECT_EQ(suggestions[2].suggestedId, 8);
    EXPECT_FALSE(suggestions[3].suggestedId);
    EXPECT_TRUE(page.items.at(1).suggestions.isEmpty());

    EXPECT_FALSE(MenuResponse::fromJson(answerJson(R"({"menu_detail": [{"product_id": 1}, "x"]})"))
                     .menuDetail);
    const MenuResponse menu = MenuResponse::fromJson(answerJson(
        R"({"id": "4", "apply_dates": "[1,2]", "menu_detail": "[{\"product_price\": \"5\"}]"})"));
    EXPECT_EQ(menu.id, 4);
    EXPECT_EQ(menu.applyDates, "[1,2]");
    EXPECT_EQ(menu.menuDetail->at(0).productPrice, 5.0);

    const ProductStockResponse stock =
        ProductStockResponse::fromJson(answerJson(R"({"quantity_in_stock": "5.5"})"));
    EXPECT_EQ(stock.quantityInStock, 5.5);
    EXPECT_FALSE(stock.productId);
}

TEST(CatalogueModels, ServiceSubjectConfigSortsDefaultsAndRoundTrips) {
    const ServiceSubjectConfigResponse config =
        ServiceSubjectConfigResponse::fromJson(answerJson(R"({
        "id": 1, "enabled_flg": "1", "title": "Xe", "extra": 5,
        "fields": [{"field_key": "c", "sort_order": 3}, {"field_key": "a", "sort_order": "1"},
                   {"field_key": "z"}, {"field_key": "b", "sort_order": 2.0},
                   {"field_key": "a2", "sort_order": 1, "required_flg": "true",
                    "validation_rules": "{\"max\": \"120\"}"}]})"));
    QStringList order;
    for (const auto& f : config.fields) order << f.fieldKey;
    EXPECT_EQ(order, (QStringList{"z", "a", "a2", "b", "c"}));
    EXPECT_TRUE(config.enabledFlg);
    const ServiceSubjectFieldResponse& z = config.fields[0];
    EXPECT_EQ(z.fieldType, "text");
    EXPECT_EQ(z.label, "");
    EXPECT_FALSE(z.requiredFlg);
    EXPECT_EQ(z.validationRules, Json::object());
    EXPECT_EQ(config.fields[2].validationRules, answerJson(R"({"max": "120"})"));
    EXPECT_EQ(config.fields[2].maxLength(), 120);

    const struct {
        const char* rules;
        std::optional<std::int64_t> max;
    } lengths[] = {{R"({"max": 0})", 0}, {R"({})", {}}, {R"({"max": "abc"})", {}}};
    for (const auto& l : lengths) {
        const Json field = {{"validation_rules", answerJson(l.rules)}};
        EXPECT_EQ(ServiceSubjectFieldResponse::fromJson(field).maxLength(), l.max) << l.rules;
    }

    EXPECT_FALSE(
        ServiceSubjectConfigResponse::fromJson(answerJson(R"({"enabled_flg": "yes"})")).enabledFlg);
    EXPECT_TRUE(ServiceSubjectConfigResponse::fromJson(
                    answerJson(R"({"fields": [{"field_key": "a"}, "{oops"]})"))
                    .fields.isEmpty());

    const Json written = config.toJson();
    EXPECT_EQ(written.dump().substr(0, 50),
              R"({"id":1,"shop_id":null,"product_master_id":null,"e)");
    EXPECT_TRUE(written.at("enabled_flg").is_boolean());
    EXPECT_EQ(written.at("fields")[0].dump(),
              R"({"id":null,"shop_id":null,"config_id":null,"field_key":"z","label":"",)"
              R"("field_type":"text","required_flg":false,"validation_rules":{},"sort_order":0,)"
              R"("created_at":null,"updated_at":null,"deleted_at":null})");
    const ServiceSubjectConfigResponse back = ServiceSubjectConfigResponse::fromJson(written);
    EXPECT_EQ(back, config);
    EXPECT_EQ(back.toJson().dump(), written.dump());
}

TEST(ProductMasterModels, VariantAnswerAndItsSwappedMaster) {
    for (const char* answer : {R"({})", R"({"product_master": {}})"}) {
        ProductMasterProductResponse variant =
            ProductMasterProductResponse::fromJson(answerJson(answer));
        EXPECT_FALSE(variant.productMaster) << answer;
        EXPECT_FALSE(variant.getSwappedProductMaster()) << answer;
        EXPECT_EQ(variant.isTaxDeduction, 0);
        EXPECT_FALSE(variant.autoCalcCostPrice || variant.priceAdjustments || variant.units);
    }

    Json answer = answerJson(R"({
        "product_id": 5, "variant_name": "L", "auto_calc_cost_price": "1",
        "units": "[{\"unit_id\": 1}, 2]", "combo": [{"title": "Topping"}],
        "price_adjustments": [{"name": "a"}]})");
    // The embedded master arrives as JSON text.
    answer["product_master"] = answerJson(R"({
        "product_master_id": 9, "product_name": "Trà", "product_barcode": "b",
        "feature": [{"name": "Size", "value": "S,L"}], "products": [{"product_id": 6}],
        "category": {"category_id": 3}, "has_variants": 1, "materials_flg": 1})")
                                   .dump();
    ProductMasterProductResponse variant = ProductMasterProductResponse::fromJson(answer);
    EXPECT_TRUE(variant.autoCalcCostPrice);
    EXPECT_EQ(variant.units->size(), 1);
    EXPECT_EQ(variant.combo->at(0).title, "Topping");
    EXPECT_EQ(variant.priceAdjustments, R"([{"name":"a"}])");
    ASSERT_TRUE(variant.productMaster);
    EXPECT_EQ(variant.productMaster->category->categoryId, 3);

    const std::optional<ProductMasterResponse> master = variant.getSwappedProductMaster();
    ASSERT_TRUE(master);
    EXPECT_FALSE(variant.productMaster);
    EXPECT_EQ(master->productMasterId, 9);
    EXPECT_EQ(master->productName, "Trà");
    EXPECT_EQ(master->materialsFlg, 1);
    EXPECT_EQ(master->feature->at(0).value, (QList<QString>{"S", "L"}));
    EXPECT_FALSE(master->productBarcode || master->category || master->hasVariants);
    ASSERT_EQ(master->products->size(), 1);
    EXPECT_EQ(master->products->at(0), variant);
    EXPECT_FALSE(variant.getSwappedProductMaster());

    const struct {
        const char* answer;
        std::optional<QString> text;
        std::optional<bool> autoCalc;
    } cases[] = {
        {R"({"price_adjustments": "happy", "auto_calc_cost_price": "0"})", R"("happy")", false},
        {R"({"price_adjustments": "[{\"name\":\"a\"}]", "auto_calc_cost_price": "x"})",
         R"([{"name":"a"}])",
         {}},
        {R"({"price_adjustments": null})", {}, {}},
    };
    for (const auto& c : cases) {
        const ProductMasterProductResponse v =
            ProductMasterProductResponse::fromJson(answerJson(c.answer));
        EXPECT_EQ(v.priceAdjustments, c.text) << c.answer;
        EXPECT_EQ(v.autoCalcCostPrice, c.autoCalc) << c.answer;
    }
    // The stored rules decode back into rules when the answer sent them as JSON text.
    const auto rules =
        ParseUtils::getList(Json(ProductMasterProductResponse::fromJson(answerJson(cases[1].answer))
                                     .priceAdjustments->toStdString()),
                            &PriceAdjustmentResponse::fromJson);
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->at(0).name, "a");
}
