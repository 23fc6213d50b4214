#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "catalogue_fixture.h"
#include "common/utils/text_helpers.h"
#include "data/app_database.h"
#include "data/catalogue/load_products_param.h"
#include "data/catalogue/product_local.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/product_option_group.h"
#include "data/entities/catalogue/product_option_item.h"
#include "data/entities/catalogue/unit_product.h"
#include "data/entities/order/order_item.h"
#include "data/store/box.h"
#include "data/store/store_model.h"

namespace {

struct QueryUnit {
    std::int64_t unitId;
    QString barcode;
};

struct QueryProduct {
    std::int64_t productId;
    QString name;
    QString code;
    std::optional<QString> barcode;
    std::int64_t categoryId;
    std::int64_t type;
    std::int64_t resellerFlg;
    std::optional<std::int64_t> likeFlg;
    std::optional<std::int64_t> topupFlg;
    std::optional<QString> tracking;
    std::int64_t orderIndex;
    std::vector<QueryUnit> units;
};

// Six products that between them meet and miss every condition: a top-up (4), two
// serial-tracked ones (3, 5; 6 is tracked as "Serial", which is no serial type), two with the
// same display index (3 and 5), codes with "%" and "_", and names with Vietnamese accents.
const std::vector<QueryProduct>& productLocalFixture() {
    static const std::vector<QueryProduct> products = {
        {1, QStringLiteral("Cà Phê Sữa"), QStringLiteral("CF01"), QStringLiteral("8930001"), 1, 1,
         1, 1, 0, QStringLiteral("quantity"), 3,
         {{10, QStringLiteral("U-CF01A")}, {11, QString()}}},
        {2, QStringLiteral("Trà Đào"), QStringLiteral("TD_02"), QString(), 1, 2, 0, 0, std::nullopt,
         std::nullopt, 1, {{10, QStringLiteral("td-unit")}}},
        {3, QStringLiteral("Bánh Mì"), QStringLiteral("BM%03"), std::nullopt, 2, 1, 1,
         std::nullopt, 0, QStringLiteral("serial"), 2, {{12, QStringLiteral("BM-U")}}},
        {4, QStringLiteral("Nạp tiền"), QStringLiteral("TOPUP"), QStringLiteral("8930004"), 2, 3, 1,
         std::nullopt, 1, std::nullopt, 0, {{13, QStringLiteral("TOP-U")}}},
        {5, QStringLiteral("Phở Bò"), QStringLiteral("phe99"), QStringLiteral("PHE-5"), 3, 1, 1,
         std::nullopt, 0, QStringLiteral("batch_serial"), 2, {{11, QStringLiteral("pho-u")}}},
        {6, QStringLiteral("Cơm Gà"), QStringLiteral("CG"), QStringLiteral("x"), 3, 2, 1,
         std::nullopt, 0, QStringLiteral("Serial"), 5, {}},
    };
    return products;
}

Product productLocalMake(const QueryProduct& q) {
    Product product;
    product.productId = q.productId;
    product.productName = q.name;
    product.productNameNoDiacritics = CommonFunc::removeDiacritics(q.name);
    product.productCode = q.code;
    product.productBarcode = q.barcode;
    product.productCategoryId = q.categoryId;
    product.productType = q.type;
    product.resellerFlg = q.resellerFlg;
    product.likeFlg = q.likeFlg;
    product.topupFlg = q.topupFlg;
    product.inventoryTrackingType = q.tracking;
    product.orderIndexProduct = q.orderIndex;
    std::vector<UnitProduct> units;
    for (const QueryUnit& u : q.units) {
        UnitProduct unit(u.unitId, q.productId);
        unit.productBarcode = u.barcode;
        units.push_back(unit);
    }
    product.units.set(std::move(units));
    return product;
}

std::vector<std::int64_t> productLocalIdsOf(const std::vector<Product>& products) {
    std::vector<std::int64_t> ids;
    for (const Product& p : products) ids.push_back(p.productId.value_or(-1));
    return ids;
}

class ProductLocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = store::Store::open(dir_.path(), store::getStoreModel());
        database_ = std::make_shared<AppDatabase>(store_);
        local_ = std::make_unique<ProductLocalImpl>(database_);
    }
    void TearDown() override {
        local_.reset();
        database_.reset();
        store_.reset();
    }
    void storeFixture() {
        std::vector<Product> products;
        for (const QueryProduct& q : productLocalFixture()) products.push_back(productLocalMake(q));
        local_->replaceProducts(products);
    }
    std::vector<std::int64_t> load(const LoadProductsParam& param) {
        return productLocalIdsOf(local_->loadProducts(param.getCondition(),
                                                      param.getUnitCondition(), param.sort,
                                                      param.limit, param.offset));
    }

    QTemporaryDir dir_;
    std::shared_ptr<store::Store> store_;
    std::shared_ptr<AppDatabase> database_;
    std::unique_ptr<ProductLocalImpl> local_;
};

LoadProductsParam productLocalParam(const std::function<void(LoadProductsParam&)>& set) {
    LoadProductsParam param;
    set(param);
    return param;
}

TEST_F(ProductLocalTest, EachConditionAndTheirCombinationsSelectTheRightProductsInDisplayOrder) {
    storeFixture();
    using V = std::vector<std::int64_t>;
    struct Case {
        const char* name;
        LoadProductsParam param;
        V expected;
    };
    const auto with = productLocalParam;
    const std::vector<Case> cases = {
        {"nothing set: every product but the top-up, ties by row", {}, {2, 3, 5, 1, 6}},
        {"primary category", with([](auto& p) { p.categoryId = 1; }), {2, 1}},
        {"empty product ids select nothing", with([](auto& p) { p.productIds = V{}; }), {}},
        {"product ids never yield a top-up", with([](auto& p) { p.productIds = V{1, 4}; }), {1}},
        {"empty product types select as if absent", with([](auto& p) { p.productType = V{}; }),
         {2, 3, 5, 1, 6}},
        {"product types", with([](auto& p) { p.productType = V{2}; }), {2, 6}},
        {"has barcode true", with([](auto& p) { p.hasProductBarcode = true; }), {5, 1, 6}},
        {"has barcode false filters like true", with([](auto& p) { p.hasProductBarcode = false; }),
         {5, 1, 6}},
        {"reseller flag", with([](auto& p) { p.resellerFlg = 1; }), {3, 5, 1, 6}},
        {"like flag", with([](auto& p) { p.likeFlg = 1; }), {1}},
        {"serial types left out, exact case",
         with([](auto& p) { p.excludeSerialTrackingTypes = true; }), {2, 1, 6}},
        {"empty unit ids select as if absent", with([](auto& p) { p.unitIds = V{}; }),
         {2, 3, 5, 1, 6}},
        {"some unit has the id", with([](auto& p) { p.unitIds = V{10}; }), {2, 1}},
        {"some unit has one of the ids", with([](auto& p) { p.unitIds = V{11, 12}; }), {3, 5, 1}},
        {"unit of a top-up only", with([](auto& p) { p.unitIds = V{13}; }), {}},
        {"category and no serial types",
         with([](auto& p) {
             p.categoryId = 3;
             p.excludeSerialTrackingTypes = true;
         }),
         {6}},
        {"unit and keyword",
         with([](auto& p) {
             p.unitIds = V{10};
             p.searchKeyword = QStringLiteral("tra");
         }),
         {2}},
        {"reseller, type and keyword",
         with([](auto& p) {
             p.resellerFlg = 1;
             p.productType = V{1};
             p.searchKeyword = QStringLiteral("b");
         }),
         {3, 5}},
        {"by name when sort is off", with([](auto& p) { p.sort = false; }), {3, 1, 6, 5, 2}},
        {"limit alone never shortens", with([](auto& p) { p.limit = 1; }), {2, 3, 5, 1, 6}},
        {"page 1 of 2", with([](auto& p) {
             p.limit = 2;
             p.offset = 0;
         }),
         {2, 3}},
        {"page 2 of 2 continues past the tied index", with([](auto& p) {
             p.limit = 2;
             p.offset = 2;
         }),
         {5, 1}},
        {"last page", with([](auto& p) {
             p.limit = 2;
             p.offset = 4;
         }),
         {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(c.param), c.expected);
        if (!c.param.offset) {
            EXPECT_EQ(local_->countProducts(c.param.getCondition(), c.param.getUnitCondition()),
                      std::int64_t(c.expected.size()));
        }
    }
}

TEST_F(ProductLocalTest, KeywordSearchIgnoresAccentsAndCaseAndTakesEveryCharacterLiterally) {
    storeFixture();
    using V = std::vector<std::int64_t>;
    struct Case {
        const char* name;
        QString keyword;
        V expected;
    };
    const std::vector<Case> cases = {
        {"accented keyword finds name, code and barcode", QStringLiteral("phê"), {5, 1}},
        {"combining accents fold like precomposed ones", QStringLiteral("phe\u0302"), {5, 1}},
        {"upper case", QStringLiteral("PHÊ"), {5, 1}},
        {"đ folds to d", QStringLiteral("đào"), {2}},
        {"Đ folds to D, case ignored", QStringLiteral("ĐÀO"), {2}},
        {"decomposed À", QStringLiteral("DA\u0300O"), {2}},
        {"plain letters find accented names", QStringLiteral("banh mi"), {3}},
        {"spaces stay and are not trimmed", QStringLiteral("a "), {2, 1}},
        {"percent is a plain character", QStringLiteral("%"), {3}},
        {"underscore is a plain character", QStringLiteral("_"), {2}},
        {"percent inside a code", QStringLiteral("m%0"), {3}},
        {"a quote is only text", QStringLiteral("' OR 1=1 --"), {}},
        {"barcode part", QStringLiteral("8930001"), {1}},
        {"top-up never comes out", QStringLiteral("topup"), {}},
        {"empty keyword matches all", QString(), {2, 3, 5, 1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadProductsParam param;
        param.searchKeyword = c.keyword;
        EXPECT_EQ(load(param), c.expected);
    }
}

TEST_F(ProductLocalTest, BarcodeLookupGoesThroughUnitsOfResaleProductsThatAreNotSerialTracked) {
    storeFixture();
    struct Case {
        const char* name;
        QString barcode;
        std::optional<std::int64_t> expected;
    };
    const std::vector<Case> cases = {
        {"a unit's barcode", QStringLiteral("U-CF01A"), 1},
        {"letter case ignored", QStringLiteral("u-cf01a"), 1},
        {"the product's own barcode is not consulted", QStringLiteral("8930001"), std::nullopt},
        {"a top-up for resale is found", QStringLiteral("TOP-U"), 4},
        {"not for resale", QStringLiteral("td-unit"), std::nullopt},
        {"serial-tracked", QStringLiteral("BM-U"), std::nullopt},
        {"batch-serial-tracked", QStringLiteral("pho-u"), std::nullopt},
        {"part of a barcode", QStringLiteral("U-CF01"), std::nullopt},
        {"underscore is no wildcard", QStringLiteral("U-CF01_"), std::nullopt},
        {"percent is no wildcard", QStringLiteral("%"), std::nullopt},
        {"an empty scan finds no unit without a barcode", QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Product> found = local_->loadProductByBarcode(c.barcode);
        EXPECT_EQ(found ? found->productId : std::nullopt, c.expected);
        if (found) {
            EXPECT_FALSE(found->units.empty());
        }
    }
}

TEST_F(ProductLocalTest, NameOrderIgnoresLetterCaseAndAUnitFilterOverManyProductsBindsNoList) {
    // Names whose letter case alone would put them apart (capitals sort before small letters,
    // "Đ" before "đ" and both after every ASCII letter in code-unit order).
    const std::vector<std::pair<std::int64_t, QString>> named = {
        {1, QStringLiteral("bánh mì")}, {2, QStringLiteral("Cà phê")},
        {3, QStringLiteral("đá chanh")}, {4, QStringLiteral("Bánh bao")},
        {5, QStringLiteral("Đá me")}, {6, QStringLiteral("ca cao")}};
    std::vector<Product> products;
    for (const auto& [id, name] : named) {
        Product p = Product::create();
        p.productId = id;
        p.productName = name;
        products.push_back(p);
    }
    // More products with the filtered unit than SQLite takes bound parameters.
    for (std::int64_t id = 100; id < 100 + 33000; ++id) {
        Product p = Product::create();
        p.productId = id;
        p.productName = QStringLiteral("ỹỹ");  // after every name above
        p.units.set({UnitProduct(9, id)});
        products.push_back(p);
    }
    local_->replaceProducts(products);
    LoadProductsParam byName;
    byName.sort = false;
    byName.offset = 0;
    byName.limit = 6;
    EXPECT_EQ(load(byName), (std::vector<std::int64_t>{4, 1, 6, 2, 3, 5}));

    LoadProductsParam byUnit;
    byUnit.unitIds = std::vector<std::int64_t>{9};
    EXPECT_EQ(local_->countProducts(byUnit.getCondition(), byUnit.getUnitCondition()), 33000);
}

TEST_F(ProductLocalTest, SingleProductReadsAndLocalWrites) {
    storeFixture();
    ASSERT_TRUE(local_->loadProduct(4).has_value()) << "a top-up is found by its id";
    EXPECT_FALSE(local_->loadProduct(99).has_value());

    local_->updateProductIndexes({});
    local_->updateProductIndexes({{6, -1}, {99, 0}});
    EXPECT_EQ(load({}), (std::vector<std::int64_t>{6, 2, 3, 5, 1}));

    local_->removeProduct(6);
    EXPECT_FALSE(local_->loadProduct(6).has_value());
}

}  // namespace

namespace {

// Rows of T that no product, group or order line links to.
template <class T>
std::int64_t productLocalOrphanCount(store::Store& s) {
    std::int64_t orphans = 0;
    const auto relations = s.model().relationsTargeting(T::storeEntity().entityId);
    for (T& row : s.box<T>().getAll()) {
        bool linked = false;
        for (const auto* relation : relations) {
            store::Statement probe(s.handle(), "SELECT 1 FROM " + s.linkTable(relation->id) +
                                                   " WHERE target = ?");
            probe.bindInt64(0, *row.id);
            linked = linked || probe.step();
        }
        if (!linked) ++orphans;
    }
    return orphans;
}

TEST_F(ProductLocalTest, AReplaceWithHalfTheProductsLeavesNoOrphansAndKeepsOrderLineOptions) {
    catalogue_fixture::Options options;
    options.productCount = 60;
    std::vector<Product> all = catalogue_fixture::makeCatalogue(options).products;
    std::vector<Product> half(all.begin(), all.begin() + 30);
    local_->replaceProducts(all);

    OrderItem line;
    line.orderProductLocalId = QStringLiteral("line-1");
    ProductOptionItem chosen;
    chosen.localId = QStringLiteral("opt-1");
    chosen.parentOrderItemId = QStringLiteral("line-1");
    chosen.name = QStringLiteral("Trân châu");
    line.options.set({chosen});
    store_->box<OrderItem>().put(line);

    const std::int64_t optionRowsBefore = store_->box<ProductOptionItem>().count();
    local_->replaceProducts(half);

    EXPECT_EQ(store_->box<Product>().count(), 30);
    EXPECT_EQ(productLocalOrphanCount<UnitProduct>(*store_), 0);
    EXPECT_EQ(productLocalOrphanCount<ProductOptionGroup>(*store_), 0);
    EXPECT_EQ(productLocalOrphanCount<ProductOptionItem>(*store_), 0);
    EXPECT_LT(store_->box<ProductOptionItem>().count(), optionRowsBefore);
    std::int64_t units = 0;
    for (const Product& p : local_->loadProducts(LoadProductsParam{}.getCondition(), std::nullopt,
                                                 true, 50, std::nullopt)) {
        units += std::int64_t(p.units.size());
    }
    // Top-ups are not listed; count their units through the box.
    EXPECT_LE(units, store_->box<UnitProduct>().count());

    std::optional<OrderItem> kept =
        store_->box<OrderItem>().query(store::P<&OrderItem::orderProductLocalId>.equals(QStringLiteral("line-1")))
            .findFirst();
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->options.size(), 1u);
    EXPECT_EQ(kept->options[0].name, QStringLiteral("Trân châu"));
}

TEST_F(ProductLocalTest, AFailedReplaceKeepsTheWholeOldCatalogue) {
    storeFixture();
    std::vector<Product> broken{productLocalMake(productLocalFixture()[0])};
    broken.front().id = -5;  // refused by the store halfway through the write
    EXPECT_ANY_THROW(local_->replaceProducts(broken));
    EXPECT_EQ(store_->box<Product>().count(), 6);
    EXPECT_EQ(load({}), (std::vector<std::int64_t>{2, 3, 5, 1, 6}));
    EXPECT_EQ(store_->integrityCheck(), QStringLiteral("ok"));
}

}  // namespace
