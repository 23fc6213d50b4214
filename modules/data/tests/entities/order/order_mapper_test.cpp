#include <gtest/gtest.h>

#include <functional>

#include "data/entities/order/entity_format_error.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_mapper.h"

namespace {

struct OrderMapperCase {
    const char* name;
    Json extra;
    std::function<void(const Order&)> check;
};

TEST(OrderMapper, MapsAServerOrderAsUploaded) {
    const Json base = {{"id", 9001}, {"shop_id", "7"}};
    const OrderMapperCase cases[] = {
        {"defaults", Json::object(),
         [](const Order& o) {
             EXPECT_EQ(o.localId, QStringLiteral("9001"));
             EXPECT_EQ(o.shopId, 7);
             EXPECT_EQ(o.personNum, 1);
             EXPECT_EQ(o.versionCodeChangeOrder, 1);
             EXPECT_EQ(o.orderDelivery, QStringLiteral("{}"));
             EXPECT_FALSE(o.billInfo);               // null, not a new order's "{}"
             EXPECT_FALSE(o.externalAppIdentifyId);  // null, not 0
             EXPECT_FALSE(o.eInvoice);
             EXPECT_FALSE(o.customCommission);
             EXPECT_EQ(o.typePrint, -1);  // not mapped: a new order's default
             EXPECT_EQ(o.sellerTaxCode, QStringLiteral(""));
             EXPECT_EQ(o.isSyncSharding, false);
             EXPECT_EQ(o.synFlag, 2);
             EXPECT_EQ(o.customerScanCardBalance, 0.0);
             EXPECT_TRUE(o.tags.isEmpty());
             EXPECT_TRUE(o.orderItems.empty());
             EXPECT_FALSE(o.id);
         }},
        {"renamed keys",
         {{"partner_discount_price", 5000},
          {"partner_discount", 1},
          {"public_flg", 1},
          {"public_flag", 0},
          {"customer_email", "a@b.c"},
          {"syn_flag", 1}},
         [](const Order& o) {
             EXPECT_EQ(o.partnerDiscount, 5000);
             EXPECT_EQ(o.publicFlag, 1);
             EXPECT_EQ(o.customeEmail, QStringLiteral("a@b.c"));
             EXPECT_EQ(o.synFlag, 2);
         }},
        {"records as text",
         {{"custom_commission", {{{"account_id", 1}}}},
          {"order_delivery", {{"cod", 5}}},
          {"e_invoice", {{"status", 1}}},
          {"tags", {"a", "b"}},
          {"bill_info", {{"x", 1}}}},
         [](const Order& o) {
             EXPECT_EQ(o.customCommission, QStringLiteral(R"([{"account_id":1}])"));
             EXPECT_EQ(o.orderDelivery, QStringLiteral(R"({"cod":5})"));
             EXPECT_EQ(o.eInvoice, QStringLiteral(R"({"status":1})"));
             EXPECT_EQ(o.tags, (QStringList{"a", "b"}));
             EXPECT_EQ(o.billInfo, QStringLiteral(R"({"x":1})"));
         }},
        {"push and transaction",
         {{"push_type", 1},
          {"title", "New"},
          {"last_transaction_push", {{"app_trans_id", "T1"}, {"e_wallet_type", 5}}}},
         [](const Order& o) {
             EXPECT_EQ(o.pushType, 1);
             EXPECT_EQ(o.title, QStringLiteral("New"));
             EXPECT_EQ(o.appTransId, QStringLiteral("T1"));
             EXPECT_EQ(o.eWalletType, 5);
         }},
        {"lines",
         {{"order_product",
           {{{"id", "S1"}, {"order_id", "9001"}, {"shop_id", 7}, {"product_id", 3}},
            {{"id", "S2"}, {"order_id", "9001"}, {"shop_id", 7}, {"product_id", 4}}}}},
         [](const Order& o) {
             ASSERT_EQ(o.orderItems.size(), 2u);
             EXPECT_EQ(o.orderItems[1].orderProductLocalId, QStringLiteral("S2"));
             EXPECT_EQ(o.orderItems[0].number, 1.0);
         }},
    };
    const OrderMapper mapper;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json map = base;
        for (auto it = c.extra.begin(); it != c.extra.end(); ++it) map[it.key()] = it.value();
        c.check(mapper.mapToEntity(map));
    }
    EXPECT_THROW(mapper.mapToEntity({{"shop_id", 1}}), EntityFormatError);
    EXPECT_THROW(mapper.mapToEntity({{"id", 1}}), EntityFormatError);
    EXPECT_THROW(
        mapper.mapToEntity({{"id", 1}, {"shop_id", 1}, {"order_product", {{{"id", "S1"}}}}}),
        EntityFormatError);
    EXPECT_EQ(mapper.mapToListEntity({base, base}).size(), 2);
}

TEST(OrderMapper, TellsWhenTheStoredCopyHoldsUnsentChanges) {
    const struct {
        std::optional<std::int64_t> storedFlag;
        std::int64_t storedVersion, serverVersion;
        bool keep;
    } cases[] = {{1, 5, 5, true},
                 {3, 6, 5, true},
                 {1, 4, 5, false},
                 {2, 9, 5, false},
                 {std::nullopt, 9, 5, false}};
    for (const auto& c : cases) {
        Order stored(QStringLiteral("A"), 1);
        stored.synFlag = c.storedFlag;
        stored.versionCode = c.storedVersion;
        Order server(QStringLiteral("A"), 1);
        server.versionCode = c.serverVersion;
        EXPECT_EQ(OrderMapper::keepsLocalChanges(stored, server), c.keep);
    }
}

}  // namespace
