#include <gtest/gtest.h>

#include "data/order/server_order_page.h"
#include "data/request_payload_extensions.h"

namespace {

class ServerOrderListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RequestPayloadExtensions::setSources([] { return std::optional<int64_t>(1001); },
                                             [] { return std::optional<QString>(QStringLiteral("vi")); });
    }
    void TearDown() override { RequestPayloadExtensions::setSources({}, {}); }
};

}  // namespace

TEST_F(ServerOrderListsTest, TheHistoryQuerySendsItsKeysInOrderWithNullsAndJoinedIds) {
    GetListOrderParam param(10, 2);
    param.dateFrom = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
    param.keyword = QStringLiteral("Lan");
    param.orderIds = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(param.toMap().dump(),
              R"({"date_from":"2025-03-01 00:00:00","date_to":"","customer_id":null,"page":2,)"
              R"("item_per_page":10,"area_id":null,"table_id":null,"account_id":null,"asset_id":null,)"
              R"("payment_status":null,"except_debt_flg":null,"status":null,"debt_flg":null,)"
              R"("customer_keyword":"Lan","list_ids":"a,b"})");
    param.orderIds = QStringList{};
    param.shopId = 1002;
    const Json map = param.toMap();
    EXPECT_FALSE(map.contains("list_ids"));
    EXPECT_EQ(map["shop_id"], 1002);
}

TEST_F(ServerOrderListsTest, TheBoardQuerySendsOneStatusAsTextAndSeveralAsAList) {
    GetOrdersByStatusParam param;
    param.statusIds = {4};
    param.statusFilterIds = {1, 2};
    param.orderTypes = {1};
    const Json one = param.toMap();
    EXPECT_EQ(one["status"], "4");
    EXPECT_EQ(one["status_display"], "1,2");
    EXPECT_EQ(one["status_filter"], Json::parse("[1,2]"));
    EXPECT_EQ(one["with_transaction_pushes"], true);
    EXPECT_FALSE(one.contains("shop_id"));
    param.statusIds = {4, 5};
    EXPECT_EQ(param.toMap()["status"], Json::parse("[4,5]"));
}

TEST_F(ServerOrderListsTest, TheReportQueryFiltersStatusOnceAndCoversTheMonthByDefault) {
    GetOrdersParam param({8, 9}, 50);
    param.accountId = 2001;
    param.statusIds = {4};
    const Json map = param.toMap(QDateTime(QDate(2025, 2, 14), QTime(10, 0)));
    EXPECT_EQ(map["order_date_start"], "2025-02-01 00:00:00");
    EXPECT_EQ(map["order_date_end"], "2025-02-28 23:59:59");
    EXPECT_EQ(map["target_shop_id"], 1001);
    EXPECT_EQ(map["filter_manage"],
              R"({"filter_type":11,"keyword":"","sort_by":1,"data":[{"key":"status","operator":{"key":"is"},"value":[4]}]})");
    param.statusIds = {};
    param.exceptStatusIds = {};
    param.dateType = 1;
    const Json none = param.toMap(QDateTime(QDate(2025, 2, 14), QTime(10, 0)));
    EXPECT_EQ(none["filter_manage"], R"({"filter_type":11,"keyword":"","sort_by":1,"data":[]})");
    EXPECT_TRUE(none.contains("confirm_date_start"));
    EXPECT_FALSE(none.contains("order_date_start"));
}

TEST_F(ServerOrderListsTest, APageWithoutOrdersHasNoOrdersAndZeroes) {
    const ServerOrderPage page = ServerOrderPage::fromOrdersJson(Json::object());
    EXPECT_TRUE(page.orders.isEmpty());
    EXPECT_EQ(page.currentPage + page.total + page.lastPage, 0);
    EXPECT_ANY_THROW(ServerOrderPage::fromOrdersJson(Json::array()));
}
