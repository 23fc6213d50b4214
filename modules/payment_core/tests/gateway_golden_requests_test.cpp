// The golden request table: every call of the gateways reached through the shop's server or
// signed by the till goes over loopback to local_cloud, whose fakes check the signatures with
// OpenSSL. One row per call: method, path as the server saw it, the body's or query's keys in
// the order sent, and whether the fake verified the signature.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <QCoro/QCoroTask>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

#include "common/crypto/crypto_utils.h"
#include "data/payment_gateway/payment_gateway_calls.h"
#include "data/request_payload_extensions.h"
#include "local_cloud/local_cloud.h"
#include "network/network_environment.h"
#include "network/rest_api_client.h"
#include "payment_cloud_client.h"
#include "sync_wait.h"

namespace {

struct GoldenKeyPair {
    QString privatePem, publicPem;
};

GoldenKeyPair goldenRsaKeys() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    BIO* priv = BIO_new(BIO_s_mem());
    BIO* pub = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(priv, key, nullptr, nullptr, 0, nullptr, nullptr);
    PEM_write_bio_PUBKEY(pub, key);
    const auto text = [](BIO* bio) {
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        return QString::fromLatin1(data, int(size));
    };
    GoldenKeyPair pair{text(priv), text(pub)};
    BIO_free(priv);
    BIO_free(pub);
    EVP_PKEY_free(key);
    return pair;
}

std::vector<std::string> goldenKeys(const Json& map) {
    std::vector<std::string> keys;
    if (map.is_object()) {
        for (auto it = map.begin(); it != map.end(); ++it) keys.push_back(it.key());
    }
    return keys;
}

std::vector<std::string> goldenKeys(const local_cloud::CloudRequest& request) {
    if (request.method == QLatin1String("GET")) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : request.query.queryItems()) keys.push_back(key.toStdString());
        return keys;
    }
    if (request.header("Content-Type").startsWith("application/x-www-form-urlencoded")) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : QUrlQuery(QString::fromUtf8(request.body)).queryItems()) keys.push_back(key.toStdString());
        return keys;
    }
    return goldenKeys(request.json());
}

class GatewayGoldenRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cloud.start());
        client = paymentCloudClient(cloud);
        keys = goldenRsaKeys();
        calls = std::make_unique<PaymentGatewayCalls>(
            std::make_shared<PaymentRemoteImpl>([this]() -> RestApiClient& { return *client; }));
    }
    void TearDown() override { RequestPayloadExtensions::setSources({}, {}); }

    // The fakes' keys, as a deployment would give them; set after the state exists.
    void giveTheFakesTheirKeys() {
        Json& state = cloud.state("paymentGatewayMore");
        state["payooPublicKey"] = keys.publicPem.toStdString();
        state["uniKey"] = "uni-test-key";
        state["eximbankPasscode"] = "exim-pass";
    }
    void pay(const std::string& id) {
        cloud.state("paymentGatewayMore")["paid"][id] = true;
    }

    local_cloud::LocalCloud cloud{local_cloud::LocalCloud::Options{}};
    std::unique_ptr<RestApiClient> client;
    std::unique_ptr<PaymentGatewayCalls> calls;
    GoldenKeyPair keys;
};

TEST_F(GatewayGoldenRequestsTest, EveryCallReachesItsPathWithItsKeysAndVerifiedSignatures) {
    // The first call seeds the fakes' state; the keys go in before anything is signed.
    const QList<TingeeBankDto> banks = syncWait(calls->getTingeeBanks(Json{{"shop_id", cloud.demoShopId()}}));
    giveTheFakesTheirKeys();
    ASSERT_EQ(banks.size(), 2);
    EXPECT_EQ(banks[0].bin, QStringLiteral("970416"));

    const std::optional<BidvResultDto> bidv = syncWait(calls->createPaymentBidv(
        BidvParam{BidvParam::amountText(150000), QStringLiteral("L-1"), std::nullopt}, std::nullopt,
        QStringLiteral("DEV-1"), std::nullopt));
    ASSERT_TRUE(bidv);
    EXPECT_EQ(bidv->errorCode, QStringLiteral("000"));
    syncWait(calls->checkPaymentBidv(BidvParam{QStringLiteral("150000"), QStringLiteral("L-1"), bidv->billId}));

    TingeeParam tingee;
    tingee.partnerOrderId = tingee.orderId = QStringLiteral("L-2");
    tingee.grandTotal = 12501;
    tingee.assetId = 7;
    tingee.items = {TingeeItemParam{11, QStringLiteral("Cà phê"), QStringLiteral("2"), QStringLiteral("6250.5")}};
    tingee.requestId = QStringLiteral("1734000000000");
    const std::optional<TingeeResultDto> created = syncWait(calls->createPaymentTingee(tingee, Json{{"X-Push-Id", ""}}));
    ASSERT_TRUE(created && created->qrPayment);
    syncWait(calls->checkPaymentTingee(tingee));
    syncWait(calls->cancelPaymentTingee(tingee));

    const Json device{{"shop_id", cloud.demoShopId()}, {"asset_id", 7}, {"uuid", "TB-1"}};
    Json add = device;
    add["securityCode"] = "246810";
    add["appType"] = "baas";
    const TingeeAddDeviceResultDto added = syncWait(calls->addTingeeDevice(add));
    EXPECT_TRUE(added.isSuccess());
    ASSERT_EQ(added.devices.size(), 1);
    syncWait(calls->readTingeeDeviceSecurityCode(device));
    syncWait(calls->readTingeeDevice(device));
    EXPECT_EQ(syncWait(calls->setTingeeDefaultDevice(device)).devices.size(), 1);
    syncWait(calls->removeTingeeDevice(device));

    const Json box{{"ewallet_setting_id", 3}, {"soundbox_serial_number", "SN-1"}};
    EXPECT_TRUE(syncWait(calls->getOtpNinePaySoundBox(box))->isSuccess());
    Json connect = box;
    connect["otp"] = "135790";
    EXPECT_TRUE(syncWait(calls->connectNinePaySoundBox(connect))->isSuccess());
    EXPECT_TRUE(syncWait(calls->cancelNinePaySoundBox(box))->isSuccess());

    PayooParam payoo;
    payoo.orderCode = QStringLiteral("PY-1");
    payoo.amount = 50000;
    payoo.merchantName = QStringLiteral("SHOP");
    payoo.credential = CryptoUtils::hashSha512(QStringLiteral("cred"));
    payoo.note = QStringLiteral("Ghi chú đơn hàng");
    const std::optional<PayooResultDto> payooCreated = syncWait(calls->createPaymentPayoo(payoo, keys.privatePem));
    ASSERT_TRUE(payooCreated);
    EXPECT_EQ(payooCreated->returnCode, 0) << payooCreated->description.value_or(QString()).toStdString();
    syncWait(calls->checkPaymentPayoo(payoo, keys.privatePem));
    syncWait(calls->updatePaymentPayoo(payoo, keys.privatePem));

    UniParam uni;
    uni.amount = 45000;
    uni.items = Json::array({Json{{"id", 11}, {"name", "Trà"}, {"price", 45000}, {"quantity", 1}}});
    uni.requestId = QStringLiteral("R-1");
    uni.cardId = QStringLiteral("CARD-9");
    uni.brandName = QStringLiteral("Quán Zentil");
    uni.description = QStringLiteral("Thanh toán đơn hàng A1");
    uni.signature = CryptoUtils::hmacSha256(QStringLiteral("uni-test-key"), uni.signatureText());
    EXPECT_EQ(syncWait(calls->quickPayUni(uni))->resultCode, 0);

    EximbankParam exim;
    exim.merchantSiteCode = QStringLiteral("EXS");
    exim.orderId = QStringLiteral("L-3_0301211530") + QStringLiteral("0001");
    exim.amount = 20000;
    const std::optional<EximbankResultDto> checkout = syncWait(calls->createPaymentEximbank(exim));
    ASSERT_TRUE(checkout && checkout->resultData && checkout->resultData->token);
    const QString token = *checkout->resultData->token;
    const EximbankParam checking = exim.copyWith(
        CryptoUtils::hashMd5(QStringLiteral("EXS|") + token + QStringLiteral("|exim-pass")), token);
    EXPECT_EQ(syncWait(calls->checkPaymentEximbank(checking))->resultCode, QStringLiteral("0000"));

    NinePayParam nine;
    nine.invoiceNo = QStringLiteral("1734000000001");
    nine.amount = 30000;
    const Json signedHeaders{{"Date", "1734000000"}, {"Authorization", "Signature Algorithm=HS256,Credential=K,Signature=S"}};
    const std::optional<NinePayResultDto> nineCreated = syncWait(calls->createPaymentNinePay(nine, signedHeaders));
    ASSERT_TRUE(nineCreated);
    EXPECT_EQ(nineCreated->bankInfos.value(0), QStringLiteral("00020101NINEPAY"));
    syncWait(calls->checkPaymentNinePayById(nine.invoiceNo, signedHeaders));
    syncWait(calls->cancelPaymentNinePay(nine.copyWith(std::nullopt, *nineCreated->paymentNo, std::nullopt), signedHeaders));

    TransactionPushParam push;
    push.orderLocalId = QStringLiteral("L-1");
    push.appTransId = QStringLiteral("NP-1");
    push.eWalletType = 12;
    push.assetId = 7;
    syncWait(calls->createTransactionPush(push, TransactionPushParam::Sender{5, QStringLiteral("DEV-1"), {}, {}}));

    const struct {
        const char* method;
        const char* path;
        std::vector<std::string> keys;
    } golden[] = {
        {"GET", "/api/tingee/get-banks", {"shop_id"}},
        {"POST", "/api/bidv/genVietQR", {"shop_id", "locale", "grand_total", "partner_order_id", "push_id", "device_id", "device_type"}},
        {"POST", "/api/checkTransactionStatus", {"shop_id", "locale", "external_app_identify_id", "order_id"}},
        {"POST", "/api/createPaymentOnline", {"shop_id", "locale", "partner_order_id", "partner_order_code", "payment_type", "grand_total", "asset_id", "items", "redirect_url", "external_app_identify_id", "request_id"}},
        {"POST", "/api/checkTransactionStatus", {"shop_id", "locale", "external_app_identify_id", "order_id"}},
        {"POST", "/api/deleteQrPayment", {"shop_id", "locale", "order_id", "payment_type", "asset_id"}},
        {"POST", "/api/tingee/device/add-device-to-shop", {"shop_id", "locale", "asset_id", "uuid", "securityCode", "appType"}},
        {"POST", "/api/tingee/device/read-security-code", {"shop_id", "locale", "asset_id", "uuid"}},
        {"POST", "/api/tingee/device/read-amount-link-to-merchant", {"shop_id", "locale", "asset_id", "uuid"}},
        {"POST", "/api/tingee/device/set-default-device", {"shop_id", "locale", "asset_id", "uuid"}},
        {"POST", "/api/tingee/device/remove-device-from-shop", {"shop_id", "locale", "asset_id", "uuid"}},
        {"POST", "/api/nine-pay/soundbox/get-otp", {"shop_id", "locale", "ewallet_setting_id", "soundbox_serial_number"}},
        {"POST", "/api/nine-pay/soundbox/connect", {"shop_id", "locale", "ewallet_setting_id", "soundbox_serial_number", "otp"}},
        {"POST", "/api/nine-pay/soundbox/cancel", {"shop_id", "locale", "ewallet_setting_id", "soundbox_serial_number"}},
        {"POST", "/mPOS_PartnerGatewayWCFService/REST/CreateOrder", {"OrderCode", "OrderAmount", "AccountName", "OrderExpiredDate", "OrderLinkNotify", "CustomerName", "CustomerAddress", "CustomerPhone", "CustomerEmail", "OrderNote", "CreateShopCode", "TerminalID", "OrderDetail"}},
        {"POST", "/mPOS_PartnerGatewayWCFService/REST/GetOrder", {"OrderCode"}},
        {"POST", "/mPOS_PartnerGatewayWCFService/REST/UpdateOrder", {"OrderCode", "OrderExpiredDate", "AccountName"}},
        {"POST", "/api/v1/zentil/payment/create", {"card_id", "request_id", "amount", "items", "order_info", "branch_name", "signature"}},
        {"POST", "/checkout/version_1_0/", {"function", "merchant_site_code", "order_code", "amount", "notify_url", "checksum", "currency", "buyer_fullname", "buyer_email", "buyer_mobile", "buyer_address", "return_url", "cancel_url", "language", "payment_method_code", "bank_code", "version", "order_description"}},
        {"POST", "/checkout/version_1_0/", {"function", "merchant_site_code", "token_code", "checksum"}},
        {"POST", "/api/payments/create-bank-transfer", {"merchantKey", "time", "invoice_no", "lang", "client_ip", "amount", "currency", "method", "description", "return_url", "expires_time"}},
        {"GET", "/v2/payments/1734000000001/inquire", {}},
        {"POST", "/api/payments/cancel-bank-transfer", {"payment_no"}},
        {"POST", "/api/transactionPushes", {"shop_id", "locale", "order_local_id", "order", "account_id", "device_id", "device_code", "device_type", "e_wallet_type", "app_trans_id", "push_id", "asset_id"}},
    };
    const std::vector<local_cloud::CloudRequest>& seen = cloud.requests();
    ASSERT_EQ(seen.size(), std::size(golden));
    for (std::size_t i = 0; i < std::size(golden); ++i) {
        SCOPED_TRACE(golden[i].path);
        EXPECT_EQ(seen[i].method.toStdString(), golden[i].method);
        EXPECT_EQ(seen[i].path.toStdString(), golden[i].path);
        EXPECT_EQ(goldenKeys(seen[i]), golden[i].keys);
    }
    // The Payoo create travels as the signed text itself, with its own content type.
    EXPECT_TRUE(seen[14].header("Content-Type").startsWith("text/plain"));
    EXPECT_EQ(seen[14].body.toStdString(), payoo.toMap().dump());
    EXPECT_FALSE(seen[15].header("Signature").isEmpty());
    EXPECT_EQ(seen[21].header("Authorization").toStdString(), "Signature Algorithm=HS256,Credential=K,Signature=S");
    EXPECT_EQ(cloud.state("paymentGatewayMore")["verified"],
              Json::array({"CreateOrder", "GetOrder", "UpdateOrder", "uni", "eximbank"}));
}

TEST_F(GatewayGoldenRequestsTest, FakesRefuseWrongSignaturesAndReportPaymentsTheyWereTold) {
    syncWait(calls->getTingeeBanks(Json::object()));
    giveTheFakesTheirKeys();
    PayooParam payoo;
    payoo.orderCode = QStringLiteral("PY-2");
    const GoldenKeyPair stranger = goldenRsaKeys();
    EXPECT_EQ(syncWait(calls->checkPaymentPayoo(payoo, stranger.privatePem))->returnCode, -1);
    pay("PY-2");
    const std::optional<PayooResultDto> paid = syncWait(calls->checkPaymentPayoo(payoo, keys.privatePem));
    EXPECT_EQ(paid->returnCode, 0);
    EXPECT_EQ(payoo_status::fromCode(paid->status), PayooStatus::paid);

    UniParam uni;
    uni.requestId = QStringLiteral("R-2");
    uni.signature = CryptoUtils::hmacSha256(QStringLiteral("another-key"), uni.signatureText());
    EXPECT_EQ(syncWait(calls->quickPayUni(uni))->resultCode, 3);

    const std::optional<BidvResultDto> bidv = syncWait(calls->createPaymentBidv(
        BidvParam{QStringLiteral("1000"), QStringLiteral("L-9"), std::nullopt}, QStringLiteral("push"), QString(), QString()));
    EXPECT_EQ(syncWait(calls->checkPaymentBidv(BidvParam{QStringLiteral("1000"), QStringLiteral("L-9"), bidv->billId}))->paymentStatus, 0);
    pay(bidv->billId->toStdString());
    const std::optional<BidvResultDto> checked =
        syncWait(calls->checkPaymentBidv(BidvParam{QStringLiteral("1000"), QStringLiteral("L-9"), bidv->billId}));
    EXPECT_EQ(checked->paymentStatus, 1);
    EXPECT_EQ(checked->billId, bidv->billId);

    // A sound box linked with the wrong code stays unlinked, with the server's message.
    const std::optional<NinePaySoundBoxConnectDto> refused =
        syncWait(calls->connectNinePaySoundBox(Json{{"soundbox_serial_number", "SN"}, {"otp", "000000"}}));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->isSuccess());
    EXPECT_EQ(refused->errorMessage, QStringLiteral("OTP không đúng"));
}

}  // namespace
