#include "domain/category_use_case.h"
#include "domain/product_use_case.h"
#include "domain/unit_use_case.h"

#include "data/app_database.h"
#include "data/catalogue/catalogue_list_repository.h"
#include "data/catalogue/category_write_params.h"
#include "data/catalogue/product_local.h"
#include "data/catalogue/product_master_dto.h"
#include "data/catalogue/product_read_params.h"
#include "data/catalogue/product_remote.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_write_params.h"
#include "data/catalogue/save_product_param.h"
#include "data/catalogue/topping_params.h"
#include "data/entities/catalogue/category.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/unit.h"
#include "data/request_payload_extensions.h"
#include "data/store/box.h"
#include "data/store/store_model.h"
#include "local_cloud/local_cloud.h"
#include "network/error_handler.h"
#include "network/form_encoding.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "config_cloud_fixture.h"
#include "sync_wait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The three catalogue use cases over ConfigCloudFixture's store and client, with local_cloud's
// demo shop cut to its first 30 products, all downloaded. Announcements are recorded, not sent.
class CatalogueWritesTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        auto lists = std::make_shared<CatalogueListRepositoryImpl>(
            std::make_shared<CatalogueListRemoteImpl>(clientSource()),
            std::make_shared<CatalogueListLocalImpl>(database_));
        units_ = std::make_unique<UnitUseCase>(lists);
        categories_ = std::make_unique<CategoryUseCase>(lists);
        products_ = std::make_unique<ProductUseCase>(std::make_shared<ProductRepositoryImpl>(
            std::make_shared<ProductRemoteImpl>(clientSource()), std::make_shared<ProductLocalImpl>(database_)));
        const CatalogueAnnounce record = [this](SyncDataType type) {
            announced_.push_back({type,
                                  cloud_.requests().empty() ? QString() : cloud_.requests().back().path,
                                  probe_ ? probe_() : std::string()});
        };
        units_->setAnnounce(record);
        categories_->setAnnounce(record);
        products_->setAnnounce(record);
        // The account's branches: the demo shop and shop 9.
        const std::int64_t shop = shopId_;
        const OwnBranchCheck branches = [shop](std::int64_t id) { return id == shop || id == 9; };
        units_->setOwnBranchCheck(branches);
        categories_->setOwnBranchCheck(branches);
        products_->setOwnBranchCheck(branches);
        Json& products = local_cloud::catalogueDemoState(cloud_)["products"];
        Json kept = Json::array();
        for (std::size_t i = 0; i < 30; ++i) kept.push_back(products[i]);
        products = std::move(kept);
        syncWait(products_->syncProducts());
        syncWait(categories_->syncCategories());
        syncWait(units_->syncUnits());
        cloud_.clearRequests();
    }


    std::string shopText() const { return std::to_string(shopId_); }
    // `text` with every "$SHOP" replaced by the demo shop's id.
    std::string withShop(std::string text) const {
        for (std::size_t at = text.find("$SHOP"); at != std::string::npos; at = text.find("$SHOP")) {
            text.replace(at, 5, shopText());
        }
        return text;
    }
    std::optional<Product> stored(std::int64_t productId) {
        return store_->box<Product>().query(store::P<&Product::productId>.equals(productId)).findFirst();
    }
    // A stored product with option groups (the demo shop gives every third plain product some).
    Product productWithToppings() {
        for (Product& p : store_->box<Product>().getAll()) {
            if (!p.optionGroups.empty()) return p;
        }
        ADD_FAILURE() << "no product with option groups";
        return Product();
    }
    ProductMasterDto masterOf(std::int64_t productId) {
        return syncWait(products_->getProductMasterById(productId, std::nullopt));
    }
    QString writeFile(const QString& name, const QByteArray& content) {
        QFile file(dir_.path() + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    struct Announced {
        SyncDataType type;
        QString lastPath;  // of the last request the server had received
        std::string probe;
    };

    std::unique_ptr<ProductUseCase> products_;
    std::unique_ptr<UnitUseCase> units_;
    std::unique_ptr<CategoryUseCase> categories_;
    std::vector<Announced> announced_;
    std::function<std::string()> probe_;
};

SaveProductParam catalogueWritesSaveParam(std::optional<std::int64_t> masterId) {
    SaveProductParam p;
    p.productMasterId = masterId;
    p.productName = QStringLiteral("Bạc xỉu");
    p.productCode = QStringLiteral("BX1");
    p.productCategoryId = 100;
    p.productPrice = 29000;
    p.places = {1};
    UnitProduct cup(1, std::nullopt);
    cup.unitName = QStringLiteral("Ly");
    cup.sellFlg = 1;
    cup.isPrimary = 1;
    p.units = {cup};
    return p;
}

TEST_F(CatalogueWritesTest, EveryOperationSendsItsRequest) {
    const Json& serverProducts = local_cloud::catalogueDemoState(cloud_)["products"];
    const std::int64_t first = serverProducts[0]["product_id"];
    const std::int64_t second = serverProducts[1]["product_id"];
    const std::int64_t third = serverProducts[2]["product_id"];
    const std::string firstText = std::to_string(first);
    const std::string secondText = std::to_string(second);
    const std::string thirdText = std::to_string(third);
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* method;
        std::string path;
        std::string query;  // decoded
        std::string body;   // JSON text, or "" for none; a form as name=value lines
        bool bodyPrefixOnly = false;
    };
    const Case cases[] = {
        {"server units of one kind",
         [&] {
             GetAllUnitsParam p;
             p.unitType = UnitTypeEnum::service;
             syncWait(units_->getAllUnits(p));
         },
         "POST", "/api/getListUnit", "", withShop(R"({"shop_id":$SHOP,"locale":"vi","type":2})")},
        {"new unit",
         [&] { syncWait(units_->createUnit(CreateUnitParam(QStringLiteral("Hộp"), UnitTypeEnum::product))); },
         "POST", "/api/newUnit", "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","id":"","unitname":"Hộp","unit_type":1,)"
                  R"("unit_value":0,"unit_time":0,"invalid":0})")},
        {"category update (a form without locale)",
         [&] {
             SaveCategoryParam p;
             p.categoryId = 100;
             p.categoryName = QStringLiteral("Trà");
             p.places = {{PlaceEnum::printer1, true}};
             syncWait(categories_->updateCategory(p));
         },
         "POST", "/api/updateCategory", "",
         withShop("shop_id=$SHOP\ncategory_id=100\ncategory_name=Trà\nstatus=false\nallow_online_sale=false\n"
                  "allow_retail_flg=false\nparent_id=\ncategory_group=3\ncategory_desc=\nis_image_change=false\n"
                  "place1=true\nplace2=false\nplace3=false\nplace4=false\nplace5=false\nplace6=false\n")},
        {"category deletion", [&] { syncWait(categories_->deleteCategory(101)); }, "POST",
         "/api/deleteCategory", "", withShop(R"({"shop_id":$SHOP,"locale":"vi","category_id":101})")},
        {"category reorder (no general keys)",
         [&] { syncWait(categories_->reorderCategory(ReorderCategoryParam(102, 1))); }, "POST",
         "/api/product-categories/order-index", "", R"({"product_category_id":102,"next_index":1})"},
        {"tax category page",
         [&] {
             GetCategoriesParam p;
             p.settingTaxOption = QStringLiteral("excise_tax");
             p.page = 1;
             p.limit = 10;
             syncWait(categories_->getListCategoryTax(p));
         },
         "POST", "/api/getListCategory", "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","target_shop_id":$SHOP,)"
                  R"("setting_tax_option":"excise_tax","page":1,"limit":10})")},
        {"product search",
         [&] {
             GetProductsParam p;
             p.productName = QStringLiteral("tra");
             p.page = 1;  // a later page asked for soon after a request meets the client's paging guard
             p.limit = 15;
             syncWait(products_->getProducts(p));
         },
         "POST", "/api/getListProduct", "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","product_name":"tra","page":1,"limit":15})")},
        {"one product", [&] { syncWait(products_->getProductDetailByProductId(ProductDetailParams(15))); },
         "POST", "/api/getProductDetailByProductId", "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","product_id":15,"get_topping":1})")},
        {"top-up products", [&] { syncWait(products_->getListTopup()); }, "GET", "/api/getListTopup",
         withShop("shop_id=$SHOP"), ""},
        {"gift categories",
         [&] {
             GiftExchangeParam p;
             p.exchangeId = 7;
             p.getCategoryList = 1;
             syncWait(products_->getGiftExchangeCategorys(p));
         },
         "GET", "/api/exchange-gifts/7", withShop("shop_id=$SHOP&get_category_list=1&source=app"), ""},
        {"gift programmes",
         [&] {
             GiftExchangeParam p;
             const PagedList<GiftExchangeDto> page = syncWait(products_->getGiftExchangeList(p));
             ASSERT_EQ(page.items.size(), 1);
             EXPECT_EQ(page.items[0].id, 7);
         },
         "GET", "/api/exchange-gifts", withShop("shop_id=$SHOP&page=1&limit=20&source=app"), ""},
        {"gift products of a category",
         [&] {
             GiftExchangeParam p;
             p.exchangeId = 7;
             p.categoryId = 100;
             const PagedList<Product> page = syncWait(products_->getGiftExchangeProducts(p));
             ASSERT_FALSE(page.items.isEmpty());
             EXPECT_EQ(page.items[0].point, 10.0);
         },
         "GET", "/api/exchange-gifts/7", withShop("shop_id=$SHOP&page=1&limit=20&category_id=100&source=app"), ""},
        {"one master for another shop", [&] { syncWait(products_->getProductMasterById(first, 9)); },
         "GET", "/api/v2/product-masters/" + firstText, "shop_id=9", ""},
        {"a page of masters",
         [&] { syncWait(products_->getProductMasters(GetProductMastersParam(1, {1}, QStringLiteral("cà")))); },
         "GET", "/api/v2/product-masters",
         withShop("shop_id=$SHOP&available=1&product_category_id=0&product_name=cà&apply_group_branch_price_flg=1"
                  "&sort_by_index=true&sort=ASC&sort_key=product_name&product_type=1&page=1&limit=15"),
         ""},
        {"master update", [&] { syncWait(products_->updateProductMaster(catalogueWritesSaveParam(first))); },
         "PATCH", "/api/v2/product-masters/" + firstText, "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","id":)" + firstText + R"(,"product_master_id":)" +
                  firstText + R"(,"product_name":"Bạc xỉu","product_code":"BX1")"),
         true},
        {"on/off switch",
         [&] {
             OnOffProductParam p;
             p.productMasterId = first;
             p.productName = QStringLiteral("X");
             syncWait(products_->turnOnOffProduct(p));
         },
         "PATCH", "/api/v2/product-masters/" + firstText, "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","product_master_id":)" + firstText +
                  R"(,"product_name":"X","product_category_id":0,"reseller_flg":0,"allow_online_sale":0,)"
                  R"("available":0,"skip_product_code":true})")},
        {"availability", [&] { syncWait(products_->updateProductMasterAvailable(masterOf(first), false)); },
         "POST", "/api/v2/product-masters/" + firstText + "/available", "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","available":false})")},
        {"branch online sale",
         [&] { syncWait(products_->updateProductMasterBranchOnlineSale(masterOf(first), true)); }, "POST",
         "/api/v2/product-masters/" + firstText + "/branch", "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","place1":1,"place2":0,"place3":0,"place4":0,)"
                  R"("place5":0,"place6":0,"allow_online_sale":true,"extra_topping_flg":false,"inventory_norm":0.0})")},
        {"variant deletion for the current shop",
         [&] { syncWait(products_->deleteProductVariant(masterOf(second), second, std::nullopt)); }, "DELETE",
         "/api/v2/product-masters/" + secondText + "/" + secondText, withShop("shop_id=$SHOP"), ""},
        {"master deletion for another shop", [&] { syncWait(products_->deleteProductMaster(third, 9)); },
         "DELETE", "/api/v2/product-masters/" + thirdText, "shop_id=9", ""},
        {"product reorder", [&] { syncWait(products_->reorderProduct(ReorderProductParam(first, 3))); },
         "POST", "/api/products/order-index", "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","product_id":)" + firstText + R"(,"next_index":3})")},
        {"variant update (no general keys)",
         [&] {
             Product p = *stored(first);
             p.units.set({});
             p.productName = QStringLiteral("Tên");
             p.productCode = QStringLiteral("C1");
             p.costPrice = 1.5;
             p.lastInputPrice.reset();
             syncWait(products_->updateProduct(p, std::nullopt));
         },
         "POST", "/api/v2/product-masters/" + firstText + "/" + firstText, "",
         R"({"product_name":"Tên","product_code":"C1","cost_price":1.5,"last_input_price":null,"units":[]})"},
        {"new topping",
         [&] {
             SaveToppingProductParam p;
             p.productName = QStringLiteral("Thạch");
             p.productCode = QStringLiteral("TH");
             syncWait(products_->createToppingProduct(p));
         },
         "POST", "/api/newProduct", "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","product_name":"Thạch","product_code":"TH","product_type":6,)"
                  R"("product_price":0,"allow_online_sale":0,"available":1,"unit_list":[)"),
         true},
        {"code check",
         [&] {
             CheckExistsProductCodeParam p;
             p.productCode = QStringLiteral("TH");
             syncWait(products_->checkExistsProductCode(p));
         },
         "POST", "/api/checkExistsProductCode", "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","product_code":"TH","product_master_id":null})")},
        {"topping link update",
         [&] {
             SaveLinkToppingParam p;
             p.productName = QStringLiteral("L");
             p.productMasterId = first;
             syncWait(products_->updateLinkTopping(p));
         },
         "POST", "/api/updateProduct", "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","id":)" + firstText + R"(,"product_master_id":)" + firstText),
         true},
        {"topping group",
         [&] {
             SaveToppingGroupParam p;
             p.title = QStringLiteral("G");
             syncWait(products_->createToppingGroup(p));
         },
         "POST", "/api/createOrUpdateOptionToppingGroup", "",
         withShop(R"({"shop_id":$SHOP,"locale":"vi","available":1,"product_price":0)"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud_.clearRequests();
        ASSERT_NO_THROW(c.run());
        ASSERT_FALSE(cloud_.requests().empty());
        const local_cloud::CloudRequest& r = cloud_.requests().back();
        EXPECT_EQ(r.method.toStdString(), c.method);
        EXPECT_EQ(r.path.toStdString(), c.path);
        EXPECT_EQ(r.query.toString(QUrl::FullyDecoded).toStdString(), c.query);
        std::string body;
        if (const auto form = local_cloud::parseMultipartForm(r)) {
            for (const auto& part : *form) body += part.name.toStdString() + "=" + part.content.toStdString() + "\n";
        } else if (!r.body.isEmpty()) {
            body = r.json().dump();
        }
        if (c.bodyPrefixOnly) {
            EXPECT_EQ(body.substr(0, c.body.size()), c.body);
        } else {
            EXPECT_EQ(body, c.body);
        }
    }
}

TEST_F(CatalogueWritesTest, AMultipartCreateIsReadBackFieldByField) {
    SaveProductParam p = catalogueWritesSaveParam(std::nullopt);
    UnitProduct box(5, std::nullopt);
    box.unitName = QStringLiteral("Hộp");
    box.unitExchange = 6;
    p.units.push_back(box);
    ProductMaterialDto milk;
    milk.productId = 77;
    milk.productName = QStringLiteral("Sữa");
    milk.quantity = 0.5;
    ProductMaterialDto sugar = milk;
    sugar.productId = 78;
    p.materials = std::vector<std::vector<ProductMaterialDto>>{{milk}, {sugar}};
    p.applyMaterials();
    // A picked name holding a quote and a line break must not break the form's framing.
    const QString front = writeFile(QStringLiteral("front.png"), "PNG-1");
    const QString odd = writeFile(QStringLiteral("a\"b\nc.png"), "PNG-4");
    p.images = std::vector<ProductThumbnailParam>{{front, true}, {std::nullopt, true}, {std::nullopt, false},
                                                  {odd, true}};
    p.variants = Json::array({Json{{"variant_name", "M"}, {"values", Json::array({"M", "Đá"})}}});
    p.translations = {{QStringLiteral("en"), QStringLiteral("Milk coffee"), QString()}};
    syncWait(products_->createProductMaster(p));

    const local_cloud::CloudRequest& r = cloud_.requests().back();
    ASSERT_EQ(r.path, QStringLiteral("/api/v2/product-masters"));
    const auto parts = local_cloud::parseMultipartForm(r);
    ASSERT_TRUE(parts.has_value());
    std::map<std::string, std::string> text;
    std::vector<std::string> files;
    bool fileSeen = false;
    for (const auto& part : *parts) {
        if (part.fileName) {
            fileSeen = true;
            files.push_back(part.name.toStdString() + "=" + part.fileName->toStdString() + ":" +
                            part.content.toStdString());
        } else {
            EXPECT_FALSE(fileSeen) << "text after a file: " << part.name.toStdString();
            text[part.name.toStdString()] = part.content.toStdString();
        }
    }
    EXPECT_EQ(files, (std::vector<std::string>{"thumbnails[0][thumbnail_image]=front.png:PNG-1",
                                               "thumbnails[3][thumbnail_image]=a%22b%0Ac.png:PNG-4"}));
    const std::map<std::string, std::string> expected = {
        {"shop_id", shopText()},
        {"locale", "vi"},
        {"id", ""},                 // null as an empty field
        {"product_tax", "0.0"},     // reals keep a fraction
        {"product_price", "29000.0"},
        {"place2", ""},
        {"thumbnails[1][thumbnail_image]", "null"},
        {"thumbnails[1][is_image_change]", "1"},
        {"thumbnails[2][is_image_change]", "0"},
        {"thumbnails[0][thumbnail_image_x]", "null"},
        {"unit_list[0][unit_id]", "1"},
        {"unit_list[1][unit_id]", "5"},
        {"unit_list[1][unit_exchange]", "6.0"},
        {"unit_list[0][shop_id]", shopText()},
        {"unit_list[0][sell_flg]", "true"},
        {"variants[0][variant_name]", "M"},
        {"variants[0][values][]", "Đá"},  // plain list elements under name[]
        {"feature", "[]"},
        {"product_name_translations", R"([{"langcode":"en","text":"Milk coffee","description_text":""}])"},
    };
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(text.count(name));
        EXPECT_EQ(text[name], value);
    }
    // Each unit carries its own recipe; the product's recipe is the first unit's.
    EXPECT_NE(text["unit_list[0][product_material]"].find("\"product_id\":77"), std::string::npos);
    EXPECT_NE(text["unit_list[1][product_material]"].find("\"product_id\":78"), std::string::npos);
    EXPECT_NE(text["product_material"].find("\"product_id\":77"), std::string::npos);
    // Empty lists send no field at all.
    EXPECT_FALSE(text.count("extend_infos"));
    EXPECT_FALSE(text.count("price_adjustments"));

    // The image form of an update names plain list elements bare.
    FormMap bare;
    bare.map["ids"] = Json::array({1, 2});
    const FormData form = encodeForm(bare, FormListStyle::bareNames);
    ASSERT_EQ(form.fields.size(), 2u);
    EXPECT_EQ(form.fields[0].name, QStringLiteral("ids"));
    EXPECT_EQ(form.fields[1].name, QStringLiteral("ids"));
}

TEST_F(CatalogueWritesTest, AWriteAnnouncesAfterTheServerAndBeforeTheLocalRowsAndAFailureChangesNothing) {
    const Json& serverProducts = local_cloud::catalogueDemoState(cloud_)["products"];
    const std::int64_t first = serverProducts[0]["product_id"];
    const std::int64_t second = serverProducts[1]["product_id"];
    const auto storedCount = [this] { return std::to_string(store_->box<Product>().count()); };
    const auto storedName = [this](std::int64_t id) {
        const auto p = stored(id);
        return p ? p->productName.value_or(QString()).toStdString() : std::string("none");
    };
    struct Case {
        const char* name;
        QString path;  // the request that is made to fail
        SyncDataType type;
        std::function<std::string()> probe;  // the local state the write changes
        std::function<void()> run;
        bool readsAnswer;  // an accepted but unreadable answer fails the write
    };
    const Case cases[] = {
        {"new unit", QStringLiteral("/api/newUnit"), SyncDataType::unit,
         [this] { return std::to_string(store_->box<Unit>().count()); },
         [this] { syncWait(units_->createUnit(CreateUnitParam(QStringLiteral("Thùng"), UnitTypeEnum::product))); },
         true},
        {"new category", QStringLiteral("/api/newCategory"), SyncDataType::productGroup,
         [this] { return std::to_string(store_->box<Category>().count()); },
         [this] {
             SaveCategoryParam p;
             p.categoryName = QStringLiteral("Bánh");
             syncWait(categories_->createCategory(p));
         },
         true},
        {"category deletion", QStringLiteral("/api/deleteCategory"), SyncDataType::productGroup,
         [this] { return std::to_string(store_->box<Category>().count()); },
         [this] { syncWait(categories_->deleteCategory(103)); }, false},
        {"category reorder", QStringLiteral("/api/product-categories/order-index"), SyncDataType::productGroup,
         [this] {
             return std::to_string(*store_->box<Category>()
                                        .query(store::P<&Category::categoryId>.equals(105))
                                        .findFirst()
                                        ->orderIndexCategory);
         },
         [this] { syncWait(categories_->reorderCategory(ReorderCategoryParam(105, 1))); }, false},
        {"new product master", QStringLiteral("/api/v2/product-masters"), SyncDataType::product, storedCount,
         [this] { syncWait(products_->createProductMaster(catalogueWritesSaveParam(std::nullopt))); }, true},
        {"master update", QStringLiteral("/api/v2/product-masters/") + QString::number(first),
         SyncDataType::product, [&] { return storedName(first); },
         [&] { syncWait(products_->updateProductMaster(catalogueWritesSaveParam(first))); }, true},
        {"availability", QStringLiteral("/api/v2/product-masters/%1/available").arg(second),
         SyncDataType::product, [&] { return std::to_string(stored(second)->available.value_or(-1)); },
         [&] { syncWait(products_->updateProductMasterAvailable(masterOf(second), false)); }, false},
        {"variant deletion", QStringLiteral("/api/v2/product-masters/%1/%1").arg(second), SyncDataType::product,
         storedCount, [&] { syncWait(products_->deleteProductVariant(masterOf(second), second, std::nullopt)); },
         false},
        {"variant update", QStringLiteral("/api/v2/product-masters/%1/%1").arg(first), SyncDataType::product,
         [&] { return storedName(first); },
         [&] {
             Product p = *stored(first);
             p.productName = QStringLiteral("Đổi tên");
             syncWait(products_->updateProduct(p, std::nullopt));
         },
         true},
        {"new topping", QStringLiteral("/api/newProduct"), SyncDataType::product, storedCount,
         [this] {
             SaveToppingProductParam p;
             p.productName = QStringLiteral("Khúc bạch");
             p.productCode = QStringLiteral("KB");
             syncWait(products_->createToppingProduct(p));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe_ = c.probe;
        const std::string before = c.probe();

        // Refused by the server: nothing announced, nothing stored.
        announced_.clear();
        cloud_.failNext(c.path, local_cloud::CloudFault{.errorCode = 42, .skipHandler = true});
        EXPECT_THROW(c.run(), ErrorHandler);
        EXPECT_TRUE(announced_.empty());
        EXPECT_EQ(c.probe(), before);

        if (c.readsAnswer) {
            // Accepted with an answer nobody can read: announced, reported, nothing stored.
            announced_.clear();
            cloud_.failNext(c.path, local_cloud::CloudFault{.data = Json("garbage")});
            EXPECT_THROW(c.run(), UnreadableWriteAnswer);
            EXPECT_EQ(announced_.size(), 1u);
            EXPECT_EQ(c.probe(), before);
        }

        // Accepted: the request, then the announcement, then the local rows.
        announced_.clear();
        cloud_.clearRequests();
        ASSERT_NO_THROW(c.run());
        ASSERT_EQ(announced_.size(), 1u);
        EXPECT_EQ(announced_[0].type, c.type);
        EXPECT_EQ(announced_[0].lastPath, c.path);
        EXPECT_EQ(announced_[0].probe, before);
        EXPECT_NE(c.probe(), before);
    }
}

TEST_F(CatalogueWritesTest, MainBranchRequestsRunTogetherAndReportTheFirstFailure) {
    const std::int64_t first = local_cloud::catalogueDemoState(cloud_)["products"][0]["product_id"];
    UpdateMainBranchProductParam p;
    p.productMasterId = first;
    p.productId = first;
    p.costPrice = 9000;
    // The cost price, sent first, fails last; the last input price fails at once.
    cloud_.failNext(QStringLiteral("/api/products/costprice/%1").arg(first),
                    local_cloud::CloudFault{.errorCode = 41, .message = QStringLiteral("cost"), .delayMs = 2000});
    cloud_.failNext(QStringLiteral("/api/products/lastinputprice/%1").arg(first),
                    local_cloud::CloudFault{.errorCode = 42, .message = QStringLiteral("last input")});
    try {
        syncWait(products_->updateProductOfMainBranch(p));
        ADD_FAILURE() << "no failure reported";
    } catch (const ErrorHandler& error) {
        EXPECT_EQ(error.failure.errorCode, 42);
    }
    // All three reached the server; the branch settings were applied there.
    EXPECT_EQ(cloud_.requests().size(), 3u);
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/v2/product-masters/%1/branch").arg(first)).size(), 1u);
    EXPECT_TRUE(announced_.empty());
}

TEST_F(CatalogueWritesTest, StoredProductsKeepWhatMasterAnswersDoNotCarry) {
    Product product = productWithToppings();
    const std::int64_t id = *product.productId;
    const std::size_t groups = product.optionGroups.size();
    const std::optional<std::int64_t> order = product.orderIndexProduct;
    product.likeFlg = 1;
    product.productName = QStringLiteral("Tên trên máy");
    store_->box<Product>().put(product);

    // A switch changes its own column only.
    syncWait(products_->updateProductMasterAvailable(masterOf(id), false));
    std::optional<Product> after = stored(id);
    EXPECT_EQ(after->available, 0);
    EXPECT_EQ(after->productName, QStringLiteral("Tên trên máy"));
    EXPECT_EQ(after->optionGroups.size(), groups);
    EXPECT_EQ(after->likeFlg, 1);

    // A master answer rebuilds the row but keeps its toppings, place in the grid and favourite.
    OnOffProductParam onOff;
    onOff.productMasterId = id;
    onOff.productName = QStringLiteral("Tên mới");
    onOff.available = 1;
    syncWait(products_->turnOnOffProduct(onOff));
    after = stored(id);
    EXPECT_EQ(after->productName, QStringLiteral("Tên mới"));
    EXPECT_EQ(after->available, 1);
    EXPECT_EQ(after->optionGroups.size(), groups);
    EXPECT_EQ(after->orderIndexProduct, order);
    EXPECT_EQ(after->likeFlg, 1);
}

TEST_F(CatalogueWritesTest, CodeChecksAndInvalidWritesFailWithoutGuessingOrSending) {
    CheckExistsProductCodeParam check;
    check.productCode = QString::fromStdString(
        local_cloud::catalogueDemoState(cloud_)["products"][0]["product_code"].get<std::string>());
    EXPECT_TRUE(syncWait(products_->checkExistsProductCode(check)));
    check.productCode = QStringLiteral("NEW-CODE");
    EXPECT_FALSE(syncWait(products_->checkExistsProductCode(check)));
    cloud_.failNext(QStringLiteral("/api/checkExistsProductCode"), local_cloud::CloudFault{.data = Json::object()});
    EXPECT_THROW(syncWait(products_->checkExistsProductCode(check)), UnreadableCodeCheck);

    // Without the ids a write would name no record: refused before anything is sent.
    cloud_.clearRequests();
    try {
        syncWait(products_->updateProduct(Product(), std::nullopt));
        ADD_FAILURE();
    } catch (const ErrorHandler& error) {
        EXPECT_EQ(error.failure.errorCode, 400);
        EXPECT_EQ(error.failure.errorMessage, QStringLiteral("Sản phẩm không hợp lệ"));
    }
    EXPECT_THROW(syncWait(products_->updateProductMaster(catalogueWritesSaveParam(std::nullopt))), ErrorHandler);
    // A shop that is no branch of the account is never written to.
    try {
        syncWait(products_->deleteProductMaster(1, 10));
        ADD_FAILURE();
    } catch (const ErrorHandler& error) {
        EXPECT_EQ(error.failure.errorCode, 403);
    }
    EXPECT_THROW(syncWait(categories_->deleteCategory(101, 10)), ErrorHandler);
    EXPECT_TRUE(cloud_.requests().empty());
}

}  // namespace
