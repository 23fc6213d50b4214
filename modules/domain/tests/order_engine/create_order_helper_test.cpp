#include <gtest/gtest.h>

#include "common/models/custom_error.h"
#include "common/utils/json_parse.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/order/order.h"
#include "domain/order_engine/create_order_helper.h"
#include "domain/order_engine/order_item_setup.h"
#include "domain/order_engine/reorder_order_factory.h"
#include "order_line_fakes.h"

namespace {

TEST(CreateOrderHelperTest, ANewOrderCarriesSessionTaxSnapshotChannelAndOrigin) {
    OrderSession session = orderLineTestSession();
    session.tax.typeTaxCalculation = 2;
    session.tax.taxPercent = QStringLiteral("8");
    session.tax.houseHoldTax = true;
    session.shift = OrderShift{QStringLiteral("S-LOCAL"), 5, QStringLiteral("Ca sáng")};

    struct Case {
        const char* name;
        bool hasTable;
        bool isTakeAway;
        std::int64_t channel;
        std::int64_t type;
    };
    const Case cases[] = {{"counter", false, false, 10, 1},
                          {"table", true, false, 10, 3},
                          {"take-away wins over table", true, true, 24, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateOrderHelper::Options options;
        options.hasTable = c.hasTable;
        options.isTakeAway = c.isTakeAway;
        options.personNum = 4;
        const Order order = CreateOrderHelper::newLocalOrder(session, options);
        EXPECT_EQ(order.channelId, c.channel);
        EXPECT_EQ(order.type, c.type);
        EXPECT_EQ(order.personNum, 4);
        if (c.isTakeAway) EXPECT_EQ(order.channelName, QStringLiteral("Mang đi"));
        if (!c.isTakeAway) EXPECT_EQ(order.channelName, QStringLiteral("Tại cửa hàng"));
    }

    const Order order = CreateOrderHelper::newLocalOrder(session);
    EXPECT_EQ(order.tax, QStringLiteral(R"({"selling_price_includes_tax":false,)"
                                        R"("calculating_tax_according_to":2,"tax_percent":"8",)"
                                        R"("house_hold_tax":true,"not_taxable":false})"));
    EXPECT_FALSE(order.code.has_value());
    EXPECT_EQ(order.codeLocal, QStringLiteral("ZTLC") + QStringLiteral("EV00001"));
    EXPECT_EQ(order.orderAccountId, QStringLiteral("12"));
    EXPECT_EQ(order.cashierName, session.accountName);
    EXPECT_EQ(order.shiftLocalId, QStringLiteral("S-LOCAL"));
    EXPECT_EQ(order.shiftName, QStringLiteral("Ca sáng"));
    EXPECT_EQ(order.synFlag, 1);
    EXPECT_EQ(order.versionCode, 1);
    EXPECT_EQ(order.status, -1);
    EXPECT_EQ(order.regdateLocal, QStringLiteral("2026-12-17 09:30:05"));
    EXPECT_EQ(order.lastUpdateLocal, order.regdateLocal);
    EXPECT_EQ(order.deviceId, QStringLiteral("device-abc"));

    session.loginDeviceCode.clear();
    session.shift.reset();
    const Order noDevice = CreateOrderHelper::newLocalOrder(session);
    EXPECT_EQ(noDevice.codeLocal, QStringLiteral("ZTLC") + noDevice.localId.right(7));
    EXPECT_EQ(noDevice.shiftName, QString());
    session.shopId.reset();
    EXPECT_THROW(CreateOrderHelper::newLocalOrder(session), CustomError);
}

TEST(CreateOrderHelperTest, OrderingAgainKeepsCustomerTableChannelAndInvoiceCustomerOnly) {
    const OrderSession session = orderLineTestSession();
    Order past(QStringLiteral("PAST"), 77);
    past.type = 1;
    past.channelId = 24;
    past.channelName = QStringLiteral("Kênh riêng");
    past.customerName = QStringLiteral("Chị Hoa");
    past.personNum = 3;
    past.billInfo = QStringLiteral(
        R"({"tax_code": "0101", "customer_info": {"name": "Hoa"}, "allow_use_order_customer_info_for_invoice": 1})");
    const Order again = ReorderOrderFactory::create(past, session);
    EXPECT_NE(again.localId, past.localId);
    EXPECT_EQ(again.channelId, 24);
    EXPECT_EQ(again.type, 1);
    EXPECT_EQ(again.channelName, QStringLiteral("Kênh riêng"));
    EXPECT_EQ(again.customerName, QStringLiteral("Chị Hoa"));
    EXPECT_EQ(again.personNum, 3);
    EXPECT_EQ(again.billInfo, QStringLiteral(
        R"({"customer_info":{"name":"Hoa"},"allow_use_order_customer_info_for_invoice":1})"));

    past.billInfo = QStringLiteral(R"({"tax_code": "0101"})");
    EXPECT_EQ(ReorderOrderFactory::create(past, session).billInfo, QStringLiteral("{}"));
}

TEST(CreateOrderHelperTest, PastLinesBecomeDefaultItemsThatReadBack) {
    Order past(QStringLiteral("PAST"), 77);
    OrderItem combo(QStringLiteral("L1"), past.localId, 77, 500, 500, QStringLiteral("Combo sáng"));
    combo.number = 2;
    combo.price = 60000;
    combo.unitName = QStringLiteral("Phần");
    ProductOptionItem topping(QStringLiteral("Thêm trứng"), 5000);
    topping.localId = QStringLiteral("egg");
    topping.discountPrice = 1000;
    ProductOptionItem sauce(QStringLiteral("Tương"), 0);
    sauce.localId = QStringLiteral("sauce");
    topping.nestedOptions = std::vector<ProductOptionItem>{sauce};
    combo.options.set({topping});
    OrderItem child(QStringLiteral("L2"), past.localId, 77, 12, 12, QStringLiteral("Bánh mì"));
    child.orderProductParentId = QStringLiteral("L1");
    child.options.set({sauce});
    OrderItem gift(QStringLiteral("L3"), past.localId, 77, 13, 13, QStringLiteral("Trà tặng"));
    gift.extra = QStringLiteral(R"({"promotion_type": 0})");
    OrderItem plain(QStringLiteral("L4"), past.localId, 77, 14, 14, QStringLiteral("Nước"));
    plain.orderProductParentId = QStringLiteral("0");
    past.orderItems.set({combo, child, gift, plain});

    const QString text = ReorderOrderFactory::createProductsText(past);
    const Json list = JsonParse::parse(text.toStdString());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["product_name"], "Combo sáng");
    EXPECT_EQ(list[0]["unit_name"], "Phần");
    EXPECT_FALSE(list[0]["options"][0].contains("discount_price"));
    EXPECT_EQ(list[0]["options"][0]["nested_options"][0]["local_id"], "sauce");
    EXPECT_TRUE(list[0]["combo_child_options"].contains("12"));
    EXPECT_EQ(list[1]["product_id"], 14);

    const auto items = OrderItemSpec::fromShopOptionValue(text);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].second.quantity, 2);
    EXPECT_EQ(items[0].second.comboChildOptions.at(12).size(), 1u);
}

}  // namespace
