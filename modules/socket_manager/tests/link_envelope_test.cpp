#include <gtest/gtest.h>

#include "order_fixture.h"
#include "socket_manager/message.h"

namespace {

Json envelopeJson(const char* text) { return Json::parse(text); }

}  // namespace

TEST(LinkEnvelope, WireValuesReadBackByValueNotByOrder) {
    EXPECT_EQ(messageTypeFromValue(3), MessageType::heartbeat);
    EXPECT_EQ(messageTypeFromValue(4), MessageType::kdsNotification);
    EXPECT_EQ(messageTypeFromValue(std::nullopt), MessageType::unknown);
    EXPECT_EQ(orderActionTypeFromValue(3), OrderActionType::unknown);
    EXPECT_EQ(orderActionTypeFromValue(10), OrderActionType::updateTimesPrint);
    EXPECT_EQ(socketStatusFromValue(15), SocketStatus::failPrintDebtBill);
    EXPECT_EQ(socketStatusFromValue(16), SocketStatus::fail);
    EXPECT_EQ(socketStatusFromValue(std::nullopt), SocketStatus::fail);
    EXPECT_EQ(checkinActionTypeFromValue(2), CheckinActionType::unknown);
}

TEST(LinkEnvelope, ARequestIsWrittenWithEveryKeyInWireOrder) {
    Message heartbeat(MessageFrom::pda, MessageType::heartbeat);
    const Json j = heartbeat.toJson();
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"requestId", "from", "type", "status", "message", "data",
                                              "socketVersion"}));
    EXPECT_TRUE(j["status"].is_null());
    EXPECT_TRUE(j["data"].is_null());
    EXPECT_EQ(j["from"], 3);
    EXPECT_EQ(j["type"], 3);
    EXPECT_EQ(j["socketVersion"], 2);
    EXPECT_EQ(heartbeat.requestId.size(), 30);
}

TEST(LinkEnvelope, ReadingIsTolerantFieldByField) {
    struct Case {
        const char* name;
        const char* json;
        std::function<void(const Message&)> check;
    };
    const Case cases[] = {
        {"unknown payload tag keeps the message", R"({"requestId":"r1","from":3,"type":1,"data":{"type":"Nothing"}})",
         [](const Message& m) {
             EXPECT_EQ(m.type, MessageType::requestFromPda);
             EXPECT_FALSE(m.data.has_value());
         }},
        {"missing status reads as fail", R"({"requestId":"r1","from":3,"type":3})",
         [](const Message& m) { EXPECT_EQ(m.status, SocketStatus::fail); }},
        {"missing request id gets a new one", R"({"from":3,"type":3})",
         [](const Message& m) { EXPECT_EQ(m.requestId.size(), 30); }},
        {"missing version reads as 2", R"({"requestId":"r","type":3})",
         [](const Message& m) { EXPECT_EQ(m.socketVersion, 2); }},
        {"wrongly typed fields fall back", R"({"requestId":5,"from":"x","type":[1],"status":"1"})",
         [](const Message& m) {
             EXPECT_EQ(m.from, MessageFrom::unknown);
             EXPECT_EQ(m.type, MessageType::unknown);
             EXPECT_EQ(m.status, SocketStatus::success);
         }},
        {"payload without orderId is dropped", R"({"requestId":"r","type":1,"data":{"type":"DataFromPDA","action":7}})",
         [](const Message& m) { EXPECT_FALSE(m.data.has_value()); }},
        {"unknown print kind makes the payload unreadable",
         R"({"requestId":"r","type":1,"data":{"type":"DataFromPDA","orderId":"o","typePrints":[2,99]}})",
         [](const Message& m) { EXPECT_FALSE(m.data.has_value()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(Message::fromJson(envelopeJson(c.json)));
    }
    EXPECT_FALSE(Message::fromText("not json").has_value());
    EXPECT_FALSE(Message::fromText("{}").has_value());
    EXPECT_FALSE(Message::fromText("[1,2]").has_value());
}

TEST(LinkPayloads, HandheldRequestsRoundTrip) {
    auto code = DataFromPDA::getOrderCode();
    Json j = code.toJson();
    EXPECT_TRUE(j.contains("orderCode"));
    EXPECT_TRUE(j["orderCode"].is_null());
    auto back = DataFromPDA::fromJson(j);
    EXPECT_EQ(back.orderId, QString());
    EXPECT_EQ(back.action, OrderActionType::getOrderCode);
    EXPECT_FALSE(back.order || back.typePrints || back.orderCode || back.selectedTemplateIds);

    Order order = order_fixture::makeOrder("o-1", 2);
    auto update = DataFromPDA::updateOrder(order, {print_kind::kitchen, print_kind::cancelItem},
                                           std::vector<QString>{"o-1-L0"});
    update.selectedTemplateIds = std::map<std::int64_t, std::int64_t>{{2, 15}};
    // The order travels as one JSON text inside the payload.
    Json written = update.toJson();
    EXPECT_TRUE(written["order"].is_string());
    EXPECT_EQ(written["selectedTemplateIds"], Json::parse(R"({"2":15})"));
    auto read = DataFromPDA::fromJson(Json::parse(written.dump()));
    ASSERT_TRUE(read.order.has_value());
    EXPECT_EQ(read.order->localId, "o-1");
    EXPECT_EQ(read.order->orderItems.size(), 2u);
    EXPECT_EQ(read.typePrints, (std::vector<int>{2, 3}));
    EXPECT_EQ(read.selectedTemplateIds->at(2), 15);

    Json odd = written;
    odd["selectedTemplateIds"] = Json::parse(R"({"x":1})");
    EXPECT_FALSE(DataFromPDA::fromJson(odd).selectedTemplateIds.has_value());
}

TEST(LinkPayloads, CashierAndCheckinPayloadsReadLikeThePeersWriteThem) {
    auto cashier = DataFromCashier::fromJson(Json::parse(R"({"type":"DataFromCashier","orderId":"o","idItemPrintFailed":null})"));
    EXPECT_TRUE(cashier.idItemPrintFailed.empty());
    auto absent = DataFromCashier::fromJson(Json::parse(R"({"type":"DataFromCashier","orderId":"o"})"));
    EXPECT_TRUE(absent.idItemPrintFailed.empty());

    auto checkin = DataFromCheckin::fromJson(
        Json::parse(R"({"type":"DataFromCheckin","action":1,"productQuantities":{"12":"3","x":2}})"));
    ASSERT_TRUE(checkin.productQuantities.has_value());
    EXPECT_EQ(*checkin.productQuantities, (std::map<std::int64_t, std::int64_t>{{12, 3}, {0, 2}}));
    EXPECT_EQ(checkin.action, CheckinActionType::createOrder);

    auto reg = DataRegisterDevice::fromJson(Json::parse(R"({"type":"DataRegisterDevice","deviceType":42})"));
    EXPECT_EQ(reg.deviceType, POSDeviceType::unknown);
    EXPECT_THROW(DataGreeting::fromJson(Json::parse(R"({"type":"DataGreeting","shopId":"7"})")), PayloadFormatError);
}
