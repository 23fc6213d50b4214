#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "data/entities/order/entity_format_error.h"
#include "data/entities/order/order.h"
#include "order_fixture.h"

namespace {

using order_fixture::keysOf;

std::vector<std::string> orderJsonFixtureKeys() {
    std::vector<std::string> keys;
    for (const auto& kk : order_fixture::orderKeys()) keys.emplace_back(kk.key);
    return keys;
}

Json orderJsonMinimal(Json extra = Json::object()) {
    Json map = {{"local_id", "A"}, {"shop_id", 1}};
    for (auto it = extra.begin(); it != extra.end(); ++it) map[it.key()] = it.value();
    return map;
}

TEST(OrderJson, FullMapRoundTripsEveryKeyInOrder) {
    const Json fixture = order_fixture::order();
    ASSERT_EQ(keysOf(fixture), orderJsonFixtureKeys());
    ASSERT_EQ(fixture.size(), 135u);

    const Order order = Order::fromMap(fixture);
    ASSERT_EQ(order.orderItems.size(), 3u);
    ASSERT_EQ(order.orderItems[2].comboChild.size(), 1u);
    ASSERT_EQ(order.orderItems[2].comboChild[0].comboChild.size(), 1u);
    ASSERT_TRUE(order.orderItems[0].options[0].nestedOptions.has_value());

    const Json written = order.toMap();
    EXPECT_EQ(keysOf(written), keysOf(fixture));
    EXPECT_EQ(written, fixture) << written.dump(1);
    EXPECT_TRUE(Order::fromMap(written) == order);
    EXPECT_EQ(Order::fromJson(order.toJson()).toMap(), fixture);
}

TEST(OrderJson, InMemoryFieldsTravelOrStayBehind) {
    Order order = Order::fromMap(order_fixture::order());
    order.id = 42;
    order.pushType = 1;
    order.title = QStringLiteral("push");
    order.appTransId = QStringLiteral("T1");
    order.eWalletType = 5;
    order.vatReductionAmount = 10;
    order.itemsNumber = 3;
    order.prepaidCards = {Json{{"card", 1}}};

    const Order back = Order::fromMap(order.toMap());
    EXPECT_EQ(back.customerScanCardId, order.customerScanCardId);
    EXPECT_EQ(back.exchangeGift, order.exchangeGift);
    ASSERT_EQ(back.itemsForPrintKitchen.size(), 1u);
    EXPECT_EQ(back.itemsForPrintKitchen[0], order.itemsForPrintKitchen[0]);
    EXPECT_FALSE(back.id);
    EXPECT_FALSE(back.pushType);
    EXPECT_FALSE(back.title);
    EXPECT_FALSE(back.appTransId);
    EXPECT_FALSE(back.eWalletType);
    EXPECT_EQ(back.vatReductionAmount, 0.0);
    EXPECT_FALSE(back.itemsNumber);
    EXPECT_TRUE(back.prepaidCards.isEmpty());
    EXPECT_TRUE(back.equalStoredFields(order));
}

TEST(OrderJson, ServerModeRenamesThreeKeysAndRepeatsTheStatus) {
    const Order order = Order::fromMap(order_fixture::order());
    const Json normal = order.toMap();
    const Json server = order.toMap(true);
    ASSERT_EQ(server.size(), 136u);

    std::vector<std::string> expected = keysOf(normal);
    expected.front() = "order_local_id";
    for (auto& key : expected) {
        if (key == "order_items") key = "product";
    }
    expected.insert(std::find(expected.begin(), expected.end(), "status") + 1, "order_status");
    EXPECT_EQ(keysOf(server), expected);
    EXPECT_EQ(server["order_status"], server["status"]);

    for (const Json& line : server["product"]) {
        EXPECT_TRUE(line["options"].is_string());
        EXPECT_FALSE(line.contains("combo_child"));
    }
    // The server form has no "local_id", so it does not read back as an order.
    EXPECT_THROW(Order::fromMap(server), EntityFormatError);
}

struct OrderJsonTolerantCase {
    const char* name;
    Json extra;
    std::function<void(const Order&)> check;
};

TEST(OrderJson, ReadsLooseValuesTolerantly) {
    const OrderJsonTolerantCase cases[] = {
        {"only the two keys", Json::object(),
         [](const Order& o) {
             EXPECT_EQ(o.personNum, 1);
             EXPECT_EQ(o.versionCodeChangeOrder, 1);
             EXPECT_FALSE(o.billInfo);
             EXPECT_FALSE(o.orderDelivery);
             EXPECT_FALSE(o.typePrint);
             EXPECT_FALSE(o.externalAppIdentifyId);
             EXPECT_TRUE(o.tags.isEmpty());
             EXPECT_TRUE(o.itemsForPrintKitchen.empty());
             EXPECT_TRUE(o.orderItems.empty());
             EXPECT_FALSE(o.status);
         }},
        {"person_num as text",
         {{"person_num", "3"}},
         [](const Order& o) { EXPECT_EQ(o.personNum, 3); }},
        {"person_num as real",
         {{"person_num", 3.9}},
         [](const Order& o) { EXPECT_EQ(o.personNum, 3); }},
        {"shop_id as text", {{"shop_id", "12"}}, [](const Order& o) { EXPECT_EQ(o.shopId, 12); }},
        {"flag 1 as text",
         {{"is_sync_sharding", "1"}},
         [](const Order& o) { EXPECT_EQ(o.isSyncSharding, true); }},
        {"flag yes",
         {{"is_sync_sharding", "yes"}},
         [](const Order& o) { EXPECT_FALSE(o.isSyncSharding); }},
        {"tags comma-separated",
         {{"tags", "a,b"}},
         [](const Order& o) {
             EXPECT_EQ(o.tags, (QStringList{"a", "b"}));
         }},
        {"tags as an array",
         {{"tags", {"x"}}},
         [](const Order& o) { EXPECT_EQ(o.tags, QStringList{"x"}); }},
        {"the text null", {{"code", "null"}}, [](const Order& o) { EXPECT_FALSE(o.code); }},
        {"a number for a text",
         {{"code", 15}},
         [](const Order& o) { EXPECT_EQ(o.code, QStringLiteral("15")); }},
        {"an unreadable real",
         {{"discount_price", "abc"}},
         [](const Order& o) { EXPECT_EQ(o.discountPrice, 0.0); }},
        {"one line object instead of a list",
         {{"order_items", order_fixture::line("L1", "A", 1)}},
         [](const Order& o) { EXPECT_EQ(o.orderItems.size(), 1u); }},
        {"lines as JSON text",
         {{"order_items", Json::array({order_fixture::line("L1", "A", 1)}).dump()}},
         [](const Order& o) { EXPECT_EQ(o.orderItems.size(), 1u); }},
        {"a kitchen line that cannot be read empties the kitchen list",
         {{"items_for_print_kitchen",
           Json::array({order_fixture::line("K1", "A", 1), Json{{"x", 1}}})}},
         [](const Order& o) { EXPECT_TRUE(o.itemsForPrintKitchen.empty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(Order::fromMap(orderJsonMinimal(c.extra)));
    }
}

TEST(OrderJson, RefusesWhatItCannotBuild) {
    Json lineWithoutProduct = order_fixture::line("L1", "A", 1);
    lineWithoutProduct.erase("product_id");
    const std::pair<const char*, Json> cases[] = {
        {"no local_id", Json{{"shop_id", 1}}},
        {"no shop_id", Json{{"local_id", "A"}}},
        {"shop_id not a number", Json{{"local_id", "A"}, {"shop_id", "x"}}},
        {"null local_id", Json{{"local_id", nullptr}, {"shop_id", 1}}},
        {"a line without product_id", orderJsonMinimal({{"order_items", {lineWithoutProduct}}})},
        {"not an object", Json::array({1, 2})},
    };
    for (const auto& [name, map] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Order::fromMap(map), EntityFormatError);
    }
    EXPECT_THROW(Order::fromJson(QStringLiteral("not json")), EntityFormatError);
    EXPECT_THROW(Order::fromJson(QStringLiteral("[1]")), EntityFormatError);
}

TEST(OrderJson, RefusesDeepOrHugePayloads) {
    const QString deep = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
    EXPECT_THROW(Order::fromJson(deep), EntityFormatError);

    QString huge = QStringLiteral(R"({"local_id":"A","shop_id":1,"note":")");
    huge += QString(17 * 1024 * 1024, QLatin1Char('x')) + QStringLiteral("\"}");
    EXPECT_THROW(Order::fromJson(huge), EntityFormatError);

    Json nested = 1;
    for (int i = 0; i < 100; ++i) nested = Json::array({nested});
    EXPECT_THROW(Order::fromMap(orderJsonMinimal({{"note", nested}})), EntityFormatError);

    // Combo children nest only so far: deeper levels are dropped, nothing fails.
    Json combo = order_fixture::line("C19", "A", 1);
    for (int i = 18; i >= 0; --i) {
        combo =
            order_fixture::line(("C" + std::to_string(i)).c_str(), "A", 1, Json::array({combo}));
    }
    const Order order = Order::fromJson(
        QString::fromStdString(orderJsonMinimal({{"order_items", {combo}}}).dump()));
    int depth = 0;
    for (const OrderItem* line = &order.orderItems[0]; !line->comboChild.empty();
         line = &line->comboChild[0]) {
        ++depth;
    }
    EXPECT_EQ(depth, OrderDataLimits::kMaxComboDepth);
}

TEST(OrderJson, WritesNonFiniteRealsAsZeroAndNullTextsAsNull) {
    Order order(QStringLiteral("A"), 1);
    order.grandTotal = std::nan("");
    order.total = INFINITY;
    order.paidDeduct.reset();
    order.code = QStringLiteral("null");
    const Json map = order.toMap();
    EXPECT_EQ(map["grand_total"], 0.0);
    EXPECT_EQ(map["total"], 0.0);
    EXPECT_TRUE(map["paid_deduct"].is_null());
    EXPECT_EQ(map["tags"], "[]");
    EXPECT_FALSE(Order::fromMap(map).code);
}

TEST(OrderJson, ShortMapCarriesTheDisplayFields) {
    const std::vector<std::string> expected = {"local_id",
                                               "shop_id",
                                               "code",
                                               "table_id",
                                               "table_name",
                                               "area_id",
                                               "area_name",
                                               "shift_id",
                                               "shift_name",
                                               "shift_local_id",
                                               "tax",
                                               "order_date",
                                               "regdate",
                                               "last_update_local",
                                               "commission_price_id",
                                               "customer_name",
                                               "customer_phone_number",
                                               "customer_address",
                                               "customer_email",
                                               "customer_tax_code",
                                               "discount_price",
                                               "discount_percent",
                                               "surcharge_price",
                                               "surcharge_percent",
                                               "extra_surcharge",
                                               "extra_discount",
                                               "tax_price",
                                               "tax_percent",
                                               "status",
                                               "total",
                                               "grand_total",
                                               "order_items",
                                               "create_shipping_payment",
                                               "auto_issue_card_selling",
                                               "custom_commission",
                                               "log_order",
                                               "action",
                                               "vat_flg",
                                               "e_invoice",
                                               "exchange_gift",
                                               "code_local",
                                               "source_type",
                                               "source_id",
                                               "paid_type",
                                               "bill_info",
                                               "note",
                                               "tags"};
    const std::vector<std::string> lineKeys = {"order_product_local_id",
                                               "order_id",
                                               "product_id",
                                               "shop_id",
                                               "product_master_id",
                                               "product_name",
                                               "order_product_category_id",
                                               "order_product_category_name",
                                               "unit_id",
                                               "unit_name",
                                               "number",
                                               "price",
                                               "status",
                                               "product_price",
                                               "discount_price",
                                               "discount_percent",
                                               "product_tax_percent",
                                               "product_tax_price",
                                               "grand_total",
                                               "print_places",
                                               "surcharge_price",
                                               "surcharge_percent",
                                               "customer_treatment_card_id",
                                               "customer_treatment_card_use_quantity",
                                               "customer_treatment_card_use_flg",
                                               "order_product_parent_id",
                                               "options",
                                               "combo",
                                               "note_product"};

    const Order order = Order::fromMap(order_fixture::order());
    const Json shortMap = order.toShortMap();
    EXPECT_EQ(keysOf(shortMap), expected);
    EXPECT_EQ(shortMap["customer_email"], order.toMap()["custome_email"]);
    EXPECT_EQ(shortMap["customer_tax_code"], order.toMap()["seller_tax_code"]);
    ASSERT_EQ(shortMap["order_items"].size(), 3u);
    EXPECT_EQ(keysOf(shortMap["order_items"][0]), lineKeys);
    EXPECT_TRUE(shortMap["order_items"][0]["options"].is_string());

    const Json server = order.toShortMap(true);
    std::vector<std::string> serverKeys = expected;
    serverKeys.front() = "order_local_id";
    *std::find(serverKeys.begin(), serverKeys.end(), "order_items") = "product";
    EXPECT_EQ(keysOf(server), serverKeys);
    EXPECT_EQ(server["product"], shortMap["order_items"]);
    EXPECT_EQ(QString::fromStdString(server.dump()), order.toTransactionJson());

    const Order back = Order::fromMap(shortMap);
    EXPECT_FALSE(back.customeEmail);
    EXPECT_FALSE(back.sellerTaxCode);
    EXPECT_EQ(back.paidTotal, 0.0);
    EXPECT_EQ(back.paymentStatus, 0);
    EXPECT_EQ(back.personNum, 1);
    ASSERT_EQ(back.orderItems.size(), 3u);
    EXPECT_EQ(back.orderItems[0].options.size(), 2u);
    EXPECT_EQ(back.orderItems[0].orderProductVersionCode, 1);

    const Json empty = Order(QStringLiteral("E"), 1).toShortMap();
    EXPECT_EQ(empty["order_items"], Json::array());
    EXPECT_EQ(empty["tags"], "[]");
}

}  // namespace
