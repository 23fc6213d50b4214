#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>

#include "common/clock.h"
#include "select_product/scan/scan_product_collector.h"
#include "select_product/scan/weighed_barcode.h"
#include "../select_product_fixture.h"

using namespace std::chrono_literals;

TEST(WeighedBarcodeTest, FieldsFollowThePrefixWhateverItsLength) {
    struct Case {
        const char* name;
        const char* prefix;
        const char* code;
        WeighedBarcode::Kind kind;
        const char* lookup;
        double quantity;
    };
    const Case cases[] = {
        {"one-character prefix", "2", "2ABCDE012507", WeighedBarcode::Kind::weighed, "abcde", 1.25},
        {"two-character prefix", "21", "2112345012503", WeighedBarcode::Kind::weighed, "12345",
         1.25},
        {"three-character prefix", "210", "21012345005009", WeighedBarcode::Kind::weighed,
         "12345", 0.5},
        {"exactly prefix, code and weight", "21", "211234500100", WeighedBarcode::Kind::weighed,
         "12345", 0.1},
        {"shorter than prefix, code and weight", "21", "21123450010",
         WeighedBarcode::Kind::plain, "21123450010", 1},
        {"other prefix", "21", "2212345012503", WeighedBarcode::Kind::plain, "2212345012503", 1},
        {"no prefix set", "", "2112345012503", WeighedBarcode::Kind::plain, "2112345012503", 1},
        {"weight of letters", "21", "2112345ABCDE3", WeighedBarcode::Kind::unreadableWeight,
         "12345", 0},
        {"weight zero", "21", "2112345000003", WeighedBarcode::Kind::unreadableWeight, "12345", 0},
        {"weight with a sign", "21", "2112345-12503", WeighedBarcode::Kind::unreadableWeight,
         "12345", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WeighedBarcode read =
            WeighedBarcode::read(QString::fromLatin1(c.code), QString::fromLatin1(c.prefix));
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.lookupCode, QString::fromLatin1(c.lookup));
        EXPECT_DOUBLE_EQ(read.quantity, c.quantity);
    }
}

namespace {

// A catalogue by barcode, a price list that may leave products out, and a configuration page
// that answers what the test sets.
class ScanCollectorTest : public PickTest {
protected:
    void SetUp() override {
        PickTest::SetUp();
        env_.weighingPrefix = QStringLiteral("21");
        env_.loadProductByBarcode = [this](const QString& code) -> std::optional<Product> {
            lookedUp.push_back(code);
            for (const Product& p : byBarcode) {
                for (const UnitProduct& u : p.units)
                    if (u.productBarcode.value_or(QString()).compare(code, Qt::CaseInsensitive) ==
                        0)
                        return p;
            }
            return std::nullopt;
        };
        env_.adjustProduct = [this](const Product& p) -> std::optional<Product> {
            if (excluded.count(p.productId.value_or(0))) return std::nullopt;
            Product priced = p;
            priced.price = p.price * 2;  // the price list's price, not the catalogue's
            return priced;
        };
        env_.configure = [this](const Product&, const OrderItemSpec& initial)
            -> QCoro::Task<std::optional<OrderItemSpec>> {
            configuredFrom.push_back(initial);
            co_return configureAnswer;
        };
        env_.showError = [this](const QString& m) { errors.push_back(m); };
    }

    ScanProductCollector& collector() {
        if (!collector_) collector_ = std::make_unique<ScanProductCollector>(env_);
        return *collector_;
    }

    void scan(const QString& code) {
        collector().handleCode(code);
        clock.advance(1s);
    }

    static Product withBarcodes(std::int64_t id, std::vector<std::pair<const char*, double>> units,
                                std::int64_t firstUnitId = 1) {
        std::vector<UnitProduct> list;
        std::int64_t unitId = firstUnitId;
        for (const auto& [barcode, price] : units) {
            UnitProduct u = pickUnit(unitId, QStringLiteral("U%1").arg(unitId), price);
            ++unitId;
            u.productBarcode = QString::fromLatin1(barcode);
            list.push_back(u);
        }
        return pickProduct(id, list);
    }

    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    ScanProductEnvironment env_;
    std::vector<Product> byBarcode;
    std::set<std::int64_t> excluded;
    std::vector<QString> lookedUp;
    std::vector<OrderItemSpec> configuredFrom;
    std::optional<OrderItemSpec> configureAnswer;
    std::vector<QString> errors;
    std::unique_ptr<ScanProductCollector> collector_;
};

}  // namespace

TEST_F(ScanCollectorTest, AWeighedCodeSellsItsWeightAtThePriceListPrice) {
    byBarcode = {withBarcodes(7, {{"12345", 10000}})};
    scan(QStringLiteral("2112345012503"));
    ASSERT_EQ(collector().entries().size(), 1u);
    EXPECT_EQ(lookedUp.back(), QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(collector().entries()[0].second.quantity, 1.25);
    EXPECT_DOUBLE_EQ(collector().entries()[0].second.price, 20000);
}

TEST_F(ScanCollectorTest, AnUnreadableWeightSellsNothingAndSaysWhy) {
    byBarcode = {withBarcodes(7, {{"12345", 10000}})};
    scan(QStringLiteral("2112345000003"));
    EXPECT_TRUE(collector().entries().empty());
    EXPECT_TRUE(lookedUp.empty());
    ASSERT_EQ(errors.size(), 1u);
}

TEST_F(ScanCollectorTest, AProductThePriceListLeavesOutIsRefused) {
    byBarcode = {withBarcodes(7, {{"8930001", 10000}})};
    excluded = {7};
    scan(QStringLiteral("8930001"));
    EXPECT_TRUE(collector().entries().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], S::current().invalidProduct());
}

TEST_F(ScanCollectorTest, AnUnknownCodeIsToldAndScanningGoesOn) {
    byBarcode = {withBarcodes(7, {{"8930001", 10000}})};
    scan(QStringLiteral("0000000"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], S::current().noProductFound());
    scan(QStringLiteral("8930001"));
    EXPECT_EQ(collector().entries().size(), 1u);
}

TEST_F(ScanCollectorTest, TheSameProductTwiceAddsUpInOneEntry) {
    byBarcode = {withBarcodes(7, {{"8930001", 10000}}), withBarcodes(8, {{"8930002", 5000}})};
    scan(QStringLiteral("8930001"));
    scan(QStringLiteral("8930002"));
    scan(QStringLiteral("8930001"));
    ASSERT_EQ(collector().entries().size(), 2u);
    EXPECT_EQ(collector().entries()[0].first.productId, 7);
    EXPECT_DOUBLE_EQ(collector().entries()[0].second.quantity, 2);
    collector().setQuantity(0, 0);
    ASSERT_EQ(collector().entries().size(), 1u);
    EXPECT_EQ(collector().entries()[0].first.productId, 8);
}

TEST_F(ScanCollectorTest, ACodeReadWhileTheLastIsHandledIsDropped) {
    byBarcode = {withBarcodes(7, {{"8930001", 10000}})};
    collector().handleCode(QStringLiteral("8930001"));
    collector().handleCode(QStringLiteral("8930001"));
    clock.advance(1s);
    ASSERT_EQ(collector().entries().size(), 1u);
    EXPECT_DOUBLE_EQ(collector().entries()[0].second.quantity, 1);
}

TEST_F(ScanCollectorTest, TwoUnitsTakeTheUnitOfTheCodeOrAskForConfiguration) {
    // Two units: the one carrying the code is sold directly at its own price.
    byBarcode = {withBarcodes(7, {{"8930001", 10000}, {"8930009", 90000}}, 1)};
    scan(QStringLiteral("8930009"));
    ASSERT_EQ(collector().entries().size(), 1u);
    EXPECT_EQ(collector().entries()[0].second.unitId, 2);
    EXPECT_DOUBLE_EQ(collector().entries()[0].second.price, 90000);
    EXPECT_TRUE(configuredFrom.empty());

    // Two units sharing the code: the configuration decides, and closing it adds nothing.
    byBarcode = {withBarcodes(8, {{"8930005", 10000}, {"8930005", 90000}}, 5)};
    scan(QStringLiteral("8930005"));
    EXPECT_EQ(configuredFrom.size(), 1u);
    EXPECT_EQ(collector().entries().size(), 1u);
}

TEST_F(ScanCollectorTest, AWeighedProductThatNeedsConfigurationKeepsItsWeight) {
    byBarcode = {withBarcodes(7, {{"abcde", 10000}, {"abcde", 20000}})};
    configureAnswer = OrderItemSpec{};
    configureAnswer->unitId = 2;
    configureAnswer->quantity = 0.75;
    scan(QStringLiteral("21ABCDE007501"));
    ASSERT_EQ(configuredFrom.size(), 1u);
    EXPECT_DOUBLE_EQ(configuredFrom[0].quantity, 0.75);
    ASSERT_EQ(collector().entries().size(), 1u);
    EXPECT_DOUBLE_EQ(collector().entries()[0].second.quantity, 0.75);
}
