#include <string>
#include <vector>

#include "catalogue_store_fixture.h"
#include "data/entities/catalogue/category.h"
#include "data/entities/catalogue/currency_unit.h"
#include "data/entities/catalogue/menu.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_stock.h"
#include "data/entities/catalogue/product_suggestion.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/catalogue/unit.h"

namespace {

// Gives every stored column of the entity's rows one probe value by SQL: integers and flags
// `number`, reals `number` + 0.5 (or 0), texts `text`. List columns keep what was written.
template <class T>
std::string catalogueProbeSql(int number, const char* text) {
    const auto& def = T::storeEntity();
    std::string sql = std::string("UPDATE \"") + def.name + "\" SET ";
    bool first = true;
    for (const auto& f : def.fields) {
        if (f.id == 1) continue;
        std::string value;
        switch (f.type) {
            case store::PropertyType::Bool:
            case store::PropertyType::Long:
                value = std::to_string(number);
                break;
            case store::PropertyType::Double:
                value = number == 0 ? "0.0" : std::to_string(number) + ".5";
                break;
            case store::PropertyType::String:
                value = std::string("'") + text + "'";
                break;
            default:
                continue;
        }
        sql += (first ? "\"" : ", \"") + std::string(f.name) + "\" = " + value;
        first = false;
    }
    return sql;
}

// The names of the stored fields where two objects differ.
template <class T>
std::vector<std::string> catalogueDifferingFields(const T& a, const T& b) {
    std::vector<std::string> names;
    for (const auto& f : T::storeEntity().fields) {
        if (!f.equal(a, b)) names.push_back(f.name);
    }
    return names;
}

template <class T>
std::vector<std::uint32_t> catalogueIds() {
    std::vector<std::uint32_t> ids;
    for (const auto& f : T::storeEntity().fields) ids.push_back(f.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::uint32_t> catalogueIdRange(std::uint32_t last, std::vector<std::uint32_t> gaps) {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id = 1; id <= last; ++id) {
        if (std::find(gaps.begin(), gaps.end(), id) == gaps.end()) ids.push_back(id);
    }
    return ids;
}

struct CatalogueModelCase {
    const char* name;
    std::uint32_t entityId;
    std::uint32_t boundId;
    std::vector<std::uint32_t> ids;
    std::vector<std::uint32_t> expected;
};

TEST(CatalogueModelTest, EachEntityIsBoundAtItsIdsWithTheModelsGaps) {
    const CatalogueModelCase cases[] = {
        {"Product", 25, Product::storeEntity().entityId, catalogueIds<Product>(),
         catalogueIdRange(114, {38, 85, 93})},
        {"UnitProduct", 44, UnitProduct::storeEntity().entityId, catalogueIds<UnitProduct>(),
         catalogueIdRange(13, {})},
        {"ProductOptionGroup", 54, ProductOptionGroup::storeEntity().entityId,
         catalogueIds<ProductOptionGroup>(), catalogueIdRange(12, {})},
        {"ProductOptionItem", 55, ProductOptionItem::storeEntity().entityId,
         catalogueIds<ProductOptionItem>(), catalogueIdRange(32, {})},
        {"ProductStock", 56, ProductStock::storeEntity().entityId, catalogueIds<ProductStock>(),
         catalogueIdRange(7, {})},
        {"ProductSuggestion", 64, ProductSuggestion::storeEntity().entityId,
         catalogueIds<ProductSuggestion>(), catalogueIdRange(5, {})},
        {"Category", 7, Category::storeEntity().entityId, catalogueIds<Category>(),
         catalogueIdRange(20, {})},
        {"Unit", 43, Unit::storeEntity().entityId, catalogueIds<Unit>(), catalogueIdRange(9, {})},
        {"CurrencyUnit", 63, CurrencyUnit::storeEntity().entityId, catalogueIds<CurrencyUnit>(),
         catalogueIdRange(6, {})},
        {"Menu", 16, Menu::storeEntity().entityId, catalogueIds<Menu>(),
         catalogueIdRange(15, {13})},
        {"SaleChannel", 34, SaleChannel::storeEntity().entityId, catalogueIds<SaleChannel>(),
         catalogueIdRange(14, {5})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.boundId, c.entityId);
        EXPECT_EQ(c.ids, c.expected);
    }
}

class CatalogueRoundTripTest : public CatalogueStoreTest {
protected:
    // Every stored field reads back what SQL put there (0, "" and false included) and is
    // written back unchanged by the next put.
    template <class T>
    void expectEveryStoredFieldSurvives(T blank, int number, const char* text,
                                        void (*fillLists)(T&) = nullptr) {
        const std::int64_t id = box<T>().put(blank);
        runSql(catalogueProbeSql<T>(number, text).c_str());
        std::optional<T> probed = box<T>().get(id);
        ASSERT_TRUE(probed);
        for (const auto& f : T::storeEntity().fields) {
            if (f.id == 1 || f.type == store::PropertyType::StringList ||
                f.type == store::PropertyType::LongList) {
                continue;
            }
            // Keys are computed again at the put below; zeros look like a blank object's.
            if (f.flags != 0 || number == 0) continue;
            EXPECT_FALSE(f.equal(*probed, T{})) << f.name << " was not read";
        }
        if (fillLists) fillLists(*probed);
        box<T>().put(*probed);
        const std::optional<T> again = box<T>().get(id);
        ASSERT_TRUE(again);
        EXPECT_EQ(catalogueDifferingFields(*probed, *again), std::vector<std::string>{});
    }
};

void catalogueFillProductLists(Product& p) {
    p.multipleProductCategoryIds = QStringList{};
    p.defaultProductIds = QStringList{QStringLiteral("7"), QString()};
}
void catalogueFillMenuLists(Menu& m) {
    m.productIds = {0, 42, -1};
}

TEST_F(CatalogueRoundTripTest, EveryStoredFieldSurvivesWithZeroEmptyAndFalseIncluded) {
    for (const auto& [number, text] : {std::pair{0, ""}, std::pair{1, "Cà phê sữa đá"}}) {
        SCOPED_TRACE(number);
        expectEveryStoredFieldSurvives<Product>(Product{}, number, text,
                                                &catalogueFillProductLists);
        expectEveryStoredFieldSurvives<UnitProduct>(UnitProduct{}, number, text);
        expectEveryStoredFieldSurvives<ProductOptionGroup>(ProductOptionGroup{}, number, text);
        expectEveryStoredFieldSurvives<ProductOptionItem>(ProductOptionItem{}, number, text);
        expectEveryStoredFieldSurvives<ProductStock>(ProductStock{}, number, text);
        expectEveryStoredFieldSurvives<ProductSuggestion>(ProductSuggestion{}, number, text);
        expectEveryStoredFieldSurvives<Category>(Category{}, number, text);
        expectEveryStoredFieldSurvives<Unit>(Unit{}, number, text);
        expectEveryStoredFieldSurvives<CurrencyUnit>(CurrencyUnit{}, number, text);
        expectEveryStoredFieldSurvives<Menu>(Menu{}, number, text, &catalogueFillMenuLists);
        expectEveryStoredFieldSurvives<SaleChannel>(SaleChannel{}, number, text);
        store_.reset();
        store_ = store::Store::open(dir_.path(), store::getStoreModel());
        for (const char* table :
             {"Product", "UnitProduct", "ProductOptionGroup", "ProductOptionItem", "ProductStock",
              "ProductSuggestion", "Category", "Unit", "CurrencyUnit", "Menu", "SaleChannel"}) {
            runSql((std::string("DELETE FROM \"") + table + "\"").c_str());
        }
    }
}

TEST_F(CatalogueRoundTripTest, MemoryOnlyFieldsAreNotStored) {
    Product product = Product::create();
    product.productId = 1;
    product.unitValue = 30;
    product.unitTime = 0;
    product.unitType = 2;
    product.unitBarcode = QStringLiteral("893");
    product.amountSelect = 2;
    product.variantName = QStringLiteral("L");
    product.autoCalcCostPrice = true;
    const Product readProduct = *box<Product>().get(box<Product>().put(product));
    EXPECT_FALSE(readProduct.unitValue || readProduct.unitTime || readProduct.unitType ||
                 readProduct.unitBarcode || readProduct.variantName ||
                 readProduct.autoCalcCostPrice);
    EXPECT_EQ(readProduct.amountSelect, 0);

    UnitProduct unit(5, 1);
    unit.serverId = 9;
    unit.costPrice = 1;
    unit.alertFlg = 1;
    unit.productMaterials.resize(1);
    unit.commissions.resize(1);
    const UnitProduct readUnit = *box<UnitProduct>().get(box<UnitProduct>().put(unit));
    EXPECT_FALSE(readUnit.serverId || readUnit.costPrice || readUnit.alertFlg);
    EXPECT_TRUE(readUnit.productMaterials.empty() && readUnit.commissions.empty());

    ProductOptionItem item(QStringLiteral("Trân châu"), 5000);
    item.units = std::vector<UnitProduct>{unit};
    item.nestedOptions = std::vector<ProductOptionItem>{item};
    item.product = std::make_shared<Product>(product);
    const ProductOptionItem readItem =
        *box<ProductOptionItem>().get(box<ProductOptionItem>().put(item));
    EXPECT_FALSE(readItem.units || readItem.nestedOptions || readItem.product);

    Category category = Category::fromResponse(
        Json{{"category_id", 3}, {"allow_online_sale", 1}, {"place1", 1}, {"place6", 0}});
    EXPECT_EQ(category.place1, 1);
    const Category readCategory = *box<Category>().get(box<Category>().put(category));
    EXPECT_FALSE(readCategory.allowOnlineSale || readCategory.place1 || readCategory.place6);
}

TEST_F(CatalogueRoundTripTest, RecordsWithoutAPropertyReadTheirDefaults) {
    box<Product>().put(Product::create());
    box<ProductOptionGroup>().put(ProductOptionGroup(QStringLiteral("g"), 1, QStringLiteral("t"), 1,
                                                     1, 1, 1, std::nullopt, std::nullopt));
    ProductOptionItem item(QStringLiteral("x"), 1);
    box<ProductOptionItem>().put(item);
    box<ProductStock>().put(ProductStock(QStringLiteral("W"), 1, 2, 1, true));
    box<ProductSuggestion>().put(ProductSuggestion(1, 2, QStringLiteral("t")));
    Menu menu;
    menu.productIds = {1};
    box<Menu>().put(menu);
    box<SaleChannel>().put(SaleChannel::fake());
    for (const char* sql :
         {"UPDATE \"Product\" SET \"productId\" = NULL, \"productPrice\" = NULL, \"price\" = NULL,"
          " \"openPrice\" = NULL, \"billingBlockTime\" = NULL, \"openPricingOnTime\" = NULL,"
          " \"isTaxDeduction\" = NULL, \"productNameTranslations\" = NULL, \"topupFlg\" = NULL",
          "UPDATE \"ProductOptionGroup\" SET \"compositeId\" = NULL, \"resellerFlg\" = NULL,"
          " \"title\" = NULL",
          "UPDATE \"ProductOptionItem\" SET \"compositeId\" = NULL, \"isUpsize\" = NULL,"
          " \"isProduct\" = NULL, \"quantity\" = NULL",
          "UPDATE \"ProductStock\" SET \"compositeId\" = NULL, \"quantity\" = NULL,"
          " \"allowOverselling\" = NULL",
          "UPDATE \"ProductSuggestion\" SET \"compositeId\" = NULL, \"type\" = NULL",
          "UPDATE \"Menu\" SET \"productIds\" = NULL",
          "UPDATE \"SaleChannel\" SET \"isHidden\" = NULL, \"revenueAfterDiscountDisplayFlag\" = "
          "NULL,"
          " \"isDiscountPercent\" = NULL"}) {
        runSql(sql);
    }
    const Product product = box<Product>().getAll().at(0);
    EXPECT_FALSE(product.productId);
    EXPECT_FALSE(product.productNameTranslations);
    EXPECT_FALSE(product.topupFlg);
    EXPECT_EQ(product.productPrice, 0);
    EXPECT_EQ(product.price, 0);
    EXPECT_EQ(product.isTaxDeduction, 0);
    const ProductOptionGroup group = box<ProductOptionGroup>().getAll().at(0);
    EXPECT_EQ(group.resellerFlg, 0);
    EXPECT_EQ(group.compositeId, QString());
    EXPECT_EQ(group.title, QString());
    const ProductOptionItem readItem = box<ProductOptionItem>().getAll().at(0);
    EXPECT_FALSE(readItem.isUpsize);
    EXPECT_FALSE(readItem.isProduct);
    EXPECT_FALSE(readItem.compositeId);
    EXPECT_EQ(readItem.quantity, 0);
    const ProductStock stock = box<ProductStock>().getAll().at(0);
    EXPECT_FALSE(stock.compositeId);
    EXPECT_EQ(stock.quantity, 0);
    EXPECT_FALSE(stock.allowOverselling);
    EXPECT_EQ(stock.reservedCount, 1);
    const ProductSuggestion suggestion = box<ProductSuggestion>().getAll().at(0);
    EXPECT_EQ(suggestion.compositeId, QString());
    EXPECT_EQ(suggestion.type, QString());
    EXPECT_TRUE(box<Menu>().getAll().at(0).productIds.isEmpty());
    const SaleChannel channel = box<SaleChannel>().getAll().at(0);
    EXPECT_FALSE(channel.isHidden);
    EXPECT_FALSE(channel.revenueAfterDiscountDisplayFlag);
    EXPECT_EQ(channel.isDiscountPercent, 0);
}

TEST(CatalogueDefaultsTest, NewObjectsCarryTheirConstructorDefaults) {
    const Product p = Product::create();
    EXPECT_EQ(p.productId, 0);
    EXPECT_EQ(p.productNameTranslations, QString(""));
    EXPECT_EQ(p.unitBarcode, QString(""));
    EXPECT_EQ(p.quantityInStock, 0);
    EXPECT_EQ(p.topupFlg, 0);
    EXPECT_EQ(p.allowOverselling, 0);
    EXPECT_EQ(p.automaticallyCreateInventory, 0);
    EXPECT_EQ(p.allowEnterAmountWhenPurchasing, 0);
    EXPECT_FALSE(p.id || p.shopId || p.productName || p.available);
    EXPECT_TRUE(p.units.empty() && p.optionGroups.empty() && p.comboGroups.empty());

    const ProductOptionGroup g(QStringLiteral("g1"), -1, QStringLiteral("Topping"), 3, 2, 2, 1,
                               std::nullopt, std::nullopt);
    EXPECT_EQ(g.compositeId, QStringLiteral("g1--1"));
    EXPECT_EQ(g.resellerFlg, 1);
    EXPECT_FALSE(g.id);

    const ProductOptionItem item(QStringLiteral("x"), 1);
    EXPECT_EQ(item.compositeId, QStringLiteral("null-null-null"));
    EXPECT_EQ(item.quantity, 0);
    EXPECT_EQ(item.productId, 0);
    EXPECT_EQ(item.isUpsize, false);
    EXPECT_EQ(item.isProduct, false);
    EXPECT_FALSE(item.id);

    const Product fake = Product::fake();
    EXPECT_EQ(fake.productName, QStringLiteral("Product name"));
    EXPECT_EQ(fake.productPrice, 100000);
    EXPECT_EQ(fake.amountSelect, 1);
}

}  // namespace
