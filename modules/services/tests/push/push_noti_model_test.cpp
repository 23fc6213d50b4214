#include <gtest/gtest.h>

#include "services/push/push_noti_model.h"

namespace {

TEST(PushNotiModelTest, ReadsTheMessageMapTolerantly) {
    const Json callback{{"orderId", "A1"}, {"resultCode", 0}};
    PushNotiModel fromObject = PushNotiModel::fromJson(
        Json{{"push_type", "25"}, {"response_json", callback}, {"order_type", 2}});
    EXPECT_EQ(fromObject.type(), PushNotiType::callbackPayment);
    EXPECT_EQ(fromObject.responseJson, QString::fromStdString(callback.dump()));
    EXPECT_EQ(PushNotiModel::fromJson(Json{{"response_json", "raw"}}).responseJson, QStringLiteral("raw"));
    EXPECT_FALSE(fromObject.prepaidCardIssuance.has_value());

    const Json cards = Json::array({Json{{"customer_treatment_card_id", 7}, {"scan_card_id", "S7"}}});
    const PushNotiModel issued = PushNotiModel::fromJson(Json{{"push_type", 47},
                                                             {"order_id", "O9"},
                                                             {"prepaid_card_issuance_status", "completed"},
                                                             {"new_cards_info", cards}});
    ASSERT_TRUE(issued.prepaidCardIssuance.has_value());
    EXPECT_TRUE(issued.prepaidCardIssuance->isCompletedWithCards());
    EXPECT_EQ(issued.prepaidCardIssuance->newCards.first().scanCardId, QStringLiteral("S7"));

    for (int id : {11, 30, 46}) EXPECT_FALSE(PushNotiTypes::fromId(id).has_value()) << id;
    EXPECT_EQ(PushNotiTypes::fromId(202), PushNotiType::pdaPrintTempbill);
}

TEST(PushNotiModelTest, TheStoredFormNeverSignsAnyoneOutAgain) {
    PushNotiModel model = PushNotiModel::fromJson(
        Json{{"push_type", 24}, {"force_logout_flg", 1}, {"msg", "bye"}, {"order_code", "C-1"}, {"shop_id", 5}});
    ASSERT_EQ(model.forceLogoutFlg, 1);
    const PushNotiModel back = PushNotiModel::fromJson(model.toJson());
    EXPECT_FALSE(back.forceLogoutFlg.has_value());
    EXPECT_EQ(back.msg, QStringLiteral("bye"));
    EXPECT_EQ(back.orderCode, QStringLiteral("C-1"));
    EXPECT_EQ(back.shopId, 5);
}

TEST(PushNotiModelTest, WhetherAnOutsideOrderIsRecordedAsAnAlert) {
    struct Case {
        const char* name;
        Json map;
        bool completed;
        QList<std::int64_t> pushOptions;
        bool expected;
    };
    const Case cases[] = {
        {"new outside order", Json{{"push_type", 0}, {"external_app_identify_id", 3}, {"order_status", 1}}, false, {}, true},
        {"new outside order already completed", Json{{"push_type", 0}, {"external_app_identify_id", 3}}, true, {}, false},
        {"new outside order cancelled", Json{{"push_type", 0}, {"external_app_identify_id", 3}, {"order_status", 5}}, false, {}, false},
        {"partner flow 12 with option 10", Json{{"push_type", 1}, {"external_app_identify_id", 39}, {"order_status", 12}}, false, {10}, true},
        {"partner flow 12 without option", Json{{"push_type", 1}, {"external_app_identify_id", 39}, {"order_status", 12}}, false, {11}, false},
        {"own order", Json{{"push_type", 1}, {"order_status", 1}}, false, {}, false},
        {"outside order update status 9", Json{{"push_type", 1}, {"external_app_identify_id", 7}, {"order_status", 9}}, false, {}, true},
        {"outside order update done", Json{{"push_type", 1}, {"external_app_identify_id", 7}, {"order_status", 6}}, false, {}, false},
        {"outside order other kind", Json{{"push_type", 2}, {"external_app_identify_id", 7}, {"order_status", 4}}, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PushNotiModel::fromJson(c.map).needSaveExternalOrder(c.completed, c.pushOptions), c.expected);
    }
    EXPECT_TRUE(PushNotiModel::fromJson(Json{{"order_type", 2}, {"external_app_identify_id", 49}}).isPickUp());
    EXPECT_FALSE(PushNotiModel::fromJson(Json{{"order_type", 1}, {"external_app_identify_id", 2}}).isPickUp());
}

TEST(PushNotiModelTest, ARedactedMapKeepsTheRoutingAndHidesPaymentsAndCards) {
    const Json map{{"push_type", 25},
                   {"order_id", "O1"},
                   {"response_json", "{\"card\":\"4111111111111111\"}"},
                   {"new_cards_info", Json::array({Json{{"scan_card_id", "SECRET-CARD"}}})}};
    const std::string text = PushNotiModel::redacted(map).dump();
    EXPECT_NE(text.find("O1"), std::string::npos);
    EXPECT_EQ(text.find("4111"), std::string::npos);
    EXPECT_EQ(text.find("SECRET-CARD"), std::string::npos);
}

}  // namespace
