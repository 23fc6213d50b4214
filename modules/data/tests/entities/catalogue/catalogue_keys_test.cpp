#include "catalogue_store_fixture.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_stock.h"
#include "data/entities/catalogue/product_suggestion.h"
#include "data/entities/order/order_item.h"

namespace {

ProductOptionItem catalogueItem(const char* localId, std::optional<std::int64_t> parentProduct,
                                std::optional<QString> line = std::nullopt) {
    ProductOptionItem item(QStringLiteral("Trân châu"), 5000);
    item.localId = QString::fromUtf8(localId);
    item.parentProductId = parentProduct;
    item.parentOrderItemId = std::move(line);
    item.rekey();
    return item;
}

TEST(CatalogueKeyTest, CompositeKeysJoinTheirPartsWithNullForAMissingOne) {
    struct Case {
        const char* name;
        QString key;
        const char* expected;
    };
    const Case cases[] = {
        {"unit of a product", UnitProduct(12, 3407).compositeKey, "12-3407"},
        {"unit without product", UnitProduct(5, std::nullopt).compositeKey, "5-null"},
        {"unit without ids", UnitProduct(std::nullopt, std::nullopt).compositeKey, "null-null"},
        {"group", ProductOptionGroup(QStringLiteral("g1"), 42, {}, 0, 0, 0, 0, {}, {}).compositeId,
         "g1-42"},
        {"group of an id-less product",
         ProductOptionGroup(QStringLiteral("g1"), -1, {}, 0, 0, 0, 0, {}, {}).compositeId, "g1--1"},
        {"catalogue item", *catalogueItem("t1", 42).compositeId, "t1-42-null"},
        {"order-line item", *catalogueItem("t1", 42, QStringLiteral("L9")).compositeId, "t1-42-L9"},
        {"stock", *ProductStock(QStringLiteral("WH1"), 15, 0, 0, false).compositeId, "WH1-15"},
        {"stock without warehouse", *ProductStock(std::nullopt, 15, 0, 0, false).compositeId,
         "null-15"},
        {"suggestion", ProductSuggestion(15, 42, QStringLiteral("upsell_topping")).compositeId,
         "upsell_topping-15-42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.key, QString::fromUtf8(c.expected));
    }
}

using CatalogueKeyStoreTest = CatalogueStoreTest;

TEST_F(CatalogueKeyStoreTest, AKeyIsComputedFromTheValuesAtTheTimeOfWriting) {
    UnitProduct unit(12, 3407);
    unit.productId = 9;  // changed after construction
    box<UnitProduct>().put(unit);
    EXPECT_EQ(unit.compositeKey, QStringLiteral("12-9"));
    EXPECT_EQ(box<UnitProduct>().getAll().at(0).compositeKey, QStringLiteral("12-9"));

    // A unit that really is 12-3407 is therefore a row of its own.
    box<UnitProduct>().put(UnitProduct(12, 3407));
    EXPECT_EQ(box<UnitProduct>().getAll().size(), 2u);
}

TEST_F(CatalogueKeyStoreTest, AStoredKeyReadOverridesTheComputedOne) {
    box<UnitProduct>().put(UnitProduct(12, 3407));
    box<ProductOptionGroup>().put(
        ProductOptionGroup(QStringLiteral("g1"), 42, {}, 0, 0, 0, 0, {}, {}));
    box<ProductStock>().put(ProductStock(QStringLiteral("WH1"), 15, 1, 0, false));
    runSql("UPDATE \"UnitProduct\" SET \"compositeKey\" = 'legacy'");
    runSql("UPDATE \"ProductOptionGroup\" SET \"compositeId\" = 'legacy'");
    runSql("UPDATE \"ProductStock\" SET \"compositeId\" = NULL");
    EXPECT_EQ(box<UnitProduct>().getAll().at(0).compositeKey, QStringLiteral("legacy"));
    EXPECT_EQ(box<ProductOptionGroup>().getAll().at(0).compositeId, QStringLiteral("legacy"));
    EXPECT_FALSE(box<ProductStock>().getAll().at(0).compositeId);
}

TEST_F(CatalogueKeyStoreTest, PutsWithAStoredKeyReplaceTheRow) {
    box<ProductStock>().put(ProductStock(QStringLiteral("WH1"), 15, 10, 0, false));
    box<ProductStock>().put(ProductStock(QStringLiteral("WH2"), 15, 4, 0, false));
    box<ProductStock>().put(ProductStock(QStringLiteral("WH1"), 15, 7, 0, true));
    ASSERT_EQ(box<ProductStock>().getAll().size(), 2u);
    EXPECT_EQ(box<ProductStock>().getAll().at(1).quantity, 7);

    box<ProductSuggestion>().put(ProductSuggestion(15, 42, QStringLiteral("upsell_topping")));
    box<ProductSuggestion>().put(ProductSuggestion(15, 42, QStringLiteral("upsell_topping")));
    EXPECT_EQ(box<ProductSuggestion>().getAll().size(), 1u);

    box<ProductOptionItem>().put(catalogueItem("t1", 42));
    ProductOptionItem again = catalogueItem("t1", 42);
    again.price = 6000;
    box<ProductOptionItem>().put(again);
    ASSERT_EQ(box<ProductOptionItem>().getAll().size(), 1u);
    EXPECT_EQ(box<ProductOptionItem>().getAll().at(0).price, 6000);

    Product product = Product::create();
    product.productId = 3407;
    box<Product>().put(product);
    Product newer = Product::create();
    newer.productId = 3407;
    newer.productName = QStringLiteral("Cà phê");
    box<Product>().put(newer);
    ASSERT_EQ(box<Product>().getAll().size(), 1u);
    EXPECT_EQ(box<Product>().getAll().at(0).productName, QStringLiteral("Cà phê"));
}

TEST_F(CatalogueKeyStoreTest, AProductListsExactlyItsCurrentUnitsAfterAUnitIsReplacedByKey) {
    Product product = Product::create();
    product.productId = 3407;
    UnitProduct cup(1, 3407);
    cup.price = 25000;
    UnitProduct box6(3, 3407);
    box6.price = 140000;
    product.units.set({cup, box6});
    const std::int64_t productRow = box<Product>().put(product);

    const UnitProduct stored = box<UnitProduct>().getAll().at(0);
    UnitProduct repriced = stored.copyWith(27000);
    EXPECT_FALSE(repriced.id);
    box<UnitProduct>().put(repriced);
    EXPECT_EQ(box<UnitProduct>().getAll().size(), 2u);

    const Product reread = *box<Product>().get(productRow);
    ASSERT_EQ(reread.units.size(), 2u);
    EXPECT_EQ(reread.units[0].compositeKey, QStringLiteral("1-3407"));
    EXPECT_EQ(reread.units[0].price, 27000);
    EXPECT_EQ(reread.units[1].compositeKey, QStringLiteral("3-3407"));
}

TEST_F(CatalogueKeyStoreTest, GroupsOfTwoProductsBuiltWithoutIdsDoNotTakeEachOthersRows) {
    for (std::int64_t productId : {10, 11}) {
        ProductOptionGroup group(QStringLiteral("g1"), -1, QStringLiteral("Topping"), 1, 1, 2, 1,
                                 {}, {});
        group.products.set({catalogueItem("t1", -1)});
        Product product = Product::create();
        product.productId = productId;
        product.optionGroups.set({group});
        box<Product>().put(product);
    }
    for (const Product& product : box<Product>().getAll()) {
        ASSERT_EQ(product.optionGroups.size(), 1u);
        EXPECT_EQ(product.optionGroups[0].productId, *product.productId);
        EXPECT_EQ(product.optionGroups[0].products[0].parentProductId, product.productId);
    }
    EXPECT_EQ(box<ProductOptionGroup>().getAll().size(), 2u);
    EXPECT_EQ(box<ProductOptionItem>().getAll().size(), 2u);
}

TEST_F(CatalogueKeyStoreTest, ProductsWithoutIdsKeepTheirOwnGroups) {
    std::vector<std::int64_t> rows;
    for (const char* title : {"A", "B"}) {
        ProductOptionGroup group(QStringLiteral("g1"), -1, QString::fromUtf8(title), 1, 1, 2, 1, {},
                                 {});
        group.products.set({catalogueItem(title, -1)});
        Product product;
        product.optionGroups.set({group});
        rows.push_back(box<Product>().put(product));
    }
    const char* titles[] = {"A", "B"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Product product = *box<Product>().get(rows[i]);
        ASSERT_EQ(product.optionGroups.size(), 1u);
        EXPECT_EQ(product.optionGroups[0].title, QString::fromUtf8(titles[i]));
        EXPECT_EQ(product.optionGroups[0].compositeId, QStringLiteral("g1--1@%1").arg(rows[i]));
        ASSERT_EQ(product.optionGroups[0].products.size(), 1u);
    }
    EXPECT_EQ(box<ProductOptionGroup>().getAll().size(), 2u);
}

TEST_F(CatalogueKeyStoreTest, AnOrderLineBuiltFromACatalogueItemLeavesTheCatalogueRowAlone) {
    ProductOptionItem topping = catalogueItem("t1", 42);
    ProductOptionItem nested = catalogueItem("n1", 42);
    topping.productId = 7;
    topping.nestedOptions = std::vector<ProductOptionItem>{nested};
    topping.units = std::vector<UnitProduct>{UnitProduct(1, 7)};
    topping.product = std::make_shared<Product>(Product::fake());
    const std::int64_t catalogueRow = box<ProductOptionItem>().put(topping);

    ProductOptionItem chosen = topping.clone(QStringLiteral("L9"));
    EXPECT_FALSE(chosen.id);
    EXPECT_EQ(chosen.compositeId, QStringLiteral("t1-42-L9"));
    EXPECT_EQ(chosen.product, topping.product);
    ASSERT_TRUE(chosen.nestedOptions);
    EXPECT_EQ((*chosen.nestedOptions)[0].parentProductId, 7);
    EXPECT_EQ((*chosen.nestedOptions)[0].compositeId, QStringLiteral("n1-7-null"));
    ASSERT_TRUE(chosen.units);
    EXPECT_FALSE((*chosen.units)[0].id);

    // The same parents keep the row: a copy for the catalogue itself.
    EXPECT_EQ(topping.clone().id, catalogueRow);

    chosen.quantity = 3;
    OrderItem line(QStringLiteral("L9"), QStringLiteral("O9"), 1, 42, 4, QStringLiteral("Trà"));
    line.options.set({chosen});
    box<OrderItem>().put(line);
    const ProductOptionItem catalogueNow = *box<ProductOptionItem>().get(catalogueRow);
    EXPECT_EQ(catalogueNow.compositeId, QStringLiteral("t1-42-null"));
    EXPECT_EQ(catalogueNow.quantity, 0);
    EXPECT_EQ(box<ProductOptionItem>().getAll().size(), 2u);
}

TEST(CatalogueCloneTest, ProductCopiesFollowTheirFlags) {
    Product source = Product::create();
    source.id = 5;
    source.productId = 42;
    source.orderIndexProduct = 3;
    source.likeFlg = 1;
    source.productThumbnail1 = QStringLiteral("a.png");
    source.productThumbnail3 = QStringLiteral("c.png");
    source.unitBarcode = QStringLiteral("893");
    source.amountSelect = 2;
    source.variantName = QStringLiteral("L");
    UnitProduct unit(1, 42);
    unit.id = 8;
    source.units.set({unit});
    ProductOptionGroup group(QStringLiteral("g1"), 42, {}, 0, 0, 0, 0, {}, {}, 9);
    ProductOptionItem item = catalogueItem("t1", 42);
    item.id = 10;
    group.products.set({item});
    source.optionGroups.set({group});
    source.comboGroups.set({group});

    struct Case {
        bool cloneUnits;
        bool cloneOptionGroups;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.cloneUnits << c.cloneOptionGroups);
        const Product copy = source.clone(c.cloneUnits, c.cloneOptionGroups);
        EXPECT_FALSE(copy.id || copy.orderIndexProduct || copy.likeFlg || copy.productThumbnail3 ||
                     copy.productThumbnail4 || copy.variantName);
        EXPECT_EQ(copy.productThumbnail1, source.productThumbnail1);
        EXPECT_EQ(copy.unitBarcode, source.unitBarcode);
        EXPECT_EQ(copy.amountSelect, 2);
        EXPECT_EQ(copy.units[0].id.has_value(), !c.cloneUnits);
        EXPECT_EQ(copy.optionGroups[0].id.has_value(), !c.cloneOptionGroups);
        EXPECT_EQ(copy.optionGroups[0].products[0].id, 10) << "items keep their rows";
        EXPECT_EQ(copy.comboGroups[0].id, 9) << "combo groups are never copied";
    }
}

}  // namespace
