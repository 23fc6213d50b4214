#include <gtest/gtest.h>

#include <functional>

#include "common/models/custom_error.h"
#include "common/utils/json_parse.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/unit.h"
#include "domain/order_engine/order_item_factory.h"
#include "domain/order_engine/order_item_setup.h"
#include "order_line_fakes.h"

namespace {

Product factoryTestProduct() {
    Product product = Product::create();
    product.productId = 501;
    product.productMasterId = 9501;
    product.productName = QStringLiteral("Trà\r\nđào");
    product.unitId = 1;
    product.unitName = QStringLiteral("Ly");
    product.price = 30000;
    product.productPrice = 30000;
    product.productTax = 8;
    UnitProduct cup(1, 501);
    cup.unitName = QStringLiteral("Ly");
    cup.unitExchange = 1;
    cup.price = 30000;
    product.units.set({cup});
    return product;
}

Json factoryExtra(const OrderItem& line) {
    return JsonParse::parse(line.extra->toStdString());
}

TEST(OrderItemFactoryTest, CreateStampsTheLineFromTheProductAndSession) {
    const OrderSession session = orderLineTestSession();
    const Product product = factoryTestProduct();
    const OrderItem line = OrderItemFactory::create(product, QStringLiteral("O1"), session);
    EXPECT_EQ(line.orderId, QStringLiteral("O1"));
    EXPECT_EQ(line.shopId, 77);
    EXPECT_EQ(line.productName, QStringLiteral("Tràđào"));
    EXPECT_EQ(line.number, 1);
    EXPECT_EQ(line.status, -1);
    EXPECT_EQ(line.regdateLocal, QStringLiteral("2026-12-17 09:30:05"));
    EXPECT_EQ(line.orderProductAccountId, 12);
    EXPECT_EQ(line.primaryUnitConvert, 1.0);
    EXPECT_EQ(line.productTaxPrice, 0);
    EXPECT_EQ(line.extra, QStringLiteral("{}"));
    EXPECT_EQ(product.productName, QStringLiteral("Trà\r\nđào"));

    OrderSession noShop = session;
    noShop.shopId.reset();
    try {
        OrderItemFactory::create(product, QStringLiteral("O1"), noShop);
        FAIL() << "a line without a shop";
    } catch (const CustomError& error) {
        EXPECT_EQ(error.code(), QStringLiteral("shop_id_not_found"));
    }
}

TEST(OrderItemFactoryTest, LineCreationTable) {
    struct Case {
        const char* name;
        std::function<void(Product&, OrderSession&)> setUp;
        std::function<void(const OrderItem&, const Json&)> check;
    };
    const Case cases[] = {
        {"print places 2 and 5",
         [](Product& p, OrderSession&) { p.place2 = 1; p.place5 = 1; p.place3 = 0; },
         [](const OrderItem& l, const Json&) { EXPECT_EQ(l.printPlaces, QStringLiteral("25")); }},
        {"no print place", [](Product&, OrderSession&) {},
         [](const OrderItem& l, const Json&) { EXPECT_EQ(l.printPlaces, QString()); }},
        {"tax by product sets the tax price",
         [](Product&, OrderSession& s) { s.tax.typeTaxCalculation = 2; },
         [](const OrderItem& l, const Json&) {
             EXPECT_EQ(l.productTaxPrice, 2400);
             EXPECT_EQ(l.productTaxPercent, 8);
         }},
        {"household tax with relief and excise",
         [](Product& p, OrderSession& s) {
             s.tax.houseHoldTax = true;
             p.isTaxDeduction = 1;
             p.taxTypeJson = QStringLiteral(R"({"id": 4, "vat_percent": 1.5})");
             p.exciseTaxJson = QStringLiteral(
                 R"({"code": "TTDB", "excise_tax_percent": 10, "excise_tax_per_unit": 500})");
         },
         [](const OrderItem& l, const Json& e) {
             EXPECT_EQ(e["order_product_id"], l.orderProductLocalId.toStdString());
             EXPECT_EQ(e["vat_percent"], 1.5);
             EXPECT_EQ(e["tax_type_id"], 4);
             EXPECT_EQ(e["excise_tax_code"], "TTDB");
             EXPECT_EQ(e["excise_tax_per_unit"], 500.0);
         }},
        {"household tax, relief not enabled on the product",
         [](Product& p, OrderSession& s) {
             s.tax.houseHoldTax = true;
             p.taxTypeJson = QStringLiteral(R"({"id": 4, "vat_percent": 1.5})");
         },
         [](const OrderItem&, const Json& e) { EXPECT_TRUE(e.empty()); }},
        {"excise only without household tax",
         [](Product& p, OrderSession&) {
             p.exciseTaxJson = QStringLiteral(R"({"code": "B", "excise_tax_percent": 5})");
         },
         [](const OrderItem&, const Json& e) {
             EXPECT_TRUE(e.contains("order_product_id"));
             EXPECT_FALSE(e.contains("vat_percent"));
             EXPECT_EQ(e["excise_tax_percent"], 5.0);
         }},
        {"same-price promotion",
         [](Product&, OrderSession& s) {
             s.promotionOf = [](const Product&) {
                 return std::optional<ProductPromotionMark>({31, 10, QStringLiteral("Đồng giá"), 30});
             };
         },
         [](const OrderItem& l, const Json& e) {
             EXPECT_EQ(l.discountId, 31);
             EXPECT_EQ(l.promotionDetailId, 31);
             EXPECT_EQ(e["promotion_type"], 10);
             EXPECT_EQ(e["main_promotion_id"], 30);
         }},
        {"combo promotion marks without a discount id",
         [](Product&, OrderSession& s) {
             s.promotionOf = [](const Product&) {
                 return std::optional<ProductPromotionMark>({32, 8, QStringLiteral("Combo"), {}});
             };
         },
         [](const OrderItem& l, const Json& e) {
             EXPECT_NE(l.discountId, 32);
             EXPECT_EQ(l.promotionDetailId, 32);
             EXPECT_EQ(e["promotion_id"], 32);
         }},
        {"other promotion types leave no mark",
         [](Product&, OrderSession& s) {
             s.promotionOf = [](const Product&) {
                 return std::optional<ProductPromotionMark>({33, 2, QStringLiteral("Giảm"), {}});
             };
         },
         [](const OrderItem&, const Json& e) { EXPECT_TRUE(e.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Product product = factoryTestProduct();
        OrderSession session = orderLineTestSession();
        c.setUp(product, session);
        const OrderItem line = OrderItemFactory::create(product, QStringLiteral("O1"), session);
        c.check(line, factoryExtra(line));
    }
}

TEST(OrderItemFactoryTest, ApplySpecFillsACopyOfTheLine) {
    const OrderSession session = orderLineTestSession();
    Product product = factoryTestProduct();
    UnitProduct box(2, 501);
    box.unitName = QStringLiteral("Hộp");
    box.unitExchange = 6;
    box.price = 170000;
    box.originalPrice = 180000;
    std::vector<UnitProduct> units = product.units.items();
    units.push_back(box);
    product.units.set(units);
    product.serviceSubjectConfigJson = QStringLiteral(
        R"({"title": "Xe", "subject_type": 1, "fields": [{"field_key": "plate", "label": "Biển số"}]})");

    OrderItem line = OrderItemFactory::create(product, QStringLiteral("O1"), session);
    line.extra = QStringLiteral(
        R"({"promotion_id": 31, "promotion_type": 10, "promotion_name": "x", "main_promotion_id": 1, "keep": 1})");
    line.discountId = 31;
    line.id = 5;
    OrderItem child(QStringLiteral("CHILD"), QStringLiteral("O1"), 77, 12, 12, QStringLiteral("Bánh"));
    line.comboChild = {child};
    const OrderItem before = line;

    OrderItemSpec itemSpec;
    itemSpec.unitId = 2;
    itemSpec.quantity = 2;
    itemSpec.price = 170000;
    itemSpec.note = QStringLiteral("gói riêng");
    ProductOptionItem option(QStringLiteral("Thêm đá"), 0);
    option.localId = QStringLiteral("ice");
    itemSpec.options = {option};
    itemSpec.serviceSubjectData = Json{{"color", "đỏ"}, {"plate", "29A"}};
    itemSpec.fromTime = QStringLiteral("2026-12-17 10:00:00");

    const OrderItem filled = OrderItemFactory::applySpec(line, itemSpec, product, session);
    EXPECT_TRUE(line == before);
    EXPECT_EQ(filled.id, 5);
    ASSERT_EQ(filled.comboChild.size(), 1u);
    EXPECT_EQ(filled.comboChild[0].orderProductLocalId, QStringLiteral("CHILD"));
    EXPECT_EQ(filled.unitName, QStringLiteral("Hộp"));
    EXPECT_EQ(filled.primaryUnitConvert, 6);
    EXPECT_EQ(filled.productPrice, 180000);
    EXPECT_EQ(filled.number, 2);
    EXPECT_EQ(filled.productTaxPrice, 13600);
    EXPECT_EQ(filled.discountId, 0);
    EXPECT_EQ(filled.fromTime, itemSpec.fromTime);
    ASSERT_EQ(filled.options.size(), 1u);
    EXPECT_EQ(filled.options[0].parentOrderItemId, line.orderProductLocalId);
    const Json extra = factoryExtra(filled);
    EXPECT_EQ(extra["display_unit_name"], true);
    EXPECT_FALSE(extra.contains("promotion_type"));
    EXPECT_EQ(extra["keep"], 1);
    EXPECT_EQ(extra["service_subject"]["title"], "Xe");
    EXPECT_EQ(extra["service_subject"]["values"],
              Json::parse(R"([{"field_key": "plate", "label": "Biển số", "value": "29A"},
                              {"field_key": "color", "label": "color", "value": "đỏ"}])"));

    itemSpec.unitId = 9;
    const Json noUnit = factoryExtra(OrderItemFactory::applySpec(filled, itemSpec, product, session));
    EXPECT_FALSE(noUnit.contains("display_unit_name"));

    line.extra = QStringLiteral("not json");
    EXPECT_THROW(OrderItemFactory::applySpec(line, itemSpec, product, session), std::exception);
}

TEST(OrderItemFactoryTest, CommissionTiersAndComboFallback) {
    const OrderSession session = orderLineTestSession();
    Product product = factoryTestProduct();
    OrderItem line = OrderItemFactory::create(product, QStringLiteral("O1"), session);
    line.number = 7;
    line.price = 20000;

    CommissionDetail rule;
    rule.customerSupplierGroupId = 3;
    rule.afterDiscountFlg = 1;
    rule.listProduct = {{501, 1, 0, 1, {}, 100}, {501, 1, 10, 5, {}, 102},
                        {501, 1, 5, 3, {}, 101}, {501, 2, 5, 9, {}, 103}};
    CommissionDetail fixed;
    fixed.customerSupplierGroupId = 4;
    fixed.applyToAllProductsFlg = 1;
    fixed.listProduct = {{1, 99, 0, {}, 1000, 200}};
    const std::vector<AssignableStaff> staff = {{41, QStringLiteral("An"), 3},
                                      {42, QStringLiteral("Bình"), 4},
                                      {43, QStringLiteral("Chi"), 8}};

    const auto items =
        OrderItemFactory::buildCommissionItems({rule, fixed}, line, product, session.tax, staff);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].commissionMasterId, 101);
    EXPECT_EQ(items[0].productAmount, 5);
    EXPECT_EQ(items[0].commissionPrice, 4200);  // 3% of 7 x 20,000
    EXPECT_EQ(items[0].afterDiscountFlg, 1);
    EXPECT_EQ(items[1].commissionPrice, 7000);  // 7 x 1,000, any product
    EXPECT_EQ(items[2].commissionMasterId, 0);
    EXPECT_EQ(items[2].commissionPrice, 0);

    product.productType = 5;
    EXPECT_EQ(OrderItemFactory::buildCommissionItems({rule, fixed}, line, product, session.tax,
                                                     staff, true)
                  .size(),
              2u);

    OrderTaxSettings taxed = session.tax;
    taxed.typeTaxCalculation = 2;
    line.productTaxPercent = 10;
    EXPECT_EQ(OrderItemFactory::buildCommissionItems({rule}, line, product, taxed, {staff[0]})[0]
                  .commissionPrice,
              4620);

    const OrderItem assigned =
        OrderItemFactory::applyStaffAssignments({rule}, line, product, session.tax, staff);
    EXPECT_EQ(assigned.itemAccountServiceIds, QStringLiteral("[41,42,43]"));
    EXPECT_EQ(CommissionItem::listFromText(assigned.commission).size(), 3);
    EXPECT_FALSE(line.commission.has_value());
}

TEST(OrderItemFactoryTest, EndTimeOfATimedService) {
    const QDateTime start(QDate(2026, 12, 17), QTime(9, 0));
    struct Case {
        std::optional<std::int64_t> unitTime;
        std::optional<std::int64_t> unitValue;
        const char* end;
    };
    const Case cases[] = {{0, 45, "2026-12-17 09:45:00"}, {{}, 15, "2026-12-17 09:15:00"},
                          {1, 2, "2026-12-17 11:00:00"},  {2, 1, "2026-12-18 09:00:00"},
                          {3, 5, "2026-12-17 09:00:00"},  {1, {}, "2026-12-17 09:00:00"}};
    for (const Case& c : cases) {
        Unit unit;
        unit.unitTime = c.unitTime;
        unit.unitValue = c.unitValue;
        EXPECT_EQ(OrderItemFactory::addToTimeTreatment(start, &unit, 30), QString::fromLatin1(c.end));
    }
    EXPECT_EQ(OrderItemFactory::addToTimeTreatment(start, nullptr, 30),
              QStringLiteral("2026-12-17 09:30:00"));
}

TEST(OrderItemFactoryTest, PriceListsRaiseAndLowerLinesOptionsAndProducts) {
    struct Case {
        std::int64_t increase;
        std::optional<double> percent;
        std::optional<double> amount;
        double expected;
    };
    const Case cases[] = {{0, 10, {}, 45000}, {0, 0, 5000, 45000}, {1, 10, 999, 55000},
                          {1, {}, 2500, 52500}, {0, {}, {}, 50000}};
    for (const Case& c : cases) {
        EXPECT_EQ(ProductHelper::adjustPrice(c.increase == 1, 50000, c.amount, c.percent),
                  c.expected);
    }

    const OrderSession session = orderLineTestSession();
    Product product = factoryTestProduct();
    product.productPrice = 50000;
    OrderItem line = OrderItemFactory::create(product, QStringLiteral("O1"), session);
    ProductOptionItem topping(QStringLiteral("Trân châu"), 5000);
    topping.productId = 600;
    topping.unitId = 1;
    line.options.set({topping});

    CommissionDetail list;
    list.increaseDiscountFlg = 0;
    list.listProduct = {{501, 1, {}, 10, {}, 1}, {600, 1, {}, {}, 1000, 2}};
    const auto priced = ProductHelper::applyPricingPolicyToOrderItem(&list, line, false);
    EXPECT_TRUE(priced.priced);
    EXPECT_EQ(priced.line.price, 45000);
    EXPECT_EQ(priced.line.options[0].price, 4000);
    EXPECT_EQ(priced.line.options[0].productPrice, 5000);
    EXPECT_EQ(line.options[0].price, 5000);

    const auto restored = ProductHelper::applyPricingPolicyToOrderItem(nullptr, priced.line, false);
    EXPECT_FALSE(restored.priced);
    EXPECT_EQ(restored.line.price, 50000);
    EXPECT_EQ(restored.line.options[0].price, 5000);
    EXPECT_EQ(ProductHelper::applyPricingPolicyToOrderItem(&list, restored.line, true).line.price,
              50000);

    list.increaseDiscountFlg = 1;
    list.forceProductThroughCommissionFlg = 1;
    Product other = factoryTestProduct();
    other.productId = 777;
    const auto products = ProductHelper::applyPricingPolicyToProducts(&list, {product, other});
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].price, 55000);
    EXPECT_EQ(products[0].units[0].price, 33000);
    EXPECT_EQ(products[0].units[0].originalPrice, 30000);
    EXPECT_EQ(product.price, 30000);
    EXPECT_EQ(product.units[0].price, 30000);
}

}  // namespace
