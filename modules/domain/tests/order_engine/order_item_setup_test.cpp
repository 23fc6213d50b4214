#include <gtest/gtest.h>

#include <functional>

#include "data/entities/catalogue/product.h"
#include "data/entities/order/order_item.h"
#include "domain/order_engine/order_item_setup.h"

namespace {

ProductOptionItem specTestOption(const char* localId, double quantity, std::int64_t productId = 7) {
    ProductOptionItem option(QString::fromLatin1(localId), 5000);
    option.localId = QString::fromLatin1(localId);
    option.quantity = quantity;
    option.productId = productId;
    return option;
}

Product specTestProduct() {
    Product product = Product::create();
    product.productId = 501;
    product.productName = QStringLiteral("Trà đào");
    product.productThumbnail1 = QStringLiteral("tra.png");
    product.batchId = 3;
    product.unitId = 1;
    product.price = 30000;
    UnitProduct small(1, 501);
    small.unitName = QStringLiteral("Nhỏ");
    small.price = 30000;
    small.sellFlg = 0;
    UnitProduct large(2, 501);
    large.unitName = QStringLiteral("Lớn");
    large.price = 45000;
    large.sellFlg = 1;
    product.units.set({small, large});
    return product;
}

TEST(OrderItemSpecTest, EqualityFollowsTheFieldsThatMakeALine) {
    OrderItemSpec base;
    base.unitId = 2;
    base.price = 45000;
    base.options = {specTestOption("a", 1), specTestOption("b", 2)};
    base.serviceSubjectData = Json{{"x", 1}, {"y", "z"}};

    struct Case {
        const char* name;
        std::function<void(OrderItemSpec&)> change;
        bool equal;
        bool equalIgnoringQuantity;
    };
    const Case cases[] = {
        {"unchanged", [](OrderItemSpec&) {}, true, true},
        {"quantity only", [](OrderItemSpec& s) { s.quantity = 3; }, false, true},
        {"options in another order",
         [](OrderItemSpec& s) { std::swap(s.options[0], s.options[1]); }, false, false},
        {"option quantity", [](OrderItemSpec& s) { s.options[1].quantity = 3; }, false, false},
        {"subject data keys in another order",
         [](OrderItemSpec& s) { s.serviceSubjectData = Json{{"y", "z"}, {"x", 1}}; }, true, true},
        {"subject data value", [](OrderItemSpec& s) { s.serviceSubjectData = Json{{"x", 2}, {"y", "z"}}; },
         false, false},
        {"note", [](OrderItemSpec& s) { s.note = QStringLiteral("ít đá"); }, false, false},
        {"staff", [](OrderItemSpec& s) { s.itemAccountServiceIds = QStringLiteral("[4]"); }, false, false},
        {"only unit does not count", [](OrderItemSpec& s) { s.onlyUnit = false; }, true, true},
        {"combo contents differ",
         [](OrderItemSpec& s) { s.comboChildOptions[12] = {specTestOption("c", 1, 12)}; }, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderItemSpec changed = base.clone();
        c.change(changed);
        EXPECT_EQ(changed == base, c.equal);
        EXPECT_EQ(changed.equals(base, true), c.equalIgnoringQuantity);
        if (c.equal) EXPECT_EQ(changed.hashCode(), base.hashCode());
    }
}

TEST(OrderItemSpecTest, TheDefaultsOfAProductTakeItsSellingUnitAndPreselectedOptions) {
    Product product = specTestProduct();
    ProductOptionGroup preselected(QStringLiteral("g1"), 501, QStringLiteral("Đá"), 1, 0, 0, 1, 0, 501);
    preselected.products.set({specTestOption("ice", 1)});
    ProductOptionGroup chosen(QStringLiteral("g2"), 501, QStringLiteral("Topping"), 3, 1, 0, 1, 0, 501);
    chosen.products.set({specTestOption("pearl", 1)});
    product.optionGroups.set({preselected, chosen});

    const OrderItemSpec itemSpec = OrderItemSpec::initProduct(product);
    EXPECT_EQ(itemSpec.unitId, 2);
    EXPECT_EQ(itemSpec.price, 45000);
    EXPECT_EQ(itemSpec.quantity, 1);
    ASSERT_EQ(itemSpec.options.size(), 1u);
    EXPECT_EQ(itemSpec.options[0].localId, QStringLiteral("ice"));
    EXPECT_EQ(OrderItemSpec::initProduct(product, true).quantity, 0);
}

TEST(OrderItemSpecTest, TheCurrentFormRoundTripsAndWritesOptionalKeysOnlyWhenSet) {
    const Product product = specTestProduct();
    OrderItemSpec itemSpec;
    itemSpec.unitId = 2;
    itemSpec.quantity = 2;
    itemSpec.price = 45000;
    itemSpec.options = {specTestOption("a", 1, 501)};
    const Json plain = itemSpec.toShopOptionJson(product);
    EXPECT_FALSE(plain.contains("note"));
    EXPECT_FALSE(plain.contains("combo_child_options"));
    EXPECT_FALSE(plain.contains("commission_json"));
    EXPECT_EQ(plain["unit_name"], "Lớn");
    EXPECT_EQ(plain["thumbnail"], "tra.png");

    itemSpec.note = QStringLiteral("ít đường");
    itemSpec.comboChildOptions[12] = {specTestOption("c", 1, 12)};
    itemSpec.fromTime = QStringLiteral("2026-12-17 08:00:00");
    itemSpec.serviceSubjectData = Json{{"plate", "29A-12345"}};
    const QString text =
        QStringLiteral("[%1, 5, \"x\"]").arg(itemSpec.toShopOptionValue(product));
    const auto items = OrderItemSpec::fromShopOptionValue(text);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].first.productId, 501);
    EXPECT_EQ(items[0].first.productName, QStringLiteral("Trà đào"));
    EXPECT_EQ(items[0].first.unitName, QStringLiteral("Lớn"));
    EXPECT_TRUE(items[0].second == itemSpec);
    EXPECT_EQ(items[0].second.options[0].parentProductId, 501);
    EXPECT_EQ(items[0].second.comboChildOptions.at(12)[0].parentProductId, 12);
}

TEST(OrderItemSpecTest, ReadingIsTolerantPerKeyAndRefusesWhatIsNoList) {
    const auto items = OrderItemSpec::fromShopOptionValue(QStringLiteral(
        R"([{"price": 10, "combo_child_options": {"12": [{"local_id": "o1"}, {"local_id": "o2"}],)"
        R"( "x": [{"local_id": "o3"}], "15": []}}, "{\"product_id\": 9, \"quantity\": 4}"])"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].second.quantity, 0);
    EXPECT_EQ(items[0].second.note, QString());
    EXPECT_EQ(items[0].first.productId, -1);
    EXPECT_EQ(items[0].first.batchId, -1);
    ASSERT_EQ(items[0].second.comboChildOptions.size(), 1u);
    EXPECT_EQ(items[0].second.comboChildOptions.at(12).size(), 2u);
    EXPECT_EQ(items[1].first.productId, 9);
    EXPECT_EQ(items[1].second.quantity, 4);

    for (const char* bad : {"", "not json", "{\"product_id\": 1}", "42", "[1, [2"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(OrderItemSpec::fromShopOptionValue(QString::fromUtf8(bad)).empty());
    }
}

TEST(OrderItemSpecTest, TheOlderFormReadsFromTextOrList) {
    const Json list = Json::parse(
        R"([{"productId": 4, "productName": "Cà phê", "productThumbnail1": "cf.png", "unitId": 1,)"
        R"( "unitName": "Ly", "amountSelect": 2, "price": 25000, "productSubInfo": [{"local_id": "s"}]}])");
    for (const Json& value : {list, Json(list.dump())}) {
        const auto items = OrderItemSpec::fromOldShopOptionValue(value);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].first.productThumbnail1, QStringLiteral("cf.png"));
        EXPECT_EQ(items[0].first.unitName, QStringLiteral("Ly"));
        EXPECT_EQ(items[0].second.quantity, 2);
        EXPECT_EQ(items[0].second.price, 25000);
        EXPECT_EQ(items[0].second.note, QString());
        EXPECT_EQ(items[0].second.options.size(), 1u);
    }
    EXPECT_TRUE(OrderItemSpec::fromOldShopOptionValue(Json::object()).empty());
}

TEST(OrderItemSpecTest, ALineGivesBackItsSpecWithServiceSubjectValues) {
    OrderItem line(QStringLiteral("L1"), QStringLiteral("O1"), 1, 501, 501, QStringLiteral("Trà"));
    line.unitId = 2;
    line.number = 3;
    line.price = 45000;
    line.noteProduct = QStringLiteral("nóng");
    line.options.set({specTestOption("a", 1, 501)});
    line.extra = QStringLiteral(
        R"({"service_subject": {"values": [{"field_key": "plate", "value": "29A"},)"
        R"( {"field_key": "null", "value": 1}, {"field_key": "  ", "value": 2}, {"value": 3}]}})");
    OrderItem child(QStringLiteral("L2"), QStringLiteral("O1"), 1, 12, 12, QStringLiteral("Bánh"));
    child.options.set({specTestOption("c", 1, 12)});
    line.comboChild = {child};

    const OrderItemSpec itemSpec = OrderItemSpec::fromOrderItem(line);
    EXPECT_EQ(itemSpec.quantity, 3);
    EXPECT_EQ(itemSpec.note, QStringLiteral("nóng"));
    EXPECT_EQ(itemSpec.serviceSubjectData, (Json{{"plate", "29A"}}));
    EXPECT_EQ(itemSpec.comboChildOptions.at(12).size(), 1u);

    line.extra = QStringLiteral(R"({"service_subject": {"data": {"k": 1}, "values": []}})");
    EXPECT_EQ(OrderItemSpec::fromOrderItem(line).serviceSubjectData, (Json{{"k", 1}}));
    line.extra = QStringLiteral(R"({"service_subject": {"values": []}})");
    EXPECT_FALSE(OrderItemSpec::fromOrderItem(line).serviceSubjectData.has_value());
}

}  // namespace
