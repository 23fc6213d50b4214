#include <gtest/gtest.h>

#include <functional>

#include "catalogue_fixture.h"
#include "data/catalogue/product_mapper.h"
#include "data/entities/catalogue/product.h"

namespace {

Json productMapperUnit(std::int64_t unitId, int sell, int primary, const char* barcode = "") {
    return Json{{"unit_id", unitId},
                {"unit_name", "U" + std::to_string(unitId)},
                {"sell_flg", sell},
                {"is_primary", primary},
                {"product_barcode", barcode}};
}

TEST(ProductMapperTest, MapsTheFixturesServerProductsWithTheirRelations) {
    catalogue_fixture::Options options;
    options.productCount = 60;
    const catalogue_fixture::Catalogue catalogue = catalogue_fixture::makeCatalogue(options);
    const ProductMapper mapper;
    for (std::size_t i = 0; i < catalogue.products.size(); ++i) {
        SCOPED_TRACE(i);
        const Product& expected = catalogue.products[i];
        const Product mapped = mapper.mapToEntity(catalogue.productsJson[i]);
        EXPECT_EQ(mapped.productId, expected.productId);
        EXPECT_EQ(mapped.productName, expected.productName);
        EXPECT_EQ(mapped.productNameNoDiacritics, expected.productNameNoDiacritics);
        EXPECT_EQ(mapped.productPrice, expected.productPrice);
        EXPECT_EQ(mapped.price, expected.productPrice);
        EXPECT_EQ(mapped.topupFlg, expected.topupFlg);
        EXPECT_EQ(mapped.inventoryTrackingType, expected.inventoryTrackingType);
        EXPECT_EQ(mapped.productNameTranslations, expected.productNameTranslations);
        EXPECT_EQ(mapped.unitBarcode, expected.unitBarcode);
        EXPECT_EQ(mapped.units.size(), expected.units.size());
        EXPECT_EQ(mapped.optionGroups.size(), expected.optionGroups.size());
        EXPECT_EQ(mapped.comboGroups.size(), expected.comboGroups.size());
        EXPECT_EQ(mapped.priceAdjustmentsJson, QStringLiteral("[]"));
        EXPECT_FALSE(mapped.id.has_value());
    }
}

TEST(ProductMapperTest, DefaultsAndConversionsPerAnswer) {
    struct Case {
        const char* name;
        Json product;
        std::function<void(const Product&)> check;
    };
    const Case cases[] = {
        {"the unit for sale gives the product's unit",
         Json{{"product_id", 1},
              {"product_master_unit",
               Json::array({productMapperUnit(2, 0, 1), productMapperUnit(5, 1, 0)})}},
         [](const Product& p) {
             EXPECT_EQ(p.unitId, 5);
             EXPECT_EQ(p.unitName, QStringLiteral("U5"));
         }},
        {"else the primary unit",
         Json{{"units", Json::array({productMapperUnit(3, 0, 0), productMapperUnit(2, 0, 1)})}},
         [](const Product& p) { EXPECT_EQ(p.unitId, 2); }},
        {"else the first unit",
         Json{{"units", Json::array({productMapperUnit(7, 0, 0), productMapperUnit(8, 0, 0)})}},
         [](const Product& p) { EXPECT_EQ(p.unitId, 7); }},
        {"the product's own unit wins",
         Json{{"unit_id", 9}, {"unit_name", "Ly"}, {"units", Json::array({productMapperUnit(7, 1, 1)})}},
         [](const Product& p) {
             EXPECT_EQ(p.unitId, 9);
             EXPECT_EQ(p.unitName, QStringLiteral("Ly"));
         }},
        {"no price, no tracking type, no units",
         Json{{"product_id", 4}},
         [](const Product& p) {
             EXPECT_EQ(p.productPrice, 0.0);
             EXPECT_EQ(p.price, 0.0);
             EXPECT_EQ(p.inventoryTrackingType, QStringLiteral("quantity"));
             EXPECT_FALSE(p.unitId.has_value());
             EXPECT_FALSE(p.unitBarcode.has_value());
             EXPECT_EQ(p.quantityInStock, 0.0);
             EXPECT_EQ(p.allowOverselling, 0);
             EXPECT_EQ(p.likeFlg, 0);
             EXPECT_EQ(p.allowOnlineSale, 0);
             EXPECT_EQ(p.productNameNoDiacritics, QStringLiteral(""));
         }},
        {"unit barcodes joined, empty ones left out",
         Json{{"units", Json::array({productMapperUnit(1, 1, 1, "A1"), productMapperUnit(2, 0, 0),
                                     productMapperUnit(3, 0, 0, "B2")})}},
         [](const Product& p) {
             EXPECT_EQ(p.unitBarcode, QStringLiteral("A1,B2"));
             EXPECT_EQ(p.units.size(), 3u);
         }},
        {"groups of a product without id are bound to -1",
         Json{{"options", Json::array({Json{{"group_local_id", "g"}, {"title", "Topping"}}})},
              {"combo", Json::array({Json{{"group_local_id", "c"}, {"title", "Món"}}})}},
         [](const Product& p) {
             ASSERT_EQ(p.optionGroups.size(), 1u);
             EXPECT_EQ(p.optionGroups[0].productId, -1);
             ASSERT_EQ(p.comboGroups.size(), 1u);
             EXPECT_EQ(p.comboGroups[0].productId, -1);
         }},
        {"category ids from a JSON array text, a plain list, an array",
         Json{{"multiple_product_category_ids", "[1,2]"},
              {"default_product_ids", Json::array({5, 6})}},
         [](const Product& p) {
             EXPECT_EQ(p.multipleProductCategoryIds, QStringList({"1", "2"}));
             EXPECT_EQ(p.defaultProductIds, QStringList({"5", "6"}));
         }},
        {"comma-separated ids",
         Json{{"multiple_product_category_ids", "3,4"}},
         [](const Product& p) {
             EXPECT_EQ(p.multipleProductCategoryIds, QStringList({"3", "4"}));
             EXPECT_FALSE(p.defaultProductIds.has_value());
         }},
        {"price adjustments in the stored form",
         Json{{"price_adjustments",
               Json::array({Json{{"id", 3}, {"name", "Tối"}, {"time_apply_type", 1},
                                 {"time_from", "18:00"}, {"time_to", "22:00"},
                                 {"day_of_week", "[1,2]"}}})}},
         [](const Product& p) {
             EXPECT_EQ(p.priceAdjustmentsJson,
                       QString::fromUtf8(R"([{"name":"Tối","time_apply_type":1,"time_from":"18:00",)"
                                         R"("time_to":"22:00","adjustment_percent":null,)"
                                         R"("adjustment_price":0.0,"day_of_week":[1,2]}])"));
             ASSERT_EQ(p.priceAdjustments().size(), 1u);
         }},
        {"tax objects as JSON text, anything else as none",
         Json{{"tax_type", Json{{"id", 2}, {"vat_percent", 8}}}, {"excise_tax", 5},
              {"service_subject_config", Json::object()}},
         [](const Product& p) {
             EXPECT_EQ(p.taxTypeJson, QStringLiteral(R"({"id":2,"vat_percent":8})"));
             EXPECT_FALSE(p.exciseTaxJson.has_value());
             EXPECT_FALSE(p.serviceSubjectConfigJson.has_value());
         }},
        {"accent-free name and a fractional buy price cut",
         Json{{"product_name", "Đá xay"}, {"buy_price", 12.7}},
         [](const Product& p) {
             EXPECT_EQ(p.productNameNoDiacritics, QStringLiteral("Da xay"));
             EXPECT_EQ(p.buyPrice, 12);
         }},
        {"no object at all maps to an empty product",
         Json::array(),
         [](const Product& p) {
             EXPECT_FALSE(p.productId.has_value());
             EXPECT_EQ(p.units.size(), 0u);
         }},
    };
    const ProductMapper mapper;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(mapper.mapToEntity(c.product));
    }
}

}  // namespace
