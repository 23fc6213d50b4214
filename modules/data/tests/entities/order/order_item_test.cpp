#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "data/entities/order/entity_format_error.h"
#include "data/entities/order/order_item.h"
#include "order_fixture.h"

namespace {

using order_fixture::keysOf;

Json orderItemMinimal(Json extra = Json::object()) {
    Json map = {{"order_product_local_id", "L1"},
                {"order_id", "O1"},
                {"shop_id", 7},
                {"product_id", 42},
                {"product_master_id", 4},
                {"product_name", "Tea"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) map[it.key()] = it.value();
    return map;
}

TEST(OrderItemJson, FullFormRoundTripsWithOptionsUnderTheLine) {
    const Json fixture = order_fixture::line(
        "L1", "O1", 1, Json::array({order_fixture::line("L1a", "O1", 2, Json::array(), "L1")}));
    std::vector<std::string> expectedKeys;
    for (const auto& kk : order_fixture::lineKeys()) expectedKeys.emplace_back(kk.key);
    ASSERT_EQ(keysOf(fixture), expectedKeys);

    const OrderItem line = OrderItem::fromMap(fixture);
    EXPECT_EQ(line.toMap(), fixture) << line.toMap().dump(1);
    ASSERT_EQ(line.options.size(), 2u);
    for (const ProductOptionItem& option : line.options) {
        EXPECT_EQ(option.parentOrderItemId, QStringLiteral("L1"));
        EXPECT_EQ(option.parentProductId, line.productId);
        EXPECT_FALSE(option.id);
    }
    EXPECT_EQ(line.options[0].compositeId, QStringLiteral("t1-%1-L1").arg(line.productId));
    EXPECT_TRUE(OrderItem::fromMap(line.toMap()) == line);

    // Server mode: options as JSON text, no combo children; it reads back without them.
    const Json server = line.toMap(true);
    EXPECT_TRUE(server["options"].is_string());
    EXPECT_FALSE(server.contains("combo_child"));
    EXPECT_EQ(server.size(), fixture.size() - 1);
    const OrderItem fromServer = OrderItem::fromMap(server);
    EXPECT_TRUE(fromServer.comboChild.empty());
    EXPECT_EQ(fromServer.options.items(), line.options.items());
    EXPECT_TRUE(fromServer.equalStoredFields(line));
}

struct OrderItemTolerantCase {
    const char* name;
    Json extra;
    std::function<void(const OrderItem&)> check;
};

TEST(OrderItemJson, ReadsLooseValuesTolerantly) {
    Json childWithoutProduct = order_fixture::line("C2", "O1", 3, Json::array(), "L1");
    childWithoutProduct.erase("product_id");
    const OrderItemTolerantCase cases[] = {
        {"only the required keys", Json::object(),
         [](const OrderItem& l) {
             EXPECT_EQ(l.orderProductVersionCode, 1);
             EXPECT_EQ(l.number, 0.0);
             EXPECT_EQ(l.returnFlag, 0);
             EXPECT_FALSE(l.discountReason);  // a new line has ""
             EXPECT_FALSE(l.printPlaces);
             EXPECT_FALSE(l.isSelected);
             EXPECT_TRUE(l.options.empty());
         }},
        {"shop_id as text",
         {{"shop_id", "12"}},
         [](const OrderItem& l) { EXPECT_EQ(l.shopId, 12); }},
        {"shop_id as real",
         {{"shop_id", 12.0}},
         [](const OrderItem& l) { EXPECT_EQ(l.shopId, 12); }},
        {"is_selected 1 as text",
         {{"is_selected", "1"}},
         [](const OrderItem& l) { EXPECT_TRUE(l.isSelected); }},
        {"is_selected yes",
         {{"is_selected", "yes"}},
         [](const OrderItem& l) { EXPECT_FALSE(l.isSelected); }},
        {"the text null",
         {{"note_product", "null"}},
         [](const OrderItem& l) { EXPECT_FALSE(l.noteProduct); }},
        {"one option object",
         {{"options", order_fixture::option("t1", 1, false)}},
         [](const OrderItem& l) { EXPECT_EQ(l.options.size(), 1u); }},
        {"options as JSON text",
         {{"options", Json::array({order_fixture::option("t1", 1, false), 5}).dump()}},
         [](const OrderItem& l) { EXPECT_EQ(l.options.size(), 1u); }},
        {"options unreadable",
         {{"options", "{oops"}},
         [](const OrderItem& l) { EXPECT_TRUE(l.options.empty()); }},
        {"one broken combo child among good ones",
         {{"combo_child", Json::array({order_fixture::line("C1", "O1", 2, Json::array(), "L1"),
                                       childWithoutProduct,
                                       order_fixture::line("C3", "O1", 4, Json::array(), "L1")})}},
         [](const OrderItem& l) {
             ASSERT_EQ(l.comboChild.size(), 2u);
             EXPECT_EQ(l.comboChild[0].orderProductLocalId, QStringLiteral("C1"));
             EXPECT_EQ(l.comboChild[1].orderProductLocalId, QStringLiteral("C3"));
         }},
        {"combo children as JSON text",
         {{"combo_child",
           Json::array({order_fixture::line("C1", "O1", 2, Json::array(), "L1")}).dump()}},
         [](const OrderItem& l) { EXPECT_EQ(l.comboChild.size(), 1u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(OrderItem::fromMap(orderItemMinimal(c.extra)));
    }

    for (const char* required : {"order_product_local_id", "order_id", "shop_id", "product_id",
                                 "product_master_id", "product_name"}) {
        SCOPED_TRACE(required);
        Json map = orderItemMinimal();
        map.erase(required);
        EXPECT_THROW(OrderItem::fromMap(map), EntityFormatError);
        map[required] = nullptr;
        EXPECT_THROW(OrderItem::fromMap(map), EntityFormatError);
    }
}

TEST(OrderItemJson, WritesNonFiniteRealsAsZero) {
    OrderItem line(QStringLiteral("L1"), QStringLiteral("O1"), 1, 2, 3, QStringLiteral("Tea"));
    line.price = std::nan("");
    line.originalPrice.reset();
    line.cardAmount = -INFINITY;
    const Json map = line.toMap();
    EXPECT_EQ(map["price"], 0.0);
    EXPECT_TRUE(map["original_price"].is_null());
    EXPECT_EQ(map["card_amount"], 0.0);
    EXPECT_EQ(map["discount_reason"], "");
    EXPECT_EQ(map["inventory_created_flg"], -1.0);
}

TEST(OrderItemJson, ShortFormReadsBackWithItsFields) {
    const OrderItem line = OrderItem::fromMap(order_fixture::line("L1", "O1", 1));
    const Json shortMap = line.toShortMap();
    EXPECT_EQ(shortMap.size(), 29u);
    const OrderItem back = OrderItem::fromMap(shortMap);
    EXPECT_EQ(back.price, line.price);
    EXPECT_EQ(back.noteProduct, line.noteProduct);
    EXPECT_EQ(back.options.items(), line.options.items());
    EXPECT_EQ(back.orderProductVersionCode, 1);
    EXPECT_FALSE(back.discountReason);
    EXPECT_TRUE(back.comboChild.empty());
}

OrderItem orderItemWithChildren() {
    const Json grandChild = order_fixture::line("G1", "O1", 3, Json::array(), "C1");
    const Json children =
        Json::array({order_fixture::line("C1", "O1", 2, Json::array({grandChild}), "L1"),
                     order_fixture::line("C2", "O1", 4, Json::array(), "L1")});
    OrderItem line = OrderItem::fromMap(order_fixture::line("L1", "O1", 1, children));
    line.id = 11;
    std::vector<ProductOptionItem> options = line.options.items();
    options[0].id = 501;
    options[1].id = 502;
    line.options.set(options);
    line.originalLocalId = QStringLiteral("L0");
    line.selectedReturnQuantity = 2;
    line.productThumbnail = QStringLiteral("pic");
    return line;
}

TEST(OrderItemCopy, PlainCopyKeepsKeysAndSharesNothing) {
    const OrderItem source = orderItemWithChildren();
    OrderItem copy = source.clone();
    EXPECT_FALSE(copy.id);
    EXPECT_EQ(copy.orderProductLocalId, source.orderProductLocalId);
    EXPECT_TRUE(copy.equalStoredFields(source));
    EXPECT_EQ(copy.originalLocalId, source.originalLocalId);
    EXPECT_EQ(copy.selectedReturnQuantity, 2);
    EXPECT_EQ(copy.productThumbnail, source.productThumbnail);
    EXPECT_EQ(copy.isSelected, source.isSelected);
    ASSERT_EQ(copy.options.size(), source.options.size());
    for (std::size_t i = 0; i < copy.options.size(); ++i) {
        EXPECT_EQ(copy.options[i].id, source.options[i].id);  // the same option rows
        EXPECT_EQ(copy.options[i].compositeId, source.options[i].compositeId);
        EXPECT_EQ(copy.options[i].toMap(), source.options[i].toMap());
    }
    // Nested options are keyed under the option's own product.
    EXPECT_EQ(copy.options[0].nestedOptions->at(0).parentProductId, copy.options[0].productId);
    EXPECT_EQ(copy.comboChild.size(), 2u);

    copy.options.edit()[0].quantity = 99;
    copy.comboChild[0].number = 99;
    EXPECT_NE(source.options[0].quantity, 99);
    EXPECT_NE(source.comboChild[0].number, 99);
}

TEST(OrderItemCopy, CopyUnderANewIdIsANewLineWithNewChildren) {
    const OrderItem source = orderItemWithChildren();
    const OrderItem copy = source.clone(QStringLiteral("O2"), QStringLiteral("N1"));
    EXPECT_EQ(copy.orderProductLocalId, QStringLiteral("N1"));
    EXPECT_EQ(copy.orderId, QStringLiteral("O2"));
    for (const ProductOptionItem& option : copy.options) {
        EXPECT_EQ(option.parentOrderItemId, QStringLiteral("N1"));
        EXPECT_FALSE(option.id);  // a row of its own, not the source line's
        EXPECT_TRUE(option.compositeId->endsWith(QStringLiteral("-N1")));
    }
    std::set<QString> ids = {copy.orderProductLocalId};
    ASSERT_EQ(copy.comboChild.size(), 2u);
    for (const OrderItem& child : copy.comboChild) {
        EXPECT_EQ(child.orderProductParentId, QStringLiteral("N1"));
        EXPECT_EQ(child.orderId, QStringLiteral("O2"));
        EXPECT_EQ(child.orderProductLocalId.size(), 30);
        ids.insert(child.orderProductLocalId);
        for (const ProductOptionItem& option : child.options) {
            EXPECT_EQ(option.parentOrderItemId, child.orderProductLocalId);
        }
    }
    const OrderItem& grandChild = copy.comboChild[0].comboChild.at(0);
    EXPECT_EQ(grandChild.orderProductParentId, copy.comboChild[0].orderProductLocalId);
    ids.insert(grandChild.orderProductLocalId);
    EXPECT_EQ(ids.size(), 4u);
    // The source is untouched.
    EXPECT_EQ(source.options[0].id, 501);
    EXPECT_EQ(source.comboChild[0].orderProductLocalId, QStringLiteral("C1"));
}

struct OrderItemServerCase {
    const char* name;
    Json extra;
    std::function<void(const OrderItem&)> check;
};

TEST(OrderItemServer, MapsAServerLineWithItsDefaults) {
    const Json base = {{"id", "S1"}, {"order_id", "O1"}, {"shop_id", 7}, {"product_id", 42}};
    const OrderItemServerCase cases[] = {
        {"defaults", Json::object(),
         [](const OrderItem& l) {
             EXPECT_EQ(l.orderProductLocalId, QStringLiteral("S1"));
             EXPECT_EQ(l.number, 1.0);
             EXPECT_EQ(l.productMasterId, 0);
             EXPECT_EQ(l.productName, QString());
             EXPECT_EQ(l.printPlaces, QStringLiteral(""));
             EXPECT_EQ(l.orderProductVersionCode, 1);
             EXPECT_FALSE(l.discountReason);
             EXPECT_TRUE(l.options.empty());
         }},
        {"keys the line does not take",
         {{"product_code", "P1"},
          {"paid_regdate", "x"},
          {"order_product_invalid", 1},
          {"is_selected", true},
          {"unit_time", 5}},
         [](const OrderItem& l) {
             EXPECT_FALSE(l.productCode);
             EXPECT_FALSE(l.paidRegdate);
             EXPECT_FALSE(l.orderProductInvalid);
             EXPECT_FALSE(l.isSelected);
             EXPECT_FALSE(l.unitTime);
         }},
        {"values by name",
         {{"order_product_parent_id", "P"}, {"number_return", 2}, {"price", "5000"}},
         [](const OrderItem& l) {
             EXPECT_EQ(l.orderProductParentId, QStringLiteral("P"));
             EXPECT_EQ(l.totalReturnedQuantity, 2.0);
             EXPECT_EQ(l.price, 5000.0);
         }},
        {"options as JSON text",
         {{"options", Json::array({order_fixture::option("t1", 1, false)}).dump()}},
         [](const OrderItem& l) {
             ASSERT_EQ(l.options.size(), 1u);
             EXPECT_EQ(l.options[0].parentOrderItemId, QStringLiteral("S1"));
             EXPECT_EQ(l.options[0].parentProductId, 42);
         }},
        {"options not JSON",
         {{"options", "[{"}},
         [](const OrderItem& l) { EXPECT_TRUE(l.options.empty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json map = base;
        for (auto it = c.extra.begin(); it != c.extra.end(); ++it) map[it.key()] = it.value();
        c.check(OrderItem::fromResponseJson(map));
    }
    for (const char* required : {"id", "order_id", "shop_id", "product_id"}) {
        SCOPED_TRACE(required);
        Json map = base;
        map.erase(required);
        EXPECT_THROW(OrderItem::fromResponseJson(map), EntityFormatError);
    }
}

}  // namespace
