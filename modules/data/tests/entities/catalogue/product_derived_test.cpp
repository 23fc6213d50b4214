#include <gtest/gtest.h>

#include "data/entities/catalogue/category.h"
#include "data/entities/catalogue/currency_unit.h"
#include "data/entities/catalogue/food_promotion_dto.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/catalogue/unit.h"

namespace {

std::optional<QString> derivedText(const char* text) {
    if (text == nullptr) return std::nullopt;
    return QString::fromUtf8(text);
}

TEST(ProductDerivedTest, JsonSettingsFallBackOnAbsentEmptyAndUnreadableTexts) {
    struct Case {
        const char* text;
        std::size_t adjustments;
        bool excise;
        bool household;
        bool subject;
    };
    const Case cases[] = {
        {nullptr, 0, false, false, false},
        {"", 0, false, false, false},
        {"{}", 0, false, false, false},
        {"not json", 0, false, false, false},
        {"[{\"id\":1}]", 1, false, false, false},
        {R"({"id":3,"code":"TTDB","excise_tax_percent":"10","vat_percent":8,"enabled_flg":true,)"
         R"("fields":[{"field_key":"name"}]})",
         0, true, true, true},
        {R"({"enabled_flg":true,"fields":[]})", 0, true, true, false},
        {R"({"enabled_flg":false,"fields":[{}]})", 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(absent)");
        Product p = Product::create();
        p.priceAdjustmentsJson = derivedText(c.text);
        p.exciseTaxJson = derivedText(c.text);
        p.taxTypeJson = derivedText(c.text);
        p.serviceSubjectConfigJson = derivedText(c.text);
        EXPECT_EQ(p.priceAdjustments().size(), c.adjustments);
        EXPECT_EQ(p.productExciseTax().has_value(), c.excise);
        EXPECT_EQ(p.exciseDuty().has_value(), c.excise);
        EXPECT_EQ(p.householdTaxRelief().has_value(), c.household);
        EXPECT_EQ(p.hasEnabledServiceSubjectConfig(), c.subject);
        Category category;
        category.exciseTaxJson = derivedText(c.text);
        EXPECT_EQ(category.productExciseTax().has_value(), c.excise);
    }
    Product p;
    p.exciseTaxJson = QStringLiteral(R"({"code":"TTDB","excise_tax_percent":"10"})");
    EXPECT_EQ(p.exciseDuty()->exciseTaxPercent, 10);
    EXPECT_EQ(p.productExciseTax()->code, QStringLiteral("TTDB"));
    EXPECT_EQ(p.productExciseTax(), p.productExciseTax()) << "no reading time inside the value";
    EXPECT_FALSE(p.productExciseTax()->effectiveDate);
    p.exciseTaxJson = QStringLiteral(R"([{"code":"TTDB"}])");
    EXPECT_FALSE(p.productExciseTax());
}

TEST(ProductDerivedTest, MaterialsNeedANonEmptyListText) {
    for (const auto& [text, expected] : {std::pair<const char*, bool>{nullptr, false},
                                         {"", false},
                                         {"[]", false},
                                         {" []", true},
                                         {"[{\"product_id\":1}]", true}}) {
        Product p;
        p.productMaterial = derivedText(text);
        EXPECT_EQ(p.hasMaterials(), expected) << (text ? text : "(absent)");
    }
}

TEST(ProductDerivedTest, TranslatedNamePicksTheFirstEntryOfTheLanguage) {
    struct Case {
        const char* name;
        std::optional<QString> productName;
        const char* translations;
        std::optional<QString> language;
        const char* expected;
    };
    const Case cases[] = {
        {"region suffix, upper case", QStringLiteral("Cà phê"),
         R"({"langcode":"EN-US","text":"Coffee"})", std::nullopt, "Coffee"},
        {"matching entry without text stops the walk", QStringLiteral("Cà phê"),
         R"([{"langcode":"en"},{"langcode":"en","text":"Coffee"}])", QStringLiteral("en"),
         "Cà phê"},
        {"entries without a language are skipped", QStringLiteral("Cà phê"),
         R"([{"text":"x"},{"langcode":"null","text":"y"},{"langcode":"vi","text":"Cà phê sữa"}])",
         QStringLiteral("vi"), "Cà phê sữa"},
        {"no translations, no name", std::nullopt, nullptr, QStringLiteral("en"), ""},
        {"undecodable text", QStringLiteral("Trà"), "[{", QStringLiteral("en"), "Trà"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Product p;
        p.productName = c.productName;
        p.productNameTranslations = derivedText(c.translations);
        EXPECT_EQ(p.translatedName(c.language), QString::fromUtf8(c.expected));
    }
}

TEST(ProductDerivedTest, NeedConfigLooksAtTheShownGroupsUnitsAndFlags) {
    ProductOptionGroup group(QStringLiteral("g"), 1, {}, 0, 0, 0, 0, {}, {});
    struct Case {
        const char* name;
        std::int64_t type;
        bool optionGroup;
        bool comboGroup;
        int units;
        std::optional<std::int64_t> priceEditable;
        std::optional<std::int64_t> scales;
        bool expected;
    };
    const Case cases[] = {
        {"one unit, nothing else", 1, false, false, 1, std::nullopt, std::nullopt, false},
        {"option group", 1, true, false, 1, 0, 0, true},
        {"two units", 1, false, false, 2, 0, 0, true},
        {"editable price", 1, false, false, 1, 1, 0, true},
        {"scales flag 2 is no", 1, false, false, 1, 0, 2, false},
        {"combo ignores its option groups", 5, true, false, 1, 0, 0, false},
        {"combo with combo groups", 5, false, true, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Product p = Product::create();
        p.productType = c.type;
        if (c.optionGroup) p.optionGroups.set({group});
        if (c.comboGroup) p.comboGroups.set({group});
        std::vector<UnitProduct> units(std::size_t(c.units), UnitProduct(1, 1));
        p.units.set(units);
        p.priceEditableFlg = c.priceEditable;
        p.allowElectronicScales = c.scales;
        EXPECT_EQ(p.needConfig(), c.expected);
    }
}

TEST(ProductDerivedTest, SameSelectableProductComparesIdsOrCodesBarcodesAndUnits) {
    auto make = [](std::optional<std::int64_t> id, const char* code, const char* barcode,
                   std::optional<std::int64_t> unit) {
        Product p;
        p.productId = id;
        p.productCode = derivedText(code);
        p.productBarcode = derivedText(barcode);
        p.unitId = unit;
        return p;
    };
    struct Case {
        const char* name;
        Product a;
        Product b;
        bool expected;
    };
    const Case cases[] = {
        {"no ids, same code, padded barcode", make({}, "A", " 893 ", {}), make({}, "A", "893", {}),
         true},
        {"ids differ", make(1, "A", "893", 1), make(2, "A", "893", 1), false},
        {"one id missing: codes decide", make(1, "A", nullptr, {}), make({}, "A", "", {}), true},
        {"absent unit is -1", make(1, nullptr, nullptr, -1), make(1, nullptr, nullptr, {}), true},
        {"units differ", make(1, nullptr, nullptr, 1), make(1, nullptr, nullptr, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.isSameSelectableProduct(c.b), c.expected);
    }
}

TEST(ProductDerivedTest, CompactFormsReadTheirTwentyKeys) {
    const Product p = Product::fromCompactJson(Json::parse(
        R"({"product_id":"42","price":"12.5","tax_type":"{\"id\":1}","unit_value":30})"));
    EXPECT_EQ(p.productId, 42);
    EXPECT_EQ(p.price, 12.5);
    EXPECT_EQ(p.productPrice, 0);
    EXPECT_EQ(p.unitValue, 30);
    EXPECT_EQ(p.householdTaxRelief()->id, 1);
    EXPECT_EQ(p.productNameTranslations, QString(""));
    const Product old = Product::fromOldCompactJson(
        Json::parse(R"({"productId":7,"productName":"Trà","isTaxDeduction":1,"product_id":9})"));
    EXPECT_EQ(old.productId, 7);
    EXPECT_EQ(old.productName, QStringLiteral("Trà"));
    EXPECT_EQ(old.isTaxDeduction, 1);

    ProductOptionItem part(QStringLiteral("Bánh"), 20000);
    part.productId = 9;
    const Product substitute = Product::fromComboProductItem(part);
    EXPECT_EQ(substitute.productPrice, 20000);
    EXPECT_EQ(substitute.sellUnitExchange, 1);
    EXPECT_EQ(substitute.unitId, 0);
    EXPECT_EQ(substitute.unitName, QString(""));
    EXPECT_EQ(substitute.productMasterId, 0);
}

TEST(ProductDerivedTest, PriceAdjustmentsReadAndWriteTheirKeys) {
    Product p;
    p.priceAdjustmentsJson = QStringLiteral(
        R"([{"id":"1","name":"Tối","time_from":"18:00","adjustment_percent":"10","day_of_week":[0,6]},5])");
    const std::vector<PriceAdjustment> list = p.priceAdjustments();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].toJson().dump(),
              R"({"id":1,"name":"Tối","time_apply_type":null,"time_from":"18:00","time_to":null,)"
              R"("adjustment_percent":10.0,"adjustment_price":null,"day_of_week":[0,6]})");
}

TEST(CatalogueSmallFormsTest, CurrencyDenominationsKeepTheServersOrder) {
    struct Case {
        const char* name;
        Json answer;
        std::optional<QString> stored;
        QList<double> denominations;
    };
    const Case cases[] = {
        {"absent", Json::object(), std::nullopt, {}},
        {"empty list", Json{{"denominations", Json::array()}}, QStringLiteral("[]"), {}},
        {"list",
         Json{{"denominations", Json::array({500, 100.5, 200})}},
         QStringLiteral("[500.0,100.5,200.0]"),
         {500, 100.5, 200}},
        {"comma text",
         Json{{"denominations", "1000, 500"}},
         QStringLiteral("[1000.0,500.0]"),
         {1000, 500}},
        {"list text", Json{{"denominations", "[1,2]"}}, QStringLiteral("[1.0,2.0]"), {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurrencyUnit currency = CurrencyUnit::fromResponse(c.answer);
        EXPECT_EQ(currency.denominationsJson, c.stored);
        EXPECT_EQ(currency.denominations(), c.denominations);
    }
    for (const auto& [text, expected] : {std::pair<const char*, QList<double>>{"[1,2]", {1, 2}},
                                         {"{\"a\":1}", {}},
                                         {"[1,\"x\",3]", {1, 3}},
                                         {"garbage", {}}}) {
        CurrencyUnit damaged;
        damaged.denominationsJson = QString::fromUtf8(text);
        EXPECT_EQ(damaged.denominations(), expected) << text;
    }
}

TEST(CatalogueSmallFormsTest, SaleChannelFormsFollowTheirKeyOrders) {
    const SaleChannel minimal = SaleChannel::fromJson(Json{{"id", 7}, {"name", "Mang về"}});
    EXPECT_EQ(minimal.channelId, 7);
    EXPECT_EQ(minimal.shopId, 0);
    EXPECT_FALSE(minimal.isHidden);
    EXPECT_EQ(minimal.isDiscountPercent, 1);
    EXPECT_EQ(minimal.isPayAfterDiscount, 1);
    EXPECT_FALSE(minimal.discount || minimal.assetId || minimal.revenueAfterDiscountDisplayFlag);

    const SaleChannel fromText = SaleChannel::fromJson(Json{
        {"id", 8}, {"is_hidden", "1"}, {"settings", R"({"discount_percent":"0","discount":5})"}});
    EXPECT_TRUE(fromText.isHidden);
    EXPECT_EQ(fromText.isDiscountPercent, 0);
    EXPECT_EQ(fromText.discount, 5);
    EXPECT_EQ(SaleChannel::fromJson(fromText.toJson()), fromText);
    EXPECT_EQ(fromText.toJson().dump(),
              R"({"id":8,"name":null,"shop_id":0,"is_hidden":true,"description":null,)"
              R"("metadata":null,"settings":{"asset_id":null,"discount_percent":0,"discount":5.0,)"
              R"("pay_after_discount":1,"revenue_after_discount_display_flag":null,)"
              R"("auto_accept_order":0}})");
    EXPECT_EQ(fromText.toSaveMap(3, true).dump(),
              R"({"name":null,"description":null,"shop_id":3})");
    EXPECT_EQ(fromText.toSaveMap(3, false, false).dump(),
              R"({"shop_id":3,"settings":{"asset_id":null,"discount_percent":0,"discount":5.0,)"
              R"("pay_after_discount":1}})");
    SaleChannel stored = fromText;
    stored.id = 4;
    const SaleChannel hidden = stored.copyWith(false);
    EXPECT_FALSE(hidden.id);
    EXPECT_FALSE(hidden.isHidden);
    EXPECT_EQ(SaleChannel::fake().name, QStringLiteral("Kênh bán hàng của zentil"));
}

TEST(CatalogueSmallFormsTest, CategoryAndUnitAnswersFillTheirFields) {
    const Category category = Category::fromResponse(
        Json{{"category_name", "Cà phê"}, {"excise_tax", Json{{"code", "A"}}}, {"place2", "1"}});
    EXPECT_EQ(category.categoryId, 0);
    EXPECT_EQ(category.exciseTaxJson, QStringLiteral(R"({"code":"A"})"));
    EXPECT_EQ(category.place2, 1);
    EXPECT_FALSE(Category::fromResponse(Json{{"excise_tax", nullptr}}).exciseTaxJson);
    EXPECT_EQ(Category::fake().categoryGroup, 3);

    const Unit unit = Unit::fromResponse(
        Json{{"id", "5"}, {"unitname", "Ly"}, {"unit_type", 1}, {"unit_code", "L"}});
    EXPECT_EQ(unit.unitId, 5);
    EXPECT_EQ(unit.unitname, QStringLiteral("Ly"));
    EXPECT_FALSE(unit.id || unit.shopId || unit.unitValue);
}

TEST(CatalogueSmallFormsTest, UnitOfSaleFormsAndCopies) {
    UnitProduct unit(5, std::nullopt);
    unit.sellFlg = 2;
    EXPECT_EQ(unit.toJson().dump(),
              R"({"unit_id":5,"unit_name":null,"unit_exchange":null,"price":0.0,"cost_price":0.0,)"
              R"("alert_flg":0,"is_primary":null,"sell_flg":false,"last_input_price":0.0,)"
              R"("old_price":0.0,"product_barcode":null,"default_inventory_management_flg":false,)"
              R"("product_material":"[]"})");
    EXPECT_EQ(unit.exchangeOrOne(), 1);
    const UnitProduct master = UnitProduct::fromProductMasterUnitResponse(Json{
        {"id", 9}, {"unit_id", 1}, {"product_id", 3407}, {"default_inventory_management_flg", 1}});
    EXPECT_EQ(master.compositeKey, QStringLiteral("1-3407"));
    EXPECT_EQ(master.serverId, 9);
    EXPECT_EQ(master.defaultInventoryManagementFlg, 1);
    EXPECT_EQ(
        UnitProduct::fromProductMasterUnitResponse(Json::object()).defaultInventoryManagementFlg,
        0);
    const UnitProduct warehouse = UnitProduct::fromProductWarehouseUnitResponse(
        Json{{"unit_id", 2}, {"commission_details", Json::array({Json{{"product_amount", 2}}})}});
    EXPECT_EQ(warehouse.compositeKey, QStringLiteral("2-null"));
    ASSERT_EQ(warehouse.commissions.size(), 1u);
    EXPECT_EQ(warehouse.commissions[0].productAmount, 2);
}

}  // namespace

namespace {

TEST(CatalogueSmallFormsTest, RecipesAndPromotionEntriesReadTolerantly) {
    struct Case {
        const char* text;
        std::size_t count;
    };
    for (const Case& c : {Case{nullptr, 0}, Case{"", 0}, Case{"[]", 0}, Case{"no json", 0},
                          Case{R"({"product_id":1})", 1}, Case{R"([{"product_id":1},5,{}])", 2}}) {
        EXPECT_EQ(ProductMaterialDto::fromJsonString(derivedText(c.text)).size(), c.count)
            << (c.text ? c.text : "(absent)");
    }
    const std::vector<ProductMaterialDto> materials = ProductMaterialDto::fromJsonString(
        QStringLiteral(R"([{"product_type":99,"product_name":"null","units":[{"id":2}]}])"));
    EXPECT_EQ(materials[0].productType, ProductTypeEnum::product);
    EXPECT_EQ(materials[0].productName, QString());
    EXPECT_EQ(materials[0].exchange, 1);
    EXPECT_EQ(materials[0].units.at(0).exchange, 0);
    const QString written =
        QString::fromStdString(ProductMaterialDto::listToJson(materials).dump());
    EXPECT_EQ(ProductMaterialDto::fromJsonString(written), materials);
    EXPECT_EQ(materials[0].copyWith(std::nullopt, std::nullopt, 2).quantity, 2);

    const FoodPromotionDto entry =
        FoodPromotionDto::fromJson(Json{{"food_id", "5"}, {"is_category", "1"}, {"amount", 2}});
    EXPECT_EQ(entry.foodId, 5);
    EXPECT_EQ(entry.isCategory, true);
    EXPECT_TRUE(entry.unitMasterIds.empty());
    EXPECT_EQ(FoodPromotionDto::fromJson(Json{{"unit_master_ids", R"([{"id":3}])"}})
                  .unitMasterIds.at(0)
                  .id,
              3);
}

}  // namespace
