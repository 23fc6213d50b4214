#include <gtest/gtest.h>

#include "payment_core/payment_callback_matcher.h"
#include "payment_core/payment_core_state.h"

namespace {

PaymentCoreState matcherState(const char* type, Json fields) {
    PaymentCoreState s;
    s.param = PaymentParam{QString::fromLatin1(type), std::move(fields)};
    return s;
}

Json matcherPush(const Json& callback) {
    return Json{{"type", "callbackPayment"}, {"response_json", callback.dump()}};
}

}  // namespace

TEST(PaymentCallbackMatcherTest, EachProviderRuleMatchesOnlyItsPaidCallbackForThePendingPayment) {
    struct Case {
        const char* name;
        AssetType kind;
        const char* paramType;
        Json param;
        Json callback;
        const char* expected;
    };
    const Json acbPaid{{"requestTrace", "t"},
                       {"requestParameters",
                        {{"request",
                          {{"requestParams",
                            {{"transactions",
                              Json::array({Json{{"transactionStatus", "COMPLETED"},
                                                {"transactionEntityAttribute", {{"custom4", "ACB1"}}}}})}}}}}}}};
    Json acbEmpty = acbPaid;
    acbEmpty["requestParameters"]["request"]["requestParams"]["transactions"] = Json::array();
    const Case cases[] = {
        {"momo paid", AssetType::momo, "MomoParam", {{"orderId", "M1"}},
         {{"orderId", "M1"}, {"resultCode", 0}, {"transId", 42}, {"orderType", "momo_wallet"}}, "42"},
        {"momo transId 0", AssetType::momo, "MomoParam", {{"orderId", "M1"}},
         {{"orderId", "M1"}, {"resultCode", 0}, {"transId", 0}, {"orderType", "momo_wallet"}}, ""},
        {"momo failed result", AssetType::momo, "MomoParam", {{"orderId", "M1"}},
         {{"orderId", "M1"}, {"resultCode", 1006}, {"transId", 42}, {"orderType", "momo_wallet"}}, ""},
        {"momo other order", AssetType::momo, "MomoParam", {{"orderId", "M1"}},
         {{"orderId", "M2"}, {"resultCode", 0}, {"transId", 42}, {"orderType", "momo_wallet"}}, ""},
        {"momo callback against a zalo param", AssetType::momo, "ZaloParam", {{"appTransactionId", "M1"}},
         {{"orderId", "M1"}, {"resultCode", 0}, {"transId", 42}, {"orderType", "momo_wallet"}}, ""},
        {"zalo short keys", AssetType::zalopay, "ZaloParam", {{"appTransactionId", "Z1"}},
         {{"apptransid", "Z1"}, {"zptransid", "900"}}, "900"},
        {"zalo underscored keys only are not identified", AssetType::zalopay, "ZaloParam",
         {{"appTransactionId", "Z1"}}, {{"app_trans_id", "Z1"}, {"zp_trans_id", "900"}}, ""},
        {"vnpay paid", AssetType::vnpay, "VnpayParam", {{"txnId", "V1"}},
         {{"code", "00"}, {"txnId", "V1"}, {"qrTrace", "1"}}, "V1"},
        {"vnpay not paid", AssetType::vnpay, "VnpayParam", {{"txnId", "V1"}},
         {{"code", "01"}, {"txnId", "V1"}, {"qrTrace", "1"}}, ""},
        {"vnpay pos 200", AssetType::vnpayPos, "VnpayPosParam", {{"appTransId", "P1"}},
         {{"methodCode", "x"}, {"merchantMethodCode", "y"}, {"clientTransactionCode", "P1"},
          {"transactionCode", "T9"}, {"responseCode", 200}}, "T9"},
        {"terminal 102", AssetType::mposPushPayment, "MposPushPaymentParam", {{"appTransId", "O1"}},
         {{"SERVICE_UPDATE_TRANSACTION", 1}, {"orderId", "O1"}, {"transStatus", 102}}, ""},
        {"terminal 103", AssetType::mposPushPayment, "MposPushPaymentParam", {{"appTransId", "O1"}},
         {{"SERVICE_UPDATE_TRANSACTION", 1}, {"orderId", "O1"}, {"transStatus", 103}}, "O1"},
        {"eximbank status 3", AssetType::eximbank, "EximbankParam", {{"orderId", "E1"}, {"tokenCode", "TK"}},
         {{"token_code", "x"}, {"token", "TK"}, {"status", 3}}, "TK"},
        {"eximbank guessed order code without the token", AssetType::eximbank, "EximbankParam",
         {{"orderId", "E1"}, {"tokenCode", "TK"}}, {{"token_code", "x"}, {"token", "E1"}, {"status", 3}}, ""},
        {"bidv nested bill", AssetType::bidv, "BidvParam", {{"billId", "B1"}},
         {{"bidv_id", "1"}, {"callback_data", {{"bill_id", "B1"}}}}, "B1"},
        {"bidv empty bill id", AssetType::bidv, "BidvParam", {{"billId", ""}}, {{"bidv_id", "1"}, {"bill_id", ""}}, ""},
        {"acb completed", AssetType::acb, "AcbParam", {{"appTransId", "ACB1"}}, acbPaid, "ACB1"},
        {"acb empty list", AssetType::acb, "AcbParam", {{"appTransId", "ACB1"}}, acbEmpty, ""},
        {"payoo paid", AssetType::payoo, "PayooParam", {{"orderCode", "PO1"}}, {{"OrderNo", "PO1"}, {"PaymentStatus", 1}},
         "PO1"},
        {"9pay pos settlement pending", AssetType::ninePay, "NinePayPosParam", {{"requestId", "R1"}},
         {{"payment_no", "N5"}, {"request_id", "R1"}, {"invoice_no", "I"}, {"status", 17}}, "N5"},
        {"9pay qr without payment no", AssetType::ninePay, "NinePayParam", {{"invoiceNo", "I1"}},
         {{"payment_no", ""}, {"invoice_no", "I1"}, {"status", 16}}, ""},
        {"9pay qr received money", AssetType::ninePay, "NinePayParam", {{"invoiceNo", "I1"}},
         {{"payment_no", "N6"}, {"invoice_no", "I1"}, {"status", 16}}, "N6"},
        {"tingee by content", AssetType::tingee, "TingeeParam", {{"requestId", "RQ"}, {"billId", "BL"}},
         {{"content", "TT ZENTILRQ"}, {"additionalData", Json::array({Json{{"name", "other"}, {"value", "x"}}})}}, "BL"},
        {"tingee by content without bill", AssetType::tingee, "TingeeParam", {{"requestId", "RQ"}, {"orderId", "OD"}},
         {{"content", "TT ZENTILRQ"}, {"additionalData", Json::array()}}, "OD"},
        {"tingee without additionalData", AssetType::tingee, "TingeeParam", {{"requestId", "RQ"}, {"billId", "BL"}},
         {{"content", "TT ZENTILRQ"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PaymentCoreState state = matcherState(c.paramType, c.param);
        EXPECT_EQ(PaymentCallbackMatcher::match(matcherPush(c.callback), c.kind, state),
                  QString::fromLatin1(c.expected));
    }
}

TEST(PaymentCallbackMatcherTest, APaidCallbackForAnotherAmountIsNoMatch) {
    struct Case {
        const char* name;
        const char* paramType;
        Json param;
        Json callback;
        const char* expected;
    };
    const Json momoPaid{{"orderId", "M1"}, {"resultCode", 0}, {"transId", 42}, {"orderType", "w"}};
    const auto paying = [&momoPaid](Json amount) {
        Json callback = momoPaid;
        callback["amount"] = std::move(amount);
        return callback;
    };
    const Case cases[] = {
        {"same amount as a number", "MomoParam", {{"orderId", "M1"}, {"amount", 150000}},
         paying(150000), "42"},
        {"same amount as text", "MomoParam", {{"orderId", "M1"}, {"amount", "150000"}},
         paying("150000"), "42"},
        {"a smaller sum for the same attempt", "MomoParam", {{"orderId", "M1"}, {"amount", 150000}},
         paying(1000), ""},
        {"an unreadable amount", "MomoParam", {{"orderId", "M1"}, {"amount", 150000}},
         paying("free"), ""},
        {"no amount in the callback", "MomoParam", {{"orderId", "M1"}, {"amount", 150000}}, momoPaid,
         "42"},
        {"bidv nested amount differs", "BidvParam", {{"billId", "B1"}, {"amount", 90000}},
         {{"bidv_id", "1"}, {"callback_data", {{"bill_id", "B1"}, {"amount", 9000}}}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PaymentCoreState state = matcherState(c.paramType, c.param);
        EXPECT_EQ(PaymentCallbackMatcher::match(matcherPush(c.callback), std::nullopt, state),
                  QString::fromLatin1(c.expected));
    }
}

TEST(PaymentCallbackMatcherTest, BrokenOrForeignInputIsNoMatch) {
    const PaymentCoreState state = matcherState("MomoParam", {{"orderId", "M1"}});
    for (const Json& push : {Json::object(), Json{{"response_json", ""}}, Json{{"response_json", "{not json"}},
                             Json{{"response_json", "[]"}}, Json{{"response_json", "{\"x\":1}"}}}) {
        EXPECT_TRUE(PaymentCallbackMatcher::match(push, AssetType::momo, state).isEmpty()) << push.dump();
    }
    const Json paid{{"orderId", "M1"}, {"resultCode", 0}, {"transId", 42}, {"orderType", "w"}};
    EXPECT_TRUE(PaymentCallbackMatcher::match(matcherPush(paid), AssetType::momo, PaymentCoreState{}).isEmpty());
    EXPECT_EQ(PaymentCallbackMatcher::identifyPaymentType(
                  QStringLiteral(R"({"payment_no":1,"request_id":2,"invoice_no":3})")),
              PaymentType::ninePayPos);
}

// Per provider: its paid callback confirms the attempt it names for the sum asked; the same
// callback for another sum, or naming an earlier attempt of the same order, confirms nothing.
TEST(PaymentCallbackMatcherTest, ConfirmationNeedsThisAttemptsIdAndAmount) {
    struct Provider {
        const char* name;
        AssetType kind;
        const char* paramType;
        const char* idKey;  // the param's attempt id
        Json callback;      // paid, naming attempt "A2"
        const char* expected;
    };
    const Provider providers[] = {
        {"momo", AssetType::momo, "MomoParam", "orderId",
         {{"orderId", "A2"}, {"resultCode", 0}, {"transId", 42}, {"orderType", "w"}}, "42"},
        {"zalopay", AssetType::zalopay, "ZaloParam", "appTransactionId", {{"apptransid", "A2"}, {"zptransid", "9"}}, "9"},
        {"vnpay", AssetType::vnpay, "VnpayParam", "txnId", {{"code", "00"}, {"txnId", "A2"}, {"qrTrace", "1"}}, "A2"},
        {"vnpay terminal", AssetType::vnpayPos, "VnpayPosParam", "appTransId",
         {{"methodCode", "x"}, {"merchantMethodCode", "y"}, {"clientTransactionCode", "A2"}, {"transactionCode", "T"},
          {"responseCode", 200}}, "T"},
        {"mpos", AssetType::mposPushPayment, "MposPushPaymentParam", "appTransId",
         {{"SERVICE_UPDATE_TRANSACTION", 1}, {"orderId", "A2"}, {"transStatus", 100}}, "A2"},
        {"eximbank", AssetType::eximbank, "EximbankParam", "tokenCode", {{"token_code", "x"}, {"token", "A2"}, {"status", 3}},
         "A2"},
        {"bidv", AssetType::bidv, "BidvParam", "billId", {{"bidv_id", "1"}, {"bill_id", "A2"}}, "A2"},
        {"payoo", AssetType::payoo, "PayooParam", "orderCode", {{"OrderNo", "A2"}, {"PaymentStatus", 1}}, "A2"},
        {"9pay qr", AssetType::ninePay, "NinePayParam", "invoiceNo",
         {{"payment_no", "N1"}, {"invoice_no", "A2"}, {"status", 5}}, "N1"},
        {"9pay terminal", AssetType::ninePay, "NinePayPosParam", "requestId",
         {{"payment_no", "N2"}, {"request_id", "A2"}, {"status", 5}}, "N2"},
        {"tingee", AssetType::tingee, "TingeeParam", "billId",
         {{"content", "TT"}, {"additionalData", Json::array({Json{{"name", "billId"}, {"value", "A2"}}})}}, "A2"},
    };
    for (const Provider& p : providers) {
        SCOPED_TRACE(p.name);
        const auto judge = [&p](const char* attemptId, double paidAmount) {
            Json callback = p.callback;
            if (p.kind == AssetType::bidv) {
                callback["callback_data"] = Json{{"bill_id", "A2"}, {"amount", paidAmount}};
            } else {
                callback["amount"] = paidAmount;
            }
            const Json fields{{p.idKey, attemptId}, {"amount", 150000}};
            return PaymentCallbackMatcher::match(matcherPush(callback), p.kind, matcherState(p.paramType, fields));
        };
        EXPECT_EQ(judge("A2", 150000), QString::fromLatin1(p.expected));
        EXPECT_EQ(judge("A2", 15000), QString()) << "another amount";
        EXPECT_EQ(judge("A3", 150000), QString()) << "an earlier attempt's callback";
    }
}
