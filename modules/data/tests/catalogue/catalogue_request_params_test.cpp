#include <gtest/gtest.h>

#include <functional>

#include "data/catalogue/catalogue_list_repository.h"
#include "data/catalogue/category_write_params.h"
#include "data/catalogue/product_master_dto.h"
#include "data/catalogue/product_read_params.h"
#include "data/catalogue/product_write_params.h"
#include "data/catalogue/save_product_param.h"
#include "data/catalogue/topping_params.h"
#include "data/request_payload_extensions.h"

namespace {

// The current shop is 7 for every case.
class CatalogueRequestParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RequestPayloadExtensions::setSources([] { return std::optional<std::int64_t>(7); },
                                             [] { return std::optional<QString>(QStringLiteral("vi")); });
    }
    void TearDown() override { RequestPayloadExtensions::setSources({}, {}); }
};

Product paramsTestProductWithUnits() {
    Product product;
    product.productMasterId = 3;
    product.productId = 4;
    product.productName = QStringLiteral("Trà đào");
    product.costPrice = 12.5;
    UnitProduct cup(2, 4);
    cup.unitName = QStringLiteral("Ly");
    cup.price = 30000.0;
    product.units.set({cup});
    return product;
}

SaveProductParam paramsTestSaveProduct() {
    SaveProductParam p;
    p.productName = QStringLiteral("Cà phê");
    p.productCode = QString();
    p.shortName = QString();
    p.productCategoryId = 101;
    p.productPrice = 25000;
    p.places = {1, 0, 1};
    UnitProduct cup(2, std::nullopt);
    cup.unitName = QStringLiteral("Ly");
    p.units = {cup};
    return p;
}

TEST_F(CatalogueRequestParamsTest, EachRequestObjectWritesItsKeysInTheServersOrder) {
    struct Case {
        const char* name;
        std::function<Json()> map;
        const char* expected;
    };
    const Case cases[] = {
        {"new unit", [] { return CreateUnitParam(QStringLiteral("Giờ"), UnitTypeEnum::service, 2, 1).toMap(); },
         R"({"id":"","unitname":"Giờ","unit_type":2,"unit_value":2,"unit_time":1,"invalid":0})"},
        {"unit list without a kind sends an empty type", [] { return GetAllUnitsParam().toMap(); },
         R"({"type":""})"},
        {"category reorder with a shop",
         [] { return ReorderCategoryParam(101, 3, 9).toMap(); },
         R"({"product_category_id":101,"next_index":3,"shop_id":9})"},
        {"category form without a picture",
         [] {
             SaveCategoryParam p;
             p.categoryName = QStringLiteral("Trà");
             p.status = true;
             p.places = {{PlaceEnum::printer2, true}, {PlaceEnum::printer3, false}};
             return p.toMap().map;
         },
         R"({"category_name":"Trà","status":true,"allow_online_sale":false,"allow_retail_flg":false,)"
         R"("parent_id":null,"category_group":3,"category_desc":null,"is_image_change":false,"shop_id":7,)"
         R"("place1":false,"place2":true,"place3":false,"place4":false,"place5":false,"place6":false})"},
        {"master page with the defaults",
         [] { return GetProductMastersParam(1, {1, 5, 10}, QString()).toMap(); },
         R"({"available":1,"product_category_id":0,"product_name":"","apply_group_branch_price_flg":1,)"
         R"("sort_by_index":true,"sort":"ASC","sort_key":"product_name","product_type":"1,5,10","page":1,"limit":15})"},
        {"on/off switch",
         [] {
             OnOffProductParam p;
             p.productMasterId = 3;
             p.productName = QStringLiteral("Trà");
             p.productCategoryId = 101;
             p.resellerFlg = 1;
             p.available = 1;
             return p.toMap();
         },
         R"({"product_master_id":3,"product_name":"Trà","product_category_id":101,"reseller_flg":1,)"
         R"("allow_online_sale":0,"available":1,"skip_product_code":true})"},
        {"branch online sale of a master without products",
         [] { return UpdateProductMasterBranchOnlineSaleParam(3, nullptr, true).toMap(); },
         R"({"place1":0,"place2":0,"place3":0,"place4":0,"place5":0,"place6":0,)"
         R"("allow_online_sale":true,"extra_topping_flg":false,"inventory_norm":0.0})"},
        {"main branch settings with three places",
         [] {
             UpdateMainBranchProductParam p(5);
             p.places = {1, 0, 1};
             p.allowOnlineSale = true;
             return p.toMap();
         },
         R"({"allow_online_sale":1,"extra_topping_flg":0,"place1":1,"place2":0,"place3":1,)"
         R"("place4":null,"place5":null,"place6":null,"available":0,"shop_id":5})"},
        {"main branch cost price without a shop keeps the inner null",
         [] {
             UpdateMainBranchProductParam p;
             p.costPrice = 8000;
             return p.getMapCostPrice();
         },
         R"({"data":[{"cost_price":8000.0,"shop_id":null}]})"},
        {"product reorder", [] { return ReorderProductParam(4, 6).toMap(); },
         R"({"product_id":4,"next_index":6})"},
        {"variant update", [] { return paramsTestProductWithUnits().toMapUpdate(); },
         R"({"product_name":"Trà đào","product_code":null,"cost_price":12.5,"last_input_price":null,)"
         R"("units":[{"unit_id":2,"unit_name":"Ly","product_barcode":null,"price":30000.0,"old_price":null}]})"},
        {"new topping always on sale at no price",
         [] {
             SaveToppingProductParam p;
             p.productName = QStringLiteral("Trân châu");
             p.productCode = QStringLiteral("TC");
             p.allowOnlineSale = true;
             return p.toMap();
         },
         R"({"product_name":"Trân châu","product_code":"TC","product_type":6,"product_price":0,)"
         R"("allow_online_sale":1,"available":1,"unit_list":[{"unit_id":null,"unit_name":"",)"
         R"("unit_exchange":1,"price":0,"sell_flg":1,"alert_flg":0,"is_primary":1,"invalid":0}]})"},
        {"code check of a new product sends a null master",
         [] {
             CheckExistsProductCodeParam p;
             p.productCode = QStringLiteral("SP1");
             return p.toMap();
         },
         R"({"product_code":"SP1","product_master_id":null})"},
        {"new topping link without lists",
         [] {
             SaveLinkToppingParam p;
             p.productName = QStringLiteral("Link");
             p.categoryIds = std::vector<std::int64_t>{};
             return p.toMap();
         },
         R"({"product_name":"Link","available":1,"unit_list":[{"unit_id":0,"unit_name":"",)"
         R"("unit_exchange":1,"price":0,"sell_flg":1,"alert_flg":0,"is_primary":1,"invalid":0}],)"
         R"("combo":"[]","product_type":4,"reseller_flg":1,"topping_flg":1})"},
        {"topping link of master 42 with two categories",
         [] {
             SaveLinkToppingParam p(9);
             p.productName = QStringLiteral("Link");
             p.productMasterId = 42;
             p.productCode = QStringLiteral("L1");
             p.available = false;
             p.categoryIds = std::vector<std::int64_t>{3, 7};
             Json map = p.toMap();
             map.erase("unit_list");
             return map;
         },
         R"({"id":42,"product_master_id":42,"product_code":"L1","product_name":"Link","available":0,)"
         R"("multiple_product_category_ids":"[3,7]","combo":"[]","product_type":4,"reseller_flg":1,)"
         R"("topping_flg":1,"shop_id":9})"},
        {"topping group without a largest choice",
         [] {
             SaveToppingGroupParam p;
             p.title = QStringLiteral("Thêm");
             p.groupLocalId = QStringLiteral("g1");
             p.available = false;
             p.selectType = 2;
             Json map = p.toMap();
             map.erase("unit_list");
             return map;
         },
         R"({"available":0,"product_price":0,"product_price_online":0,"product_type":7,"reseller_flg":1,)"
         R"("topping_flg":0,"combo":"[{\"title\":\"Thêm\",\"group_local_id\":\"g1\",\"select_type\":2,)"
         R"(\"show_option\":0,\"available\":0,\"reseller_flg\":1,\"allow_online_sale\":1,\"products\":[]}]"})"},
        {"product search with excluded ids",
         [] {
             GetProductsParam p;
             p.productName = QStringLiteral("tra");
             p.excludedProducts = std::vector<std::int64_t>{12, 15};
             p.page = 2;
             p.limit = 15;
             return p.toMap();
         },
         R"({"product_name":"tra","excluded_products":"[12, 15]","page":2,"limit":15})"},
        {"product search without excluded ids sends none",
         [] {
             GetProductsParam p;
             p.productType = std::vector<std::int64_t>{1, 2};
             return p.toMap();
         },
         R"({"product_type":"1,2"})"},
        {"one product with its toppings", [] { return ProductDetailParams(15).toMap(); },
         R"({"product_id":15,"get_topping":1})"},
        {"gift categories send no page",
         [] {
             GiftExchangeParam p;
             p.exchangeId = 7;
             p.getCategoryList = 1;
             return p.toMap();
         },
         R"({"exchange_id":7,"get_category_list":1,"source":"app"})"},
        {"gift programme page",
         [] {
             GiftExchangeParam p;
             p.page = 2;
             return p.toMap();
         },
         R"({"page":2,"limit":20,"source":"app"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.map().dump(), std::string(c.expected));
    }
}

TEST_F(CatalogueRequestParamsTest, SaveProductFormsFollowTheEditorsChoices) {
    SaveProductParam p = paramsTestSaveProduct();
    const Json update = p.toMapUpdate();
    // Empty code and short name go as null, absent prices and norm as 0.0.
    EXPECT_TRUE(update["product_code"].is_null());
    EXPECT_TRUE(update["short_name"].is_null());
    EXPECT_EQ(update["product_tax"].dump(), "0.0");
    EXPECT_EQ(update["inventory_norm"].dump(), "0.0");
    EXPECT_EQ(update["cost_price"].dump(), "0.0");
    EXPECT_EQ(update["place3"], 1);
    EXPECT_TRUE(update["place4"].is_null());
    EXPECT_FALSE(update.contains("product_name_translations"));
    EXPECT_EQ(update["unit_list"].size(), 1u);
    EXPECT_EQ(update["unit_list"][0]["shop_id"], 7);
    EXPECT_EQ(update["feature"], Json::array());
    EXPECT_EQ(update["variants"], Json::array());
    // The common part comes first, in the server's order; the update's own keys last.
    std::vector<std::string> keys;
    for (auto it = update.begin(); it != update.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5),
              (std::vector<std::string>{"id", "product_master_id", "product_name", "product_code",
                                        "product_barcode"}));
    EXPECT_EQ(std::vector<std::string>(keys.end() - 4, keys.end()),
              (std::vector<std::string>{"unit_list", "price_adjustments", "feature", "variants"}));

    // With variants an update carries no units.
    p.variants = Json::array({Json{{"variant_name", "M"}}});
    EXPECT_FALSE(p.toMapUpdate().contains("unit_list"));

    // A create without images or variants.
    p.variants.reset();
    const Json create = p.toMapCreate().map;
    EXPECT_FALSE(create.contains("thumbnails"));
    EXPECT_FALSE(create.contains("variants"));
    EXPECT_EQ(create["feature"], "[]");
    EXPECT_EQ(create["price_adjustments"], Json::array());
    EXPECT_TRUE(create["id"].is_null());
}

TEST_F(CatalogueRequestParamsTest, AnUnreadablePictureFailsTheFormBeforeAnythingIsSent) {
    SaveProductParam p = paramsTestSaveProduct();
    p.images = std::vector<ProductThumbnailParam>{{QStringLiteral("/nonexistent/a.png"), true}};
    EXPECT_THROW(p.toMapCreate(), std::runtime_error);
    EXPECT_THROW(p.getJsonThumbnail2(), std::runtime_error);
    SaveCategoryParam category;
    category.thumbnailPath = QStringLiteral("/nonexistent/c.png");
    EXPECT_THROW(category.toMap(), std::runtime_error);
}

TEST(CatalogueAnswersTest, ProductCodeCheckAnswers) {
    struct Case {
        const char* data;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"true", true},
        {R"("1")", true},
        {R"({"exists":1})", true},
        {R"({"is_exists":"false"})", false},
        {R"({"result":1.0})", true},
        {R"({"exists":2})", false},
        {"0", false},
        // Nothing says taken or free: no answer, never "free".
        {"{}", std::nullopt},
        {R"("maybe")", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(productCodeExistsAnswer(Json::parse(c.data)), c.expected);
    }
}

TEST(CatalogueAnswersTest, TranslationsSkipEntriesWithoutALanguage) {
    const auto list = ProductTranslationDto::fromJsonString(QStringLiteral(
        R"([{"langcode":"en","text":"Tea"},{"langcode":"  ","text":"x"},{"langcode":"null"},7,{"langcode":"ja","text":null}])"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (ProductTranslationDto{QStringLiteral("en"), QStringLiteral("Tea"), QString()}));
    EXPECT_EQ(list[1], (ProductTranslationDto{QStringLiteral("ja"), QString(), QString()}));
    EXPECT_TRUE(ProductTranslationDto::fromJsonString(QStringLiteral("not json")).empty());
    EXPECT_EQ(ProductTranslationDto::fromJsonString(QStringLiteral(R"({"langcode":"ko"})")).size(), 1u);
}

TEST(CatalogueAnswersTest, GiftProductsReadTheirOwnShortForm) {
    const Product gift = productFromGiftExchange(Json::parse(
        R"({"exchange_gift_id":3,"point":"12.5","product_id":"8","category_name":"Quà",
            "automatically_create_inventory":1,"automatically_create_inventory_items":0})"));
    EXPECT_EQ(gift.exChangeGiftId, 3);
    EXPECT_EQ(gift.point, 12.5);
    EXPECT_EQ(gift.productId, 8);
    EXPECT_EQ(gift.productCategoryName, QStringLiteral("Quà"));
    EXPECT_EQ(gift.automaticallyCreateInventory, 1);
    EXPECT_TRUE(gift.units.empty());
    EXPECT_EQ(GiftExchangeDto::fromJson(Json::parse(R"({"id":7,"rank_applies":"1,2"})")).rankApplies,
              (std::vector<std::int64_t>{1, 2}));
}

TEST(CatalogueAnswersTest, ReorderMovesCountTheLandingPosition) {
    EXPECT_EQ(ReorderProductParam::nextIndexForMove(5, 2), 3);
    EXPECT_EQ(ReorderProductParam::nextIndexForMove(2, 6), 6);
}

TEST(CatalogueAnswersTest, MasterAnswersGiveTheMasterAndItsVariants) {
    struct Case {
        const char* name;
        const char* master;
        std::function<void(const ProductMasterDto&)> check;
    };
    const Case cases[] = {
        {"no variants", R"({"product_master_id":3,"readonly":1,"product_thumbnail2":"b.png"})",
         [](const ProductMasterDto& m) {
             EXPECT_TRUE(m.products.empty());
             EXPECT_FALSE(m.hasVariants);
             EXPECT_FALSE(m.unitId);
             EXPECT_FALSE(m.priceAdjustments);
             EXPECT_TRUE(m.readonly);
             EXPECT_EQ(m.images, (QStringList{"", "b.png", "", ""}));
             EXPECT_EQ(m.productType, ProductTypeEnum::product);
         }},
        {"one named variant, features merged by name",
         R"({"product_master_id":3,"has_variants":0,"product_type":0,
             "feature":[{"name":"Size","value":["M"]},{"name":"Size","value":["L"]}],
             "products":[{"product_id":4,"variant_name":"M","readonly":1,
                          "units":[{"unit_id":2,"sell_flg":0},{"unit_id":5,"sell_flg":0}]}]})",
         [](const ProductMasterDto& m) {
             EXPECT_TRUE(m.hasVariants);
             ASSERT_EQ(m.features.size(), 1u);
             EXPECT_EQ(m.features[0].second, (QStringList{"M", "L"}));
             EXPECT_TRUE(m.readonly);
             EXPECT_EQ(m.unitId, 2);
             ASSERT_EQ(m.products.size(), 1u);
             const Product& p = m.products[0];
             EXPECT_EQ(p.productMasterId, 3);
             EXPECT_FALSE(p.sellUnitId);
             EXPECT_EQ(p.units.size(), 2u);
             EXPECT_EQ(p.inventoryTrackingType, QStringLiteral("quantity"));
         }},
        {"the master fills what a variant lacks",
         R"({"product_master_id":3,"description":"d","product_tax":8,"available":1,
             "category":{"category_id":9,"category_name":"Trà"},
             "products":[{"product_name":"A","units":[{"unit_id":2,"sell_flg":1,"unit_name":"Ly"}],
                          "combo":[{"group_local_id":"g","products":[]}]},{"product_id":6}]})",
         [](const ProductMasterDto& m) {
             EXPECT_TRUE(m.hasVariants);
             EXPECT_EQ(m.categoryId, 9);
             EXPECT_TRUE(m.available);
             const Product& p = m.products[0];
             EXPECT_EQ(p.description, QStringLiteral("d"));
             EXPECT_EQ(p.productTax, 8.0);
             EXPECT_EQ(p.productCategoryName, QStringLiteral("Trà"));
             EXPECT_EQ(p.sellUnitName, QStringLiteral("Ly"));
             ASSERT_EQ(p.comboGroups.size(), 1u);
             EXPECT_EQ(p.comboGroups[0].productId, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(ProductMasterDto::fromResponse(Json::parse(c.master)));
    }
    const ProductMasterDto master = ProductMasterDto::fromResponse(Json::parse(
        R"({"product_master_id":3,"available":1,"product_barcode":"89","open_price":5})"));
    const ProductMasterDto off = master.copyWith(false);
    EXPECT_FALSE(off.available);
    EXPECT_EQ(off.productBarcode, master.productBarcode);
    EXPECT_EQ(off.openPrice, master.openPrice);
}

}  // namespace
