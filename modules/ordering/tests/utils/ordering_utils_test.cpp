#include <QCoreApplication>

#include <gtest/gtest.h>

#include "data/entities/catalogue/unit_product.h"
#include "ordering/utils/ordering_utils.h"
#include "sync_wait.h"

namespace {

using UtilsProblem = ScannedProductCode::Problem;

TEST(ScannedProductCodeTest, ScaleLabelsCarryCodeAndGramsAtFixedPlaces) {
    struct Case {
        const char* name;
        QString text;
        QString prefix;
        QString code;
        double quantity;
        bool weighed;
        UtilsProblem problem;
    };
    const Case cases[] = {
        {"two-character prefix", "20ABCDE012509", "20", "abcde", 1.25, true, UtilsProblem::none},
        {"three-character prefix reads the same places", "209BCDE005009", "209", "9bcde", 0.5,
         true, UtilsProblem::none},
        {"no weight is refused, not sold as one unit", "20ABCDE000009", "20", "abcde", 0, true,
         UtilsProblem::noWeight},
        {"an unreadable weight is refused", "20ABCDE0x2509", "20", "abcde", 0, true,
         UtilsProblem::noWeight},
        {"eleven characters are a plain code", "20ABCDE0125", "20", "20ABCDE0125", 1, false,
         UtilsProblem::none},
        {"without a prefix nothing is weighed", "20ABCDE012509", "", "20ABCDE012509", 1, false,
         UtilsProblem::none},
        {"another prefix is a plain code, kept as typed", "89ABCDE012509", "20", "89ABCDE012509",
         1, false, UtilsProblem::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScannedProductCode read = ScannedProductCode::read(c.text, c.prefix);
        EXPECT_EQ(read.code, c.code);
        EXPECT_DOUBLE_EQ(read.quantity, c.quantity);
        EXPECT_EQ(read.weighed, c.weighed);
        EXPECT_EQ(read.problem, c.problem);
    }
}

Product utilsProduct(std::int64_t id, double price) {
    Product product = Product::create();
    product.productId = id;
    product.productName = QStringLiteral("Món %1").arg(id);
    product.price = price;
    product.productType = 1;
    product.unitId = 1;
    return product;
}

UnitProduct utilsUnit(std::int64_t unitId, const QString& barcode, double price) {
    UnitProduct unit;
    unit.unitId = unitId;
    unit.productBarcode = barcode;
    unit.price = price;
    return unit;
}

struct UtilsLookup {
    std::vector<QString> asked;
    int configured = 0;
    std::optional<Product> found;

    OrderingProductLookup make() {
        OrderingProductLookup lookup;
        lookup.byBarcode = [this](const QString& code) {
            asked.push_back(code);
            return found;
        };
        lookup.adjustPrice = [](const std::vector<Product>& list) {
            std::vector<Product> out = list;
            for (Product& p : out) p.price += 1000;  // the grid's price list
            return out;
        };
        lookup.configure = [this](Product) -> QCoro::Task<std::optional<PickedProduct>> {
            ++configured;
            co_return std::nullopt;
        };
        return lookup;
    }
};

TEST(OrderingProductByCodeTest, WeighedLabelsAddTheWeightAtTheGridPrice) {
    UtilsLookup lookup;
    lookup.found = utilsProduct(7, 50000);
    const ProductByCodeResult result = syncWait(
        OrderingUtils::getProductByCode(QStringLiteral("20ABCDE012509"), QStringLiteral("20"),
                                        lookup.make()));
    ASSERT_TRUE(result.item);
    ASSERT_TRUE(result.item->setup);
    EXPECT_EQ(lookup.asked, std::vector<QString>{QStringLiteral("abcde")});
    EXPECT_DOUBLE_EQ(result.item->setup->quantity, 1.25);
    EXPECT_DOUBLE_EQ(result.item->setup->price, 51000);
    EXPECT_EQ(result.item->setup->unitId, 1);
}

TEST(OrderingProductByCodeTest, AnEmptyScaleLooksNothingUp) {
    UtilsLookup lookup;
    lookup.found = utilsProduct(7, 50000);
    const ProductByCodeResult result = syncWait(OrderingUtils::getProductByCode(
        QStringLiteral("20ABCDE000009"), QStringLiteral("20"), lookup.make()));
    EXPECT_FALSE(result.item);
    EXPECT_EQ(result.problem, UtilsProblem::noWeight);
    EXPECT_TRUE(lookup.asked.empty());
}

TEST(OrderingProductByCodeTest, AUnitBarcodeChoosesItsUnitWithoutTheConfigurationPage) {
    UtilsLookup lookup;
    Product product = utilsProduct(9, 30000);
    product.units.set({utilsUnit(1, QStringLiteral("893001"), 30000),
                       utilsUnit(2, QStringLiteral("893002"), 280000)});
    ASSERT_TRUE(product.needConfig());
    lookup.found = product;
    const ProductByCodeResult byUnit = syncWait(
        OrderingUtils::getProductByCode(QStringLiteral("893002"), QString(), lookup.make()));
    ASSERT_TRUE(byUnit.item && byUnit.item->setup);
    EXPECT_EQ(byUnit.item->setup->unitId, 2);
    EXPECT_DOUBLE_EQ(byUnit.item->setup->price, 280000);
    EXPECT_EQ(lookup.configured, 0);

    // A code no unit carries asks the configuration page; dismissing it adds nothing.
    const ProductByCodeResult other = syncWait(
        OrderingUtils::getProductByCode(QStringLiteral("PRODUCT9"), QString(), lookup.make()));
    EXPECT_FALSE(other.item);
    EXPECT_EQ(lookup.configured, 1);
}

TEST(OrderingUtilsTest, ALineBecomesAProductWithItsPrintPlaces) {
    OrderItem line(QStringLiteral("L1"), QStringLiteral("O1"), 1, 0, 0, QStringLiteral("Nước"));
    line.price = 15000;
    line.unitId = 4;
    line.unitName = QStringLiteral("Ly");
    line.printPlaces = QStringLiteral("136");
    const Product product = OrderingUtils::convertOrderItemToExternalProduct(line);
    const std::optional<std::int64_t> places[] = {product.place1, product.place2, product.place3,
                                                  product.place4, product.place5, product.place6};
    const std::int64_t expected[] = {1, 0, 1, 0, 0, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(places[i], expected[i]) << "place " << i + 1;
    ASSERT_EQ(product.units.size(), 1u);
    EXPECT_EQ(product.units.items().front().unitId, 4);
    EXPECT_EQ(product.priceEditableFlg, 1);
}

}  // namespace
