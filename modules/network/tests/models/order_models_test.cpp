#include <gtest/gtest.h>

#include "model_test_support.h"
#include "network/models/meal_plan_item.h"
#include "network/models/model_parse_error.h"
#include "network/models/order_cycle_response.h"
#include "network/models/orders_response.h"
#include "network/models/sync_order_response.h"

TEST(OrderModels, UploadOutcomeByExactWireText) {
    const struct {
        const char* answer;
        SyncOrderStatus status;
    } cases[] = {
        {R"({"server_status_return": "success"})", SyncOrderStatus::success},
        {R"({"server_status_return": "transaction_rollback_server"})",
         SyncOrderStatus::systemError},
        {R"({"server_status_return": "data_invalid"})", SyncOrderStatus::dataInvalid},
        {R"({"server_status_return": "quantity_invalid"})", SyncOrderStatus::quantityInvalid},
        {R"({"server_status_return": "old_version"})", SyncOrderStatus::oldVersion},
        {R"({"server_status_return": "device_not_found"})", SyncOrderStatus::deviceNotFound},
        {R"({"server_status_return": "order_duplicate"})", SyncOrderStatus::duplicate},
        {R"({"server_status_return": "asset_invalid"})", SyncOrderStatus::assetInvalid},
        {R"({"server_status_return": "SUCCESS"})", SyncOrderStatus::unknown},
        {R"({"server_status_return": 1})", SyncOrderStatus::unknown},
        {R"({})", SyncOrderStatus::unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SyncOrderResponse::fromJson(answerJson(c.answer)).status, c.status) << c.answer;
    }
}

TEST(OrderModels, UploadAnswerFieldsAndDefaults) {
    const SyncOrderResponse bare = SyncOrderResponse::fromJson(answerJson(R"({"message": "m"})"));
    EXPECT_EQ(bare.message, "m");
    EXPECT_EQ(bare.dataInvalidErrorCode, 0);
    EXPECT_FALSE(bare.order || bare.customerCard || bare.appShowMessageWarning);
    EXPECT_TRUE(bare.transactions.isEmpty() && bare.newCardsInfo.isEmpty());
    EXPECT_EQ(bare.prepaidCardIssuanceStatus, PrepaidCardIssuanceStatus::unknown);
    EXPECT_EQ(bare.orderInvalid, 0);

    const SyncOrderResponse full = SyncOrderResponse::fromJson(answerJson(R"({
        "msg": "first", "message": "second", "data_invalid_error_code": "4",
        "order": {"id": 9007199254740993, "invalid": 1},
        "customer_card": {"card_id": 5}, "transaction": [{"prepaid_card_amount": "2.5"}, {}],
        "new_cards_info": [{"id": 1, "meal_plan_items": []}],
        "prepaid_card_issuance_status": "processing", "app_show_message_warning": "w"})"));
    EXPECT_EQ(full.message, "first");
    EXPECT_EQ(full.dataInvalidErrorCode, 4);
    ASSERT_TRUE(full.order);
    EXPECT_EQ(full.order->id, "9007199254740993");
    EXPECT_EQ(full.orderInvalid, 1);
    ASSERT_TRUE(full.customerCard);
    EXPECT_EQ(full.customerCard->cardAmountBalance, 0.0);
    ASSERT_EQ(full.transactions.size(), 2);
    EXPECT_EQ(full.transactions[0].prepaidCardAmount, 2.5);
    EXPECT_EQ(full.transactions[1].prepaidCardAmount, 0.0);
    EXPECT_EQ(full.newCardsInfo, (QList<Json>{answerJson(R"({"id": 1, "meal_plan_items": []})")}));
    EXPECT_EQ(full.prepaidCardIssuanceStatus, PrepaidCardIssuanceStatus::processing);

    EXPECT_EQ(SyncOrderResponse::fromJson(answerJson(R"({"msg": null, "message": "m"})")).message,
              "m");
    EXPECT_FALSE(SyncOrderResponse::fromJson(answerJson(R"({"customer_card": {}})")).customerCard);
    for (const char* answer : {R"({"order": "{}"})", R"({"order": 5})", R"({"order": []})"}) {
        EXPECT_THROW(SyncOrderResponse::fromJson(answerJson(answer)), ModelParseError) << answer;
    }
}

// Lines that the answer does not give stay unknown, which the upload must not take for an order
// without lines.
TEST(OrderModels, UploadLinesComeFromTheTopLevelAndUnknownIsNotEmpty) {
    const struct {
        const char* answer;
        bool known;
        int lines;
    } cases[] = {
        {R"({"order": {"id": "a", "order_product": [{"id": "x"}]}})", false, 0},
        {R"({"order": {"id": "a"}, "order_product": null})", false, 0},
        {R"({"order": {"id": "a"}, "order_product": [{"id": "x"}, "{oops"]})", false, 0},
        {R"({"order": {"id": "a"}, "order_product": []})", true, 0},
        {R"({"order": {"id": "a", "order_product": []}, "order_product": [{"id": "x"}, 3]})", true,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const SyncOrderResponse answer = SyncOrderResponse::fromJson(answerJson(c.answer));
        ASSERT_TRUE(answer.order);
        EXPECT_EQ(answer.order->linesKnown(), c.known);
        if (c.known) {
            EXPECT_EQ(answer.order->orderProduct->size(), c.lines);
        }
    }
}

TEST(OrderModels, OrderDefaultsJsonTextsAndConversions) {
    const OrderResponse bare = OrderResponse::fromJson(answerJson(R"({"e_invoice": null})"));
    EXPECT_TRUE(bare.tags.isEmpty());
    EXPECT_EQ(bare.orderDelivery, Json::object());
    EXPECT_EQ(bare.updateConfirmResult, 0);
    EXPECT_FALSE(bare.eInvoice || bare.customCommission || bare.lastTransactionPush);
    EXPECT_EQ(bare.customerScanCardBalance, 0.0);

    const OrderResponse order = OrderResponse::fromJson(answerJson(R"({
        "id": 12, "status": "2", "customer_id": 9007199254740993, "total": "15000.5",
        "regdate_business_date": 20240501.0, "tags": "vip", "order_delivery": "{\"a\": 1}",
        "e_invoice": {"status": 1, "data": {"no": "A1"}}, "custom_commission": [1, "x"],
        "tax": [{"rate": 10}], "last_transaction_push": {"app_trans_id": 77, "e_wallet_type": "2"},
        "order_product": [{"number": "1.5", "inventory_created_flg": "1", "options": [1]}]})"));
    EXPECT_EQ(order.id, "12");
    EXPECT_EQ(order.status, 2);
    EXPECT_EQ(order.customerId, 9007199254740993LL);
    EXPECT_EQ(order.total, 15000.5);
    EXPECT_EQ(order.regdateBusinessDate, 20240501);
    EXPECT_EQ(order.tags, QList<QString>{"vip"});
    EXPECT_EQ(order.orderDelivery, answerJson(R"({"a": 1})"));
    EXPECT_EQ(order.eInvoice, R"({"status":1,"data":{"no":"A1"}})");
    EXPECT_EQ(order.customCommission, (QList<Json>{1, "x"}));
    EXPECT_EQ(order.tax, R"([{"rate":10}])");
    ASSERT_TRUE(order.lastTransactionPush);
    EXPECT_EQ(order.lastTransactionPush->appTransId, "77");
    EXPECT_EQ(order.lastTransactionPush->eWalletType, 2);
    ASSERT_TRUE(order.linesKnown());
    EXPECT_EQ(order.orderProduct->at(0).number, 1.5);
    EXPECT_EQ(order.orderProduct->at(0).inventoryCreatedFlg, 1.0);
    EXPECT_EQ(order.orderProduct->at(0).options, "[1]");

    // An e-invoice sent as JSON text stays that text rather than becoming a quoted string.
    EXPECT_EQ(OrderResponse::fromJson(answerJson(R"({"e_invoice": "{\"status\":1}"})")).eInvoice,
              R"({"status":1})");
    EXPECT_EQ(MealPlanItem::fromJson(answerJson(R"({"item_name": null, "initial_quantity": "3"})")),
              (MealPlanItem{3, 0, ""}));
}

TEST(OrderModels, ShiftReportOrderTakesItsOwnKeysAndFixedValues) {
    const OrderResponse order = OrderResponse::fromJsonShift(answerJson(R"({
        "order_id": 5, "order_code": "HD1", "order_time": "2024-05-01 10:00:00", "total": "100",
        "cashier_id": 3, "person_num": 9, "bill_info": "{\"x\":1}", "tags": ["a"],
        "id": "ignored", "vat_flg": 1, "order_product": [{"id": "x"}]})"));
    EXPECT_EQ(order.id, "5");
    EXPECT_EQ(order.code, "HD1");
    EXPECT_EQ(order.regdateLocal, "2024-05-01 10:00:00");
    EXPECT_EQ(order.total, 100.0);
    EXPECT_EQ(order.cashierId, "3");
    EXPECT_EQ(order.assetId, 0);
    EXPECT_EQ(order.personNum, 1);
    EXPECT_EQ(order.billInfo, "{}");
    EXPECT_TRUE(order.tags.isEmpty());
    EXPECT_EQ(order.vatFlg, 0);
    EXPECT_EQ(order.timesPrinted, 0);
    EXPECT_EQ(order.paidDeduct, 0.0);
    EXPECT_EQ(order.externalOrderId, "");
    EXPECT_EQ(order.logOrder, "");
    EXPECT_EQ(order.action, "");
    EXPECT_FALSE(order.linesKnown());

    EXPECT_EQ(OrderResponse::fromJsonShift(answerJson(R"({"asset_id": null})")).assetId, 0);
    EXPECT_FALSE(OrderResponse::fromJsonShift(answerJson(R"({"asset_id": "abc"})")).assetId);
    EXPECT_EQ(OrderResponse::fromJsonShift(answerJson(R"({"asset_id": "4"})")).assetId, 4);
}

TEST(OrderModels, OrderListAndCycles) {
    const OrdersResponse none = OrdersResponse::fromJson(answerJson(R"({})"));
    EXPECT_FALSE(none.orderCount || none.orders);
    EXPECT_EQ(none.orderCountMap, Json::object());
    const OrdersResponse emptyCount =
        OrdersResponse::fromJson(answerJson(R"({"order_count": {}})"));
    EXPECT_FALSE(emptyCount.orderCount);
    EXPECT_EQ(emptyCount.orderCountMap, Json::object());

    const OrdersResponse page = OrdersResponse::fromJson(answerJson(R"({
        "order_count": {"all_orders": 3, "unpaid": "1", "extra": true},
        "orders": {"total": "120", "data": [{"id": "a"}], "list_items": [{"id": "b"}]}})"));
    ASSERT_TRUE(page.orderCount && page.orders && page.orders->data);
    EXPECT_EQ(page.orderCount->unpaid, 1);
    EXPECT_EQ(page.orderCountMap, answerJson(R"({"all_orders": 3, "unpaid": "1", "extra": true})"));
    EXPECT_EQ(page.orders->total, 120);
    EXPECT_EQ(page.orders->data->at(0).id, "a");
    EXPECT_EQ(Orders::fromJson(answerJson(R"({"data": null, "list_items": [{"id": "b"}]})"))
                  .data->at(0)
                  .id,
              "b");
    EXPECT_FALSE(Orders::fromJson(answerJson(R"({})")).data);

    const OrderCycleByDateResponse occurrence = OrderCycleByDateResponse::fromJson(answerJson(R"({
        "dtstart": "2024-05-01 09:00:00", "dtstart_next": "2024-05-08 09:00:00",
        "info": {"id": 4, "products": [{"productId": "7", "amountSelect": 2}, 1],
                 "customer": {"id": 8}, "rule_event": {"rrule_freq": "WEEKLY"}}})"));
    ASSERT_TRUE(occurrence.info);
    ASSERT_EQ(occurrence.info->products->size(), 1);
    EXPECT_EQ(occurrence.info->products->at(0).productId, 7);
    EXPECT_EQ(occurrence.info->customer->id, 8);
    EXPECT_EQ(occurrence.info->ruleEvent->rruleFreq, "WEEKLY");
    EXPECT_FALSE(OrderCycleByDateResponse::fromJson(answerJson(R"({"info": {}})")).info);
}
