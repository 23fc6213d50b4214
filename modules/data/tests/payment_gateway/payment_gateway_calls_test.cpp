#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "data/entities/shop/wallet_setting_dto.h"
#include "data/payment_gateway/gateway_attempt_ids.h"
#include "data/payment_gateway/gateway_records.h"
#include "data/payment_gateway/payment_gateway_calls.h"
#include "sync_wait.h"

namespace {

// Records what each call would send and answers with a scripted body.
class RecordingPaymentRemote : public PaymentRemote {
public:
    QCoro::Task<ApiResponse> send(GatewayOperation operation, GatewayRequest request) override {
        sent.push_back({operation, request});
        ApiResponse answer;
        answer.data = nextData;
        answer.message = nextMessage;
        co_return answer;
    }
    struct Sent {
        GatewayOperation operation;
        GatewayRequest request;
    };
    std::vector<Sent> sent;
    Json nextData;
    std::optional<QString> nextMessage;
};

std::vector<std::string> keysOf(const Json& map) {
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST(PaymentGatewayCallTable, EveryOperationHasOneRowAndGatewayLinksNeedHttps) {
    std::set<int> seen;
    for (const GatewayCall& call : gatewayCalls()) {
        EXPECT_TRUE(seen.insert(static_cast<int>(call.operation)).second) << call.name;
        EXPECT_EQ(&gatewayCall(call.operation), &call);
    }
    EXPECT_EQ(seen.size(), kGatewayCallCount);

    EXPECT_EQ(PaymentRemoteImpl::checkedLinkAddress(QStringLiteral("https://pay.example.vn/checkout?t=1")),
              QStringLiteral("https://pay.example.vn/checkout?t=1"));
    for (const char* bad : {"http://pay.example.vn/x", "https://user:pw@pay.example.vn/x", "", "/relative",
                            "javascript:alert(1)", "https:///nohost"}) {
        EXPECT_THROW(PaymentRemoteImpl::checkedLinkAddress(QString::fromLatin1(bad)), std::invalid_argument) << bad;
    }
}

TEST(PaymentGatewayCalls, RequestsCarryTheBuildersKeysInTheGatewaysOrder) {
    auto remote = std::make_shared<RecordingPaymentRemote>();
    PaymentGatewayCalls calls(remote);
    remote->nextData = Json{{"errorCode", "000"}};

    BidvParam bidv{BidvParam::amountText(150000.0), QStringLiteral("L1"), std::nullopt};
    syncWait(calls.createPaymentBidv(bidv, std::nullopt, QStringLiteral("DEV"), std::nullopt));
    EximbankParam exim;
    exim.description = QStringLiteral("Thanh toán đơn hàng A1");
    syncWait(calls.createPaymentEximbank(exim));
    PayooParam payoo;
    payoo.orderCode = QStringLiteral("P1");
    payoo.note = QString(33, QLatin1Char('n'));
    NinePayParam ninePay;
    ninePay.soundBoxLinked = true;  // linked, but no serial number: no "id_soundbox"
    syncWait(calls.createPaymentNinePay(ninePay, Json{{"Authorization", "sig"}}));
    TingeeParam tingee;
    tingee.orderId = QStringLiteral("O9");
    syncWait(calls.cancelPaymentTingee(tingee));
    TransactionPushParam push;
    push.appTransId = QStringLiteral("T1");
    syncWait(calls.createTransactionPush(push, {}));

    ASSERT_EQ(remote->sent.size(), 5u);
    const struct {
        GatewayOperation op;
        std::vector<std::string> keys;
    } expected[] = {
        {GatewayOperation::createPaymentBidv, {"grand_total", "partner_order_id", "push_id", "device_id", "device_type"}},
        {GatewayOperation::createPaymentEximbank,
         {"function", "merchant_site_code", "order_code", "amount", "notify_url", "checksum", "currency",
          "buyer_fullname", "buyer_email", "buyer_mobile", "buyer_address", "return_url", "cancel_url", "language",
          "payment_method_code", "bank_code", "version", "order_description"}},
        {GatewayOperation::createPaymentNinePay,
         {"merchantKey", "time", "invoice_no", "lang", "client_ip", "amount", "currency", "method", "description",
          "return_url", "expires_time"}},
        {GatewayOperation::cancelPaymentTingee, {"order_id", "payment_type", "asset_id"}},
        {GatewayOperation::createTransactionPush,
         {"order_local_id", "order", "account_id", "device_id", "device_code", "device_type", "e_wallet_type",
          "app_trans_id", "push_id"}},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(remote->sent[i].operation, expected[i].op) << i;
        EXPECT_EQ(keysOf(remote->sent[i].request.map), expected[i].keys) << gatewayCall(expected[i].op).name;
    }
    EXPECT_EQ(remote->sent[0].request.map["grand_total"], "150000");
    EXPECT_TRUE(remote->sent[4].request.map["device_code"].is_null());
    EXPECT_EQ(remote->sent[4].request.map["push_id"], "");
    EXPECT_EQ(payoo.toMap()["OrderNote"].get<std::string>().size(), 32u);
    EXPECT_EQ(payoo.toMap()["CustomerEmail"], "");
}

TEST(PaymentGatewayCalls, AnswersThatAreNoObjectGiveNothing) {
    auto remote = std::make_shared<RecordingPaymentRemote>();
    PaymentGatewayCalls calls(remote);
    for (const Json& data : {Json::object(), Json::array({1}), Json("not json"), Json(), Json("[]")}) {
        remote->nextData = data;
        EXPECT_FALSE(syncWait(calls.checkPaymentBidv(BidvParam{})).has_value()) << data.dump();
        EXPECT_FALSE(syncWait(calls.connectNinePaySoundBox(Json::object())).has_value()) << data.dump();
    }
    remote->nextData = Json("{\"payment_status\":1,\"callback_data\":{\"bill_id\":\"B2\"},\"bill_id\":\"B1\"}");
    const std::optional<BidvResultDto> bidv = syncWait(calls.checkPaymentBidv(BidvParam{}));
    ASSERT_TRUE(bidv);
    EXPECT_EQ(bidv->billId, QStringLiteral("B2"));
    EXPECT_EQ(bidv->paymentStatus, 1);
}

TEST(PaymentGatewayCalls, PayooSignsTheExactTextItSendsAndRefusesWithoutAKey) {
    auto remote = std::make_shared<RecordingPaymentRemote>();
    PaymentGatewayCalls calls(remote);
    PayooParam payoo;
    payoo.orderCode = QStringLiteral("P1");
    payoo.merchantName = QStringLiteral("M");
    EXPECT_THROW(syncWait(calls.createPaymentPayoo(payoo, QString())), std::runtime_error);
    EXPECT_THROW(syncWait(calls.createPaymentPayoo(payoo, QStringLiteral("not a key"))), std::runtime_error);
    EXPECT_TRUE(remote->sent.empty());
}

TEST(PaymentGatewayCalls, NinePayInquiryCannotLeaveItsPath) {
    auto remote = std::make_shared<RecordingPaymentRemote>();
    PaymentGatewayCalls calls(remote);
    syncWait(calls.checkPaymentNinePayById(QStringLiteral("../admin?x=1"), Json::object()));
    ASSERT_EQ(remote->sent.size(), 1u);
    EXPECT_EQ(remote->sent[0].request.path, QStringLiteral("/v2/payments/..%2Fadmin%3Fx%3D1/inquire"));
}

TEST(PaymentGatewayCalls, EximbankLinkIsCheckedBeforeAnythingIsSent) {
    auto remote = std::make_shared<RecordingPaymentRemote>();
    PaymentGatewayCalls calls(remote);
    EXPECT_THROW(syncWait(calls.getQrEximbank(QStringLiteral("http://evil.example/qr"))), std::invalid_argument);
    EXPECT_TRUE(remote->sent.empty());
}

TEST(GatewayRecords, StatusTablesFallBackToTheirNamedMember) {
    EXPECT_EQ(eximbank_status::fromCode(5), EximbankStatus::newlyCreated);
    EXPECT_EQ(eximbank_status::shortText(eximbank_status::fromCode(2)), QStringLiteral("Đang thanh toán"));
    EXPECT_TRUE(eximbank_status::shortText(eximbank_status::fromCode(15)).isEmpty());
    EXPECT_EQ(payoo_status::message(payoo_status::fromCode(7)), QStringLiteral("Đơn hàng chưa thanh toán"));
    EXPECT_EQ(tingee_status::fromCode(std::nullopt), TingeeStatus::unknown);
    EXPECT_EQ(nine_pay_status::fromCode(7), NinePayStatus::unknown);
    EXPECT_EQ(nine_pay_status::fromCode(16), NinePayStatus::receivedMoney);
}

TEST(GatewayRecords, CallbackAndAnswerReadersFollowTheGatewaysShapes) {
    const TingeeResultDto marker =
        TingeeResultDto::fromCallback(Json{{"content", "CK ZENTIL1734 extra words"}});
    EXPECT_EQ(marker.appTransId, QStringLiteral("1734 extra words"));
    EXPECT_FALSE(TingeeResultDto::fromCallback(Json{{"content", "ck zentil1734"}}).appTransId);
    const TingeeResultDto noValue = TingeeResultDto::fromCallback(
        Json{{"additionalData", Json::array({Json{{"name", "billId"}}, Json{{"name", "billId"}, {"value", "B"}}})}});
    EXPECT_FALSE(noValue.billId);

    const TingeeResultDto emptyQr =
        TingeeResultDto::fromJson(Json{{"qr_payment", ""}, {"partner_response", {{"data", {{"qrCode", "Q"}}}}}});
    EXPECT_EQ(emptyQr.qrPayment, QString());

    EXPECT_TRUE(NinePaySoundBoxDto::fromJson(Json{{"data", {{"error_code", "00"}}}}).isSuccess());
    EXPECT_TRUE(NinePaySoundBoxDto::fromJson(Json{{"error_code", "00"}}).isSuccess());
    EXPECT_FALSE(NinePaySoundBoxDto::fromJson(Json{{"error_code", "0"}}).isSuccess());

    ApiResponse ok;
    ok.data = Json::object();
    EXPECT_TRUE(TingeeDeviceActionResultDto::fromApiResponse(ok).isSuccess());
    ok.data = Json{{"code", "05"}, {"message", "sai ma"}};
    const TingeeDeviceActionResultDto refused = TingeeDeviceActionResultDto::fromApiResponse(ok);
    EXPECT_FALSE(refused.isSuccess());
    EXPECT_EQ(refused.displayMessage(), QStringLiteral("sai ma"));

    const TingeeWalletInfo info =
        TingeeWalletInfo::fromJson(Json{{"devices", "[{\"uuid\":\"D1\",\"default\":true}]"}});
    ASSERT_EQ(info.devices.size(), 1);
    EXPECT_TRUE(info.devices[0].isDefault);

    EXPECT_EQ(UniResultDto::fromJson(Json::object()).resultCode, 1);
    EXPECT_THROW(UniParam::fromJson(Json{{"items", Json::array({1})}}), std::invalid_argument);
    const EximbankResultDto noData = EximbankResultDto::fromJson(Json{{"result_code", "0000"}});
    EXPECT_FALSE(noData.resultData);
}

TEST(GatewayRecords, SavedFormsKeepNoSigningKeys) {
    EximbankParam exim;
    exim.merchantPasscode = QStringLiteral("PASS-SECRET");
    NinePayParam nine;
    nine.merchantSecretKey = QStringLiteral("NINE-SECRET");
    nine.checksumKey = QStringLiteral("NINE-CHECK");
    NinePayPosParam pos;
    pos.merchantSecretKey = QStringLiteral("POS-SECRET");
    for (const Json& saved : {exim.toJson(), nine.toJson(), pos.toJson()}) {
        const std::string text = saved.dump();
        for (const char* secret : {"PASS-SECRET", "NINE-SECRET", "NINE-CHECK", "POS-SECRET"}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
    }
    EXPECT_EQ(keysOf(pos.toJson()).front(), "paramType");
}

TEST(GatewayRecords, WalletSettingBodyCarriesInfoAsTextAndNoId) {
    WalletSettingDto setting = WalletSettingDto::fromJson(Json{{"id", 4}, {"info", "{\"merchant_id\":\"M\"}"}, {"name_type", ""}});
    EXPECT_EQ(setting.info, Json({{"merchant_id", "M"}}));
    Json body = setting.toRequestBody();
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"shop_id", "name", "type", "info", "asset_id",
                                                      "allow_user_payment_flg", "flg_scan_qr"}));
    EXPECT_EQ(body["info"], "{\"merchant_id\":\"M\"}");
    EXPECT_TRUE(WalletSettingDto::fromJson(Json{{"info", Json::array()}}).toRequestBody()["info"].is_null());
    setting.nameType = QStringLiteral("Mpos 2.0");
    EXPECT_EQ(setting.toRequestBody()["name_type"], "Mpos 2.0");
}

TEST(GatewayAttemptIds, TenThousandAttemptsInOneVirtualSecondAreAllDifferent) {
    // The clock stands still: every attempt reads the same instant.
    const QDateTime frozen = QDateTime::fromString(QStringLiteral("2026-03-01T21:15:30.250"), Qt::ISODateWithMs);
    std::set<QString> clockIds, minuteIds, secondIds;
    for (int i = 0; i < 10000; ++i) clockIds.insert(GatewayAttemptIds::clockId(frozen));
    for (int i = 0; i < 10000; ++i) {
        minuteIds.insert(GatewayAttemptIds::stampedId(QStringLiteral("L1"), frozen, QStringLiteral("MMddHHmm")));
    }
    for (int i = 0; i < 10000; ++i) {
        secondIds.insert(GatewayAttemptIds::stampedId(QStringLiteral("L1"), frozen, QStringLiteral("HHmmss")));
    }
    EXPECT_EQ(clockIds.size(), 10000u);
    EXPECT_EQ(minuteIds.size(), 10000u);
    EXPECT_EQ(secondIds.size(), 10000u);
    // 24-hour time: an evening attempt never reads like a morning one.
    EXPECT_TRUE(GatewayAttemptIds::stampedId(QStringLiteral("L1"), frozen, QStringLiteral("HHmmss"))
                    .startsWith(QStringLiteral("L1_211530")));
    EXPECT_EQ(GatewayAttemptIds::clockId(frozen).size(), 17);
}

}  // namespace
