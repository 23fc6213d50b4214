#include <gtest/gtest.h>

#include "data/entities/catalogue/product_option_group.h"
#include "data/entities/order/entity_format_error.h"

namespace {

std::string optionText(const Json& json) {
    return json.dump();
}

ProductOptionItem optionSample() {
    ProductOptionItem item(QStringLiteral("Trân châu"), 5000);
    item.localId = QStringLiteral("t1");
    item.groupId = QStringLiteral("g1");
    item.quantity = 2;
    item.productPrice = 6000;
    item.productMasterId = 70;
    item.productId = 7;
    item.unitId = 1;
    item.unitName = QStringLiteral("Ly");
    item.unitExchange = 1;
    item.isUpsize = false;
    item.code = QStringLiteral("TC");
    item.isProduct = false;
    item.editableFlg = 0;
    item.repeatType = 1;
    item.grandTotal = 99;
    item.productType = 6;
    item.parentProductId = 42;
    item.rekey();
    return item;
}

TEST(OptionJsonTest, EveryWriterPutsItsKeysInTheirOrder) {
    ProductOptionItem withUnits = optionSample();
    UnitProduct unit(1, 7);
    unit.unitName = QStringLiteral("Ly");
    unit.price = 5000;
    unit.sellFlg = 1;
    withUnits.units = std::vector<UnitProduct>{unit};
    ProductOptionItem nan = optionSample();
    nan.quantity = std::nan("");
    ProductOptionGroup group(QStringLiteral("g1"), 42, QStringLiteral("Topping"), 3, 2, 2, 1, 1,
                             std::nullopt, std::nullopt, 0);
    group.products.set({optionSample()});

    struct Case {
        const char* name;
        Json written;
        const char* expected;
    };
    const Case cases[] = {
        {"item map", optionSample().toMap(1),
         R"({"local_id":"t1","group_id":"g1","group_local_id":"g1","name":"Trân châu",)"
         R"("quantity":2.0,"price":5000.0,"product_price":6000.0,"product_master_id":70,)"
         R"("product_id":7,"unit_id":1,"unit_name":"Ly","unit_exchange":1.0,"quantitative":null,)"
         R"("combo_price":null,"vat_percent":null,"vat_price":null,"is_upsize":false,)"
         R"("is_upsell":null,"model_type":null,"code":"TC","is_product":false,"discount_id":null,)"
         R"("discount_price":null,"discount_percent":null,"discount_reason":null,)"
         R"("editable_flg":0})"},
        {"item upload", optionSample().toMap(1, true), nullptr},
        {"item with units", withUnits.toMap(1), nullptr},
        {"item whose quantity is not a number", nan.toMap(1), nullptr},
        {"item treatment", optionSample().toTreatmentJson(),
         R"({"local_id":"t1","group_local_id":"g1","product_master_id":70,"product_id":7,)"
         R"("product_type":6,"name":"Trân châu","quantity":2.0,"repeat_type":1,"price":5000.0,)"
         R"("product_price":6000.0,"editable_flg":0,"grand_total":10000.0})"},
        {"group map", group.toMap(1), nullptr},
        {"group treatment", group.toTreatmentJson(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected) {
            EXPECT_EQ(optionText(c.written), c.expected);
        }
    }
    EXPECT_EQ(optionText(cases[1].written).substr(0, 13), R"({"id":"t1","g)");
    EXPECT_FALSE(cases[1].written.contains("local_id"));
    const std::string units = optionText(cases[2].written);
    EXPECT_NE(units.find(R"("editable_flg":0,"product_master_unit":[{"shop_id":1,)"
                         R"("product_master_id":70,"unit_id":1,"unit_name":"Ly")"),
              std::string::npos)
        << units;
    EXPECT_EQ(cases[3].written["quantity"], Json(0.0));
    std::string groupKeys;
    for (auto it = cases[5].written.begin(); it != cases[5].written.end(); ++it) {
        groupKeys += it.key() + ",";
    }
    EXPECT_EQ(groupKeys,
              "title,group_local_id,select_type,max_choose,show_option,available,reseller_flg,"
              "allow_online_sale,products,topping_flg,product_master_id,");
    EXPECT_EQ(cases[5].written["reseller_flg"], 1);
    std::string treatmentKeys;
    for (auto it = cases[6].written.begin(); it != cases[6].written.end(); ++it) {
        treatmentKeys += it.key() + ",";
    }
    EXPECT_EQ(treatmentKeys, "group_local_id,title,max_choose,select_type,products,");
}

TEST(OptionJsonTest, ReadersTakeTheirKeysAndDefaults) {
    struct Case {
        const char* name;
        const char* input;
        ProductOptionItem (*read)(const Json&);
        const char* expected;  // the read item's map form (shop 1)
    };
    auto fromMap = [](const Json& j) { return ProductOptionItem::fromMap(j, 42); };
    auto fromOld = [](const Json& j) { return ProductOptionItem::fromOldMap(j, 42); };
    auto fromResponse = [](const Json& j) { return ProductOptionItem::fromResponse(j, 42); };
    const char* kItemKeysTail =
        R"("quantitative":null,"combo_price":null,"vat_percent":null,"vat_price":null,)"
        R"("is_upsize":null,"is_upsell":null,"model_type":null,"code":null,"is_product":null,)"
        R"("discount_id":null,"discount_price":null,"discount_percent":null,)"
        R"("discount_reason":null,"editable_flg":null})";
    const std::string mapNoQuantity =
        std::string(R"({"local_id":"t1","group_id":"g1","group_local_id":"g1","name":"",)"
                    R"("quantity":1.0,"price":5000.0,"product_price":5000.0,)"
                    R"("product_master_id":null,"product_id":0,"unit_id":null,"unit_name":null,)"
                    R"("unit_exchange":null,)") +
        kItemKeysTail;
    const std::string oldForm =
        std::string(R"({"local_id":"t1","group_id":"g1","group_local_id":"g1","name":"",)"
                    R"("quantity":0.0,"price":5000.0,"product_price":7000.0,)"
                    R"("product_master_id":null,"product_id":0,"unit_id":null,"unit_name":null,)"
                    R"("unit_exchange":null,"quantitative":null,"combo_price":null,)"
                    R"("vat_percent":null,"vat_price":null,"is_upsize":false,"is_upsell":null,)"
                    R"("model_type":null,"code":null,"is_product":false,"discount_id":null,)"
                    R"("discount_price":null,"discount_percent":null,"discount_reason":null,)"
                    R"("editable_flg":null})");
    const Case cases[] = {
        {"map without quantity, id as local id, group_local_id as group",
         R"({"id":"t1","group_local_id":"g1","price":"5000"})", fromMap, mapNoQuantity.c_str()},
        {"old map: productPrice fallback, quantity 0",
         R"({"local_id":"t1","group_id":"g1","price":5000,"productPrice":7000,"quantity":3})",
         fromOld, oldForm.c_str()},
        {"map with a price that is no number", R"({"price":"abc"})", fromMap, nullptr},
        {"response without unit factor or recipe amount",
         R"({"local_id":"t1","group_local_id":"g1","name":"x","price":5000})", fromResponse,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProductOptionItem item = c.read(Json::parse(c.input));
        EXPECT_EQ(item.parentProductId, 42);
        EXPECT_FALSE(item.parentOrderItemId);
        if (c.expected) EXPECT_EQ(optionText(item.toMap(1)), c.expected);
    }
    EXPECT_EQ(fromMap(Json::parse(cases[2].input)).price, 0);
    const ProductOptionItem response = fromResponse(Json::parse(cases[3].input));
    EXPECT_FALSE(response.unitExchange) << "multiplies stock deductions: empty counts as 1";
    EXPECT_FALSE(response.quantitative);
    EXPECT_EQ(response.unitId, 0);
    EXPECT_EQ(response.comboPrice, 0);
    EXPECT_EQ(response.productPrice, 5000);
}

TEST(OptionJsonTest, MapFormsReadBackWhatTheyWrite) {
    const ProductOptionItem item = optionSample();
    for (bool fromSync : {false, true}) {
        const ProductOptionItem back =
            ProductOptionItem::fromMap(item.toMap(1, fromSync), 42, QStringLiteral("L9"));
        EXPECT_EQ(back.localId, QStringLiteral("t1"));
        EXPECT_EQ(back.compositeId, QStringLiteral("t1-42-L9"));
        EXPECT_EQ(back.price, 5000);
        EXPECT_FALSE(back.repeatType || back.grandTotal || back.productType || back.units);
    }
    ProductOptionGroup group(QStringLiteral("g1"), 42, QStringLiteral("Topping"), 3, 2, 1, 1, 1, 70,
                             std::nullopt, 0);
    group.products.set({item});
    const ProductOptionGroup back = ProductOptionGroup::fromMap(group.toMap(1), 42);
    EXPECT_EQ(back.resellerFlg, 1);
    EXPECT_EQ(back.showOption, 1);
    EXPECT_EQ(back.toppingFlg, 1);
    ASSERT_EQ(back.products.size(), 1u);
    EXPECT_EQ(back.products[0].compositeId, QStringLiteral("t1-42-null"));

    const ProductOptionGroup fromTreatment =
        ProductOptionGroup::fromMap(group.toTreatmentJson(), 5);
    EXPECT_EQ(fromTreatment.showOption, 2);
    EXPECT_EQ(fromTreatment.available, 1);
    EXPECT_FALSE(fromTreatment.toppingFlg);
    EXPECT_EQ(fromTreatment.products[0].parentProductId, 5);

    const ProductOptionGroup empty = ProductOptionGroup::fromMap(Json::object(), 42);
    EXPECT_EQ(empty.compositeId, QStringLiteral("-42"));
    EXPECT_EQ(empty.selectType, 0);
    EXPECT_EQ(empty.showOption, 2);
    EXPECT_EQ(empty.available, 1);
    EXPECT_TRUE(empty.products.empty());
}

TEST(OptionJsonTest, NestedOptionsFromOutsideAreBoundedInDepth) {
    Json map = Json{{"local_id", "leaf"}};
    for (int i = 0; i < 200; ++i)
        map = Json{{"local_id", "n"}, {"nested_options", Json::array({map})}};
    const ProductOptionItem item = ProductOptionItem::fromMap(map, 42);
    int depth = 0;
    const ProductOptionItem* at = &item;
    while (at->nestedOptions && !at->nestedOptions->empty()) {
        at = &(*at->nestedOptions)[0];
        ++depth;
    }
    EXPECT_EQ(depth, OrderDataLimits::kMaxNestedOptionDepth);
    // The group reader and the written form stay bounded too.
    const ProductOptionGroup group =
        ProductOptionGroup::fromMap(Json{{"products", Json::array({map})}}, 42);
    ASSERT_EQ(group.products.size(), 1u);
    const Json written = item.toMap(1);
    EXPECT_FALSE(written.dump().empty());
}

}  // namespace
