#include "catalogue_fixture.h"
#include "catalogue_store_fixture.h"

namespace {

using CatalogueFixtureTest = CatalogueStoreTest;

TEST_F(CatalogueFixtureTest, TheSameOptionsGiveTheSameCatalogue) {
    const catalogue_fixture::Catalogue a = catalogue_fixture::makeCatalogue({.productCount = 300});
    const catalogue_fixture::Catalogue b = catalogue_fixture::makeCatalogue({.productCount = 300});
    EXPECT_EQ(a.productsJson.dump(), b.productsJson.dump());
    const catalogue_fixture::Catalogue other =
        catalogue_fixture::makeCatalogue({.productCount = 300, .seed = 2});
    EXPECT_NE(a.productsJson.dump(), other.productsJson.dump());
    ASSERT_EQ(a.products.size(), 300u);
    ASSERT_EQ(a.productsJson.size(), 300u);
}

TEST_F(CatalogueFixtureTest, ItHoldsEveryKindTheScreensReadAndStoresCleanly) {
    catalogue_fixture::Catalogue c = catalogue_fixture::makeCatalogue({.productCount = 400});
    int combos = 0, toppings = 0, topups = 0, serials = 0, withGroups = 0, multiUnit = 0;
    bool diacritics = false;
    for (const Product& p : c.products) {
        combos += p.productType == 5 && !p.comboGroups.empty();
        toppings += p.productType == 6;
        topups += p.topupFlg == 1;
        serials += p.inventoryTrackingType == QStringLiteral("serial");
        withGroups += !p.optionGroups.empty() && !p.optionGroups[0].products.empty();
        multiUnit += p.units.size() > 1;
        diacritics |=
            p.productName->contains(QChar(0x1EA1)) || p.productName->contains(QChar(0xE0));
        for (const UnitProduct& unit : p.units) {
            ASSERT_EQ(unit.productBarcode->size(), 13);
            EXPECT_EQ(*unit.productBarcode,
                      catalogue_fixture::ean13(unit.productBarcode->left(12).toULongLong()));
        }
    }
    EXPECT_GT(combos, 0);
    EXPECT_GT(toppings, 0);
    EXPECT_GT(topups, 0);
    EXPECT_GT(serials, 0);
    EXPECT_GT(withGroups, 0);
    EXPECT_GT(multiUnit, 0);
    EXPECT_TRUE(diacritics);

    box<Product>().putMany(c.products);
    box<Category>().putMany(c.categories);
    box<Unit>().putMany(c.units);
    box<ProductStock>().putMany(c.stocks);
    box<ProductSuggestion>().putMany(c.suggestions);
    box<Menu>().putMany(c.menus);
    box<SaleChannel>().putMany(c.saleChannels);
    box<CurrencyUnit>().putMany(c.currencies);
    EXPECT_EQ(box<Product>().count(), 400);
    std::size_t units = 0;
    for (const Product& p : c.products) units += p.units.size();
    EXPECT_EQ(box<UnitProduct>().count(), std::int64_t(units));
    const Product stored = *box<Product>().get(*c.products[9].id);
    EXPECT_EQ(stored, c.products[9]);
    EXPECT_EQ(stored.units.size(), c.products[9].units.size());
    EXPECT_EQ(c.currencies[0].denominations().front(), 500000);
    EXPECT_EQ(c.products[20].translatedName(QStringLiteral("en")), QStringLiteral("Item 21"));
    EXPECT_EQ(c.products[20].translatedName(QStringLiteral("vi")), c.products[20].productName);
}

}  // namespace
