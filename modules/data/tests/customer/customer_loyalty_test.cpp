#include <gtest/gtest.h>

#include "data/customer/customer_points.h"
#include "data/customer/prepaid_cards.h"
#include "network/api_response.h"
#include "network/models/customer_history_used_response.h"

#include <cmath>

namespace {

Json loyaltyJson(const char* text) { return Json::parse(text); }

TEST(CustomerLoyaltyTest, APointAnswerWithoutUsableDataIsAllZero) {
    const EarnPointsDto zero;
    for (const Json& data : {Json(), Json::object(), Json::array({1, 2}), Json("not json {"),
                             Json("[]"), Json(42)}) {
        SCOPED_TRACE(data.dump());
        const EarnPointsDto read = EarnPointsDto::fromJson(data);
        EXPECT_EQ(read, zero);
        EXPECT_FALSE(read.memberCard);
    }
    // The JSON text of an object is read like the object.
    EXPECT_EQ(EarnPointsDto::fromJson(Json(R"({"total_point": "12.5", "order_count": 3})")).totalPoint,
              12.5);
}

TEST(CustomerLoyaltyTest, TheMemberCardIsNullWhenEmptyAndTellsPercentFromAmount) {
    struct Case {
        const char* name;
        const char* data;
        bool present;
        bool percent;
    };
    const Case cases[] = {
        {"empty object", R"({"member_card": {}})", false, false},
        {"unreadable", R"({"member_card": "oops"})", false, false},
        {"type 0", R"({"member_card": {"card_name": "Vàng", "discount_value": 5, "discount_type": 0}})", true, true},
        {"type missing", R"({"member_card": {"card_name": "Bạc", "discount_value": 5000}})", true, false},
        {"type 1", R"({"member_card": {"card_name": "Bạc", "discount_type": 1}})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EarnPointsDto read = EarnPointsDto::fromJson(loyaltyJson(c.data));
        ASSERT_EQ(read.memberCard.has_value(), c.present);
        if (c.present) {
            EXPECT_EQ(read.memberCard->isPercent(), c.percent);
        }
    }
}

TEST(CustomerLoyaltyTest, SpendablePointsNeverDivideByAZeroRate) {
    struct Case {
        const char* name;
        double value, cash, total, due;
        std::int64_t allow, payAfterFlg, payAfter, orders;
        double points, money;
    };
    const Case cases[] = {
        {"normal", 10, 1000, 500, 25500, 1, 0, 0, 0, 250, 25000},
        {"balance is the bound", 10, 1000, 40, 25500, 1, 0, 0, 0, 40, 4000},
        {"conversion off", 10, 1000, 500, 25500, 0, 0, 0, 0, 0, 0},
        {"too few orders", 10, 1000, 500, 25500, 1, 1, 3, 2, 0, 0},
        {"enough orders", 10, 1000, 500, 25500, 1, 1, 3, 3, 250, 25000},
        {"zero points per step", 0, 1000, 500, 25500, 1, 0, 0, 0, 0, 0},
        {"zero cash per step", 10, 0, 500, 25500, 1, 0, 0, 0, 0, 0},
        {"negative rate", -10, 1000, 500, 25500, 1, 0, 0, 0, 0, 0},
        {"nothing due", 10, 1000, 500, 0, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EarnPointsDto dto;
        dto.conversionPointValue = c.value;
        dto.conversionPointCash = c.cash;
        dto.totalPoint = c.total;
        dto.allowConversionPointFlg = c.allow;
        dto.allowPayAfterOrderNumFlg = c.payAfterFlg;
        dto.payAfterOrderNum = c.payAfter;
        dto.orderCount = c.orders;
        const EarnPointsDto::Spendable s = dto.spendable(c.due);
        EXPECT_TRUE(std::isfinite(s.points) && std::isfinite(s.value));
        EXPECT_EQ(s, (EarnPointsDto::Spendable{c.points, c.money}));
    }
}

TEST(CustomerLoyaltyTest, CopyWithKeepsNamesOnNullAndAlwaysTakesTheBalance) {
    const EarnPointsDto base =
        EarnPointsDto{}.copyWith(QStringLiteral("kh1"), QStringLiteral("SC1"), 50000.0);
    const EarnPointsDto copy = base.copyWith(std::nullopt, std::nullopt, 0.0);
    EXPECT_EQ(copy.customerUserName, QStringLiteral("kh1"));
    EXPECT_EQ(copy.scanCardId, QStringLiteral("SC1"));
    EXPECT_EQ(copy.prepaidCardBalance, 0.0);
    EXPECT_FALSE(base.copyWith(std::nullopt, std::nullopt, std::nullopt).prepaidCardBalance);
    // The cart reads the balance from the points map.
    EXPECT_EQ(base.toJson()["prepaid_balance"], 50000.0);
}

TEST(CustomerLoyaltyTest, PointLineTitlesAndMinusFollowTheSourceType) {
    struct Case {
        std::optional<std::int64_t> type;
        const char* title;
        bool minus;
    };
    const Case cases[] = {
        {std::nullopt, "", true},        {-1, "Điểm tích lũy", false}, {0, "Điểm tích lũy", false},
        {5, "Điểm tích lũy", false},     {6, "Mua hàng", true},        {7, "Đổi quà", true},
        {8, "Đã hết hạn", true},         {9, "Sử dụng điểm", true},    {12, "Sử dụng điểm", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.value_or(-99));
        CustomerPointDto line;
        line.sourceType = c.type;
        EXPECT_EQ(line.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(line.isMinus(), c.minus);
    }
}

TEST(CustomerLoyaltyTest, CardMovementTitles) {
    struct Case {
        const char* name;
        const char* item;
        const char* title;
    };
    const Case cases[] = {
        {"top-up", R"({"refund_amount": 0, "card_use_amount": 50000, "code": "BH1"})", "Nạp tiền BH1"},
        {"refund blocks top-up", R"({"refund_amount": 1000, "card_use_amount": 50000, "code": "BH1"})",
         "Thanh toán BH1"},
        {"withdrawal below zero", R"({"refund_amount": 1000, "card_withdraw_amount": -20000, "code": "BH1"})",
         "Hoàn tiền BH1"},
        {"nothing known", R"({"code": ""})", "Thanh toán"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line =
            CustomerHistoryUsedDto::fromResponse(CustomerHistoryUsedResponse::fromJson(loyaltyJson(c.item)));
        EXPECT_EQ(line.title(), QString::fromUtf8(c.title));
    }
}

PrepaidCard loyaltyCard(std::int64_t id, CardType type, double balance, bool master = false) {
    PrepaidCard card;
    card.id = id;
    card.cardType = type;
    card.cardAmountBalance = balance;
    card.isFamilyWalletMaster = master;
    card.scanCardId = QStringLiteral("SC%1").arg(id);
    return card;
}

TEST(CustomerLoyaltyTest, WalletBalance) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> department;
        QList<PrepaidCard> cards;
        double balance;
    };
    const Case cases[] = {
        {"no cards", std::nullopt, {}, 0},
        {"service cards only", std::nullopt, {loyaltyCard(1, CardType::service, 90000)}, 0},
        {"money cards add up", std::nullopt,
         {loyaltyCard(1, CardType::topup, 300000), loyaltyCard(2, CardType::topup, 50000),
          loyaltyCard(3, CardType::mealPlan, 70000)},
         350000},
        {"department 0 is no department", 0,
         {loyaltyCard(1, CardType::topup, 300000, true), loyaltyCard(2, CardType::topup, 50000)}, 350000},
        {"department: master card only", 12,
         {loyaltyCard(2, CardType::topup, 50000), loyaltyCard(1, CardType::topup, 300000, true)}, 300000},
        {"department without master", 12,
         {loyaltyCard(1, CardType::topup, 300000), loyaltyCard(2, CardType::topup, 50000)}, 0},
        {"a service master is no master", 12,
         {loyaltyCard(1, CardType::service, 300000, true), loyaltyCard(2, CardType::topup, 50000)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CustomerPrepaidCards wallet{c.cards, QString(), c.department};
        EXPECT_EQ(wallet.totalBalance(), c.balance);
    }
}

TEST(CustomerLoyaltyTest, IssuanceReadsTheServerFormAndRoundTripsThePushForm) {
    const PrepaidCardIssuanceDto server = PrepaidCardIssuanceDto::fromJson(loyaltyJson(R"({
        "order_id": "ORD-1", "order_product_id": "P9", "auto_issue_card_selling": 1,
        "prepaid_card_issuance_status": "processing", "expected_card_count": 3,
        "issued_card_count": 1, "activated_card_count": 1,
        "cards": [{"id": 15, "scan_card_id": "SC15", "card_amount_balance": 500000, "card_type": 1}, 7]})"));
    EXPECT_EQ(server.status, PrepaidCardIssuanceStatus::processing);
    EXPECT_EQ(server.expectedCardCount, 3);
    ASSERT_EQ(server.newCards.size(), 1);  // the number is skipped
    EXPECT_EQ(PrepaidCardIssuanceDto::fromJson(loyaltyJson(R"({"prepaid_card_issuance_status": "DONE"})")).status,
              PrepaidCardIssuanceStatus::unknown);

    PrepaidCardIssuanceDto done = server;
    done.status = PrepaidCardIssuanceStatus::completed;
    done.newCards.push_back(loyaltyCard(16, CardType::topup, 250000));
    done.newCards[1].activeTime = QStringLiteral("2026-12-01 10:00:00");
    done.newCards[1].expirationDate = QStringLiteral("2027-12-01");
    done.newCards[1].productName = QStringLiteral("Thẻ 250k");
    const Json push = done.toPushJson();
    std::vector<std::string> keys;
    for (auto it = push.begin(); it != push.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"order_id", "order_product_id", "auto_issue_card_selling",
                                              "prepaid_card_issuance_status", "new_cards_info"}));
    const PrepaidCardIssuanceDto back = PrepaidCardIssuanceDto::fromPushJson(push);
    EXPECT_EQ(back.orderId, done.orderId);
    EXPECT_EQ(back.orderProductId, done.orderProductId);
    EXPECT_EQ(back.autoIssueCardSelling, 1);
    EXPECT_EQ(back.status, PrepaidCardIssuanceStatus::completed);
    EXPECT_FALSE(back.expectedCardCount || back.issuedCardCount);
    ASSERT_EQ(back.newCards.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back.newCards[i].id, done.newCards[i].id);
        EXPECT_EQ(back.newCards[i].cardAmountBalance, done.newCards[i].cardAmountBalance);
        EXPECT_EQ(back.newCards[i].scanCardId, done.newCards[i].scanCardId);
        EXPECT_EQ(back.newCards[i].activeTime, done.newCards[i].activeTime);
        EXPECT_EQ(back.newCards[i].productName, done.newCards[i].productName);
    }
    EXPECT_TRUE(back.isCompletedWithCards());
    EXPECT_EQ(back.signature(), done.signature());
    EXPECT_EQ(done.signature(), QStringLiteral("completed|SC15,SC16"));
}

TEST(CustomerLoyaltyTest, PushCardsTakeTheirIdFromTheCardIdAndMayComeAsTextOrOneObject) {
    struct Case {
        const char* name;
        Json cards;
        std::vector<std::int64_t> ids;
    };
    const Case cases[] = {
        {"card id only", Json::array({{{"customer_treatment_card_id", 15}}}), {15}},
        {"both keep id", Json::array({{{"id", 3}, {"customer_treatment_card_id", 15}}}), {3}},
        {"JSON text", Json(R"([{"customer_treatment_card_id": 4}, {"id": 5}])"), {4, 5}},
        {"one object", Json{{"customer_treatment_card_id", 8}}, {8}},
        {"unreadable", Json("[oops"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dto = PrepaidCardIssuanceDto::fromPushJson(
            Json{{"order_id", "O1"}, {"prepaid_card_issuance_status", "completed"}, {"new_cards_info", c.cards}});
        std::vector<std::int64_t> ids;
        for (const PrepaidCard& card : dto.newCards) ids.push_back(card.id);
        EXPECT_EQ(ids, c.ids);
    }
    PrepaidCardIssuanceDto noOrder;
    noOrder.status = PrepaidCardIssuanceStatus::completed;
    noOrder.newCards = {loyaltyCard(1, CardType::topup, 1)};
    EXPECT_FALSE(noOrder.isCompletedWithCards());
}

TEST(CustomerLoyaltyTest, CardGenerationMap) {
    Customer target;
    target.customerId = 7003;
    target.code = QStringLiteral("KH0003");
    CardGenerationParam param;
    param.productId = 55;
    param.type = CardGenerationParam::kCreateCustomers;
    param.generateCardNum = 10;
    param.autoGenerateCardId = true;
    param.generateCardPrefix = QStringLiteral("ZT");
    param.generateCardRandomNum = 5;  // too short to resist guessing: raised
    param.revenueFlg = true;
    param.assetId = 3;
    EXPECT_EQ(param.toMap().dump(),
              R"({"product_id":55,"type":1,"generate_card_num":10,"auto_generate_card_id":true,)"
              R"("generate_card_prefix":"ZT","generate_card_random_num":8,"auto_generate_scan_card_id":false,)"
              R"("column_find_customer":"code","type_handle_when_customer_existed_card":"pass",)"
              R"("revenue_flg":true,"asset_id":3})");
    for (std::int64_t type : {0, 2}) {
        param.type = type;
        EXPECT_EQ(param.toMap()["type_handle_when_customer_existed_card"], "create_new_card");
    }
    param.generateCardRandomNum = 12;
    param.targetDetails = {target};
    const Json map = param.toMap();
    EXPECT_EQ(map["generate_card_random_num"], 12);
    ASSERT_TRUE(map.contains("target_detail_ids"));
    EXPECT_EQ(map["target_detail_ids"][0], target.toJsonIssueCard());
}

TEST(CustomerLoyaltyTest, PaymentResultReadsTheEnvelope) {
    const ApiResponse answer = ApiResponse::fromJson(loyaltyJson(R"({
        "error_code": 0, "msg": "ok", "message_warning": "low balance",
        "amount_paid_with_prepaid_card": 20000, "prepaid_card_debt_amount": 5000,
        "data": [{"card_amount_balance": 80000, "customer_treatment_card_id": 15, "customer_name": "An"}]})"));
    const PrepaidCardResultDto result = PrepaidCardResultDto::fromApiResponse(answer);
    EXPECT_TRUE(result.isSuccess());
    EXPECT_EQ(result.messageWarning, QStringLiteral("low balance"));
    EXPECT_EQ(result.amountPaidWithPrepaidCard, 20000);
    EXPECT_EQ(result.prepaidCardDebtAmount, 5000);
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->cardAmountBalance, 80000);
    EXPECT_EQ(result.data->customerTreatmentCardId, 15);
    EXPECT_FALSE(PrepaidCardResultDto::fromApiResponse(
                     ApiResponse::fromJson(loyaltyJson(R"({"error_code": 3, "data": {}})"))).data);
}

}  // namespace
