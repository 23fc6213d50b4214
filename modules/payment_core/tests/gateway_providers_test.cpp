#include <QRegularExpression>
// The e-wallet, VNPay and mPOS providers against the fake gateways (tools/fake_gateways): each
// provider's create, check and cancel, signed as the gateway checks it, plus failures and
// time-outs of the transport.

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QUrl>

#include <gtest/gtest.h>

#include "fake_gateway_rig.h"
#include "local_cloud/local_cloud.h"
#include "payment_core/payment_core_bloc.h"
#include "payment_core_fakes.h"
#include "domain/payment_use_case.h"
#include "network/http_client.h"
#include "network/http_client_builder.h"
#include "payment_core/acb_payment.h"
#include "payment_core/momo_payment.h"
#include "payment_core/mpos_push_payment.h"
#include "payment_core/payment_provider_factory.h"
#include "payment_core/vnpay_payment.h"
#include "payment_core/zalo_payment.h"
#include "payment_core_test_support.h"
#include "sync_wait.h"

using namespace gateway_rig;

namespace {

FakeGatewayRig* suiteRig = nullptr;
QString suiteRigError;

Asset gatewayFund(AssetType kind, const Json& settings, std::int64_t flagQuickPay = 0) {
    Asset fund = paymentTestFund(kind);
    fund.eWalletInfo = QString::fromStdString(settings.dump());
    fund.flagQuickPay = flagQuickPay;
    return fund;
}

Order gatewayOrder() {
    Order order(QStringLiteral("LOCAL-77"), 1);
    order.code = QStringLiteral("HD0042");
    order.customerPhoneNumber = QStringLiteral("0901234567");
    return order;
}

// The keys of a JSON object text in the order they were sent.
std::vector<std::string> sentKeys(const Json& request) {
    std::vector<std::string> keys;
    if (!request.contains("raw") || !request["raw"].is_string()) return keys;
    const Json body = Json::parse(request["raw"].get<std::string>(), nullptr, false);
    if (!body.is_object()) return keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    return keys;
}

class GatewayProvidersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suiteRig = new FakeGatewayRig;
        suiteRigError = suiteRig->start();
    }
    static void TearDownTestSuite() {
        delete suiteRig;
        suiteRig = nullptr;
    }

    void SetUp() override {
        if (!suiteRigError.isEmpty()) GTEST_SKIP() << suiteRigError.toStdString();
        rig().control(QStringLiteral("/control/mode"), Json{{"mode", "ok"}});
        rig().control(QStringLiteral("/control/override"), Json::object());
        client = rig().client();
        env.client = [this]() -> RestApiClient& { return *client; };
        env.now = [this] { return now; };
        env.momoSharedKeyCipher = [this] { return sharedKeyCipher; };
        env.sharedKeyDecryptionKey = [] { return QString::fromLatin1(kSharedKeyCipherKey); };
        env.loadingPageUrl = [] { return QStringLiteral("https://pay.zentil.invalid/loading"); };
        env.systemBaseUrl = [] { return QStringLiteral("https://api.zentil.invalid"); };
        env.accountId = [] { return std::int64_t(4242); };
        env.exchangeRate = [this] { return exchangeRate; };
        scope = std::make_unique<ScopedPaymentGatewayEnvironment>(env);
        sharedKeyCipher = CryptoUtils::encryptAES(
            QString::fromLatin1(kSharedKeyCipherKey),
            QString::fromStdString(Json{{"quickpay_qr4_partner_code", kMomoPartner},
                                        {"quickpay_qr4_access_key", kMomoAccessKey},
                                        {"quickpay_qr4_secret_key", kMomoSecretKey},
                                        {"quickpay_qr4_public_key", rig().rsaPublicKey().toStdString()},
                                        {"aio_qr_partner_code", kMomoAioPartner},
                                        {"aio_qr_access_key", "aio-access"},
                                        {"aio_qr_secret_key", "aio-secret"}}
                                       .dump()));
    }

    static FakeGatewayRig& rig() { return *suiteRig; }
    void pay(const char* provider, const QString& id, Json status = Json()) {
        Json body{{"provider", provider}, {"id", id.toStdString()}};
        if (!status.is_null()) body["status"] = status;
        ASSERT_EQ(rig().control(QStringLiteral("/control/pay"), body)["ok"], true) << provider << " " << id.toStdString();
    }

    PaymentCoreTestLocale locale;
    std::unique_ptr<RestApiClient> client;
    PaymentGatewayEnvironment env;
    std::unique_ptr<ScopedPaymentGatewayEnvironment> scope;
    QDateTime now{QDate(2026, 12, 17), QTime(13, 5, 9)};
    std::optional<QString> sharedKeyCipher;
    double exchangeRate = 1;
};

Json momoSettings(const char* services) {
    return Json{{"partner_code", "SUB1"}, {"store_id", "STORE1"}, {"service_names", services}};
}

}  // namespace

// A test deployment that reached a real provider would charge real money.
TEST_F(GatewayProvidersTest, EveryApiFamilyOfTheTestDeploymentIsOnLoopback) {
    const NetworkSettings settings = rig().settings();
    for (ApiType type : api_type::values()) {
        for (int environment = 0; environment < 3; ++environment) {
            const QString address = HttpClientBuilder::addressFor(type, environment, settings);
            if (address.isEmpty()) continue;  // families without an address of their own
            EXPECT_EQ(QUrl(address).host(), QStringLiteral("127.0.0.1"))
                << api_type::name(type).toStdString() << " " << environment << " " << address.toStdString();
        }
    }
}

TEST_F(GatewayProvidersTest, MomoQrPaymentIsCreatedSignedCheckedAndPaid) {
    MomoPayment momo(gatewayFund(AssetType::momo, momoSettings("MOMO_QR4")));
    EXPECT_FALSE(momo.quickPayMode());
    const std::optional<PaymentParam> param = momo.getParam(gatewayOrder(), 10000.5);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->text("amount"), QStringLiteral("10001"));
    EXPECT_EQ(param->text("orderInfo"), QStringLiteral("Thanh toán đơn hàng HD0042"));
    EXPECT_EQ(param->text("ipnUrl"), QStringLiteral("https://api.zentil.invalid/api/payment/momoCallback"));

    const PaymentResult created = syncWait(momo.processPayment(*param));
    ASSERT_TRUE(created.isSuccess) << created.message.value_or(QString()).toStdString();
    EXPECT_EQ(created.appTransId, param->text("orderId"));
    EXPECT_EQ(created.qrData, QStringLiteral("momo://pay?order=") + param->text("orderId"));
    const Json sent = rig().last("momo");
    EXPECT_EQ(sentKeys(sent), (std::vector<std::string>{"partnerCode", "subPartnerCode", "partnerName", "storeId",
                                                        "requestId", "amount", "orderId", "orderInfo", "autoCapture",
                                                        "redirectUrl", "ipnUrl", "requestType", "extraData", "lang",
                                                        "signature"}));
    EXPECT_EQ(sent["body"]["partnerName"], "");
    EXPECT_EQ(sent["body"]["extraData"], "");
    EXPECT_EQ(sent["body"]["autoCapture"], true);
    // The secret and the access key never leave the till.
    EXPECT_EQ(sent["raw"].get<std::string>().find(kMomoSecretKey), std::string::npos);
    EXPECT_EQ(sent["raw"].get<std::string>().find(kMomoAccessKey), std::string::npos);

    const CheckPaymentResult unpaid = syncWait(momo.checkPaymentStatus(*param));
    EXPECT_FALSE(unpaid.isSuccess);
    EXPECT_EQ(unpaid.message, QStringLiteral("Giao dịch đang chờ thanh toán"));
    pay("momo", param->text("orderId"));
    const CheckPaymentResult paid = syncWait(momo.checkPaymentStatus(*param));
    ASSERT_TRUE(paid.isSuccess) << paid.message.value_or(QString()).toStdString();
    EXPECT_FALSE(paid.transactionId.isEmpty());

    // A paid answer naming another order is not this payment.
    rig().control(QStringLiteral("/control/override"), Json{{"orderId", "SOMEONE-ELSE"}});
    EXPECT_FALSE(syncWait(momo.checkPaymentStatus(*param)).isSuccess);
}

TEST_F(GatewayProvidersTest, MomoCredentialsFollowTheFundsServices) {
    const Order order = gatewayOrder();
    // Rounding: halves away from zero.
    MomoPayment qr4(gatewayFund(AssetType::momo, momoSettings("MOMO_QR4")));
    EXPECT_EQ(qr4.getParam(order, 10000.4)->text("amount"), QStringLiteral("10000"));

    MomoPayment quick(gatewayFund(AssetType::momo, momoSettings("MOMO_QR4,MOMO_QUICKPAY")));
    EXPECT_TRUE(quick.quickPayMode());
    EXPECT_EQ(quick.build(QStringLiteral("c"), QString(), 1)->kind, PaymentView::Kind::waitingPayment);
    EXPECT_EQ(quick.getParam(order, 1)->text("partnerCode"), QString::fromLatin1(kMomoPartner));

    MomoPayment aio(gatewayFund(AssetType::momo, momoSettings("MOMO_AIO")));
    const std::optional<PaymentParam> aioParam = aio.getParam(order, 1000);
    ASSERT_TRUE(aioParam);
    EXPECT_EQ(aioParam->text("partnerCode"), QString::fromLatin1(kMomoAioPartner));
    const std::size_t before = rig().requests("momo").size();
    const QuickPayResult refused = syncWait(aio.processQuickPay(*aioParam));
    EXPECT_EQ(refused.message, QStringLiteral("Không tìm thấy publish key"));
    EXPECT_EQ(rig().requests("momo").size(), before);

    // No usable shared key: no MoMo payment can start.
    for (const std::optional<QString>& cipher :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral("not base64!")),
          std::optional<QString>(CryptoUtils::encryptAES(QString::fromLatin1(kSharedKeyCipherKey), QStringLiteral("{}")))}) {
        sharedKeyCipher = cipher;
        EXPECT_FALSE(qr4.getParam(order, 1000)) << cipher.value_or(QStringLiteral("none")).toStdString();
    }
}

TEST_F(GatewayProvidersTest, MomoQuickPayEnciphersTheScannedCodeForTheGateway) {
    MomoPayment momo(gatewayFund(AssetType::momo, momoSettings("MOMO_QUICKPAY")));
    for (const bool withStore : {true, false}) {
        Json settings = momoSettings("MOMO_QUICKPAY");
        if (!withStore) settings.erase("store_id");
        MomoPayment provider(gatewayFund(AssetType::momo, settings));
        std::optional<PaymentParam> param = provider.getParam(gatewayOrder(), 25000);
        ASSERT_TRUE(param);
        param->set("scanCode", QStringLiteral("MM123456789"));
        const QuickPayResult result = syncWait(provider.processQuickPay(*param));
        ASSERT_TRUE(result.isSuccess) << result.message.value_or(QString()).toStdString();
        const Json sent = rig().last("momo");
        EXPECT_EQ(sentKeys(sent).size(), withStore ? 11u : 10u);
        EXPECT_EQ(rig().log()["stores"]["momo"][param->text("orderId").toStdString()]["scannedCode"], "MM123456789");
    }
}

TEST_F(GatewayProvidersTest, ZaloPayCreatesQueriesAndChargesWithItsMac) {
    const Json settings{{"appId", kZaloAppId}, {"macKey", kZaloMacKey}, {"RSApublicKey", rig().rsaPublicKey().toStdString()}};
    ZaloPayment zalo(gatewayFund(AssetType::zalopay, settings, 0));
    EXPECT_EQ(zalo.build(QString(), QStringLiteral("q"), 1)->kind, PaymentView::Kind::qrPayment);
    const std::optional<PaymentParam> param = zalo.getParam(gatewayOrder(), 50000.5);
    ASSERT_TRUE(param);
    EXPECT_TRUE(param->text("appTransactionId").startsWith(QStringLiteral("261217_")));

    const PaymentResult created = syncWait(zalo.processPayment(*param));
    ASSERT_TRUE(created.isSuccess) << created.message.value_or(QString()).toStdString();
    EXPECT_EQ(created.appTransId, param->text("appTransactionId"));
    const Json sent = rig().last("zalopay");
    EXPECT_EQ(sent["body"]["amount"], "50001");
    EXPECT_EQ(sent["body"]["embed_data"], "{}");
    EXPECT_EQ(sent["body"]["item"], "[]");
    EXPECT_EQ(sent["raw"].get<std::string>().find(kZaloMacKey), std::string::npos);

    const CheckPaymentResult unpaid = syncWait(zalo.checkPaymentStatus(*param));
    EXPECT_FALSE(unpaid.isSuccess);
    EXPECT_EQ(unpaid.message, QStringLiteral("Đơn hàng chưa thanh toán hoặc giao dịch đang xử lý"));
    pay("zalopay", param->text("appTransactionId"));
    // The gateway answers the id under "zptransid".
    const CheckPaymentResult paid = syncWait(zalo.checkPaymentStatus(*param));
    ASSERT_TRUE(paid.isSuccess) << paid.message.value_or(QString()).toStdString();
    EXPECT_FALSE(paid.transactionId.isEmpty());

    ZaloPayment quick(gatewayFund(AssetType::zalopay, settings, 1));
    EXPECT_EQ(quick.build(QString(), QString(), 1)->kind, PaymentView::Kind::waitingPayment);
    std::optional<PaymentParam> charge = quick.getParam(gatewayOrder(), 12000);
    charge->set("scanCode", QStringLiteral("ZP-CODE-1"));
    const QuickPayResult charged = syncWait(quick.processQuickPay(*charge));
    ASSERT_TRUE(charged.isSuccess) << charged.message.value_or(QString()).toStdString();
    EXPECT_EQ(rig().log()["stores"]["zalopay"][charge->text("appTransactionId").toStdString()]["scannedCode"], "ZP-CODE-1");

    // A bad public key fails before anything is sent.
    const std::size_t before = rig().requests("zalopay").size();
    charge->set("publishKey", QStringLiteral("not-a-key"));
    EXPECT_FALSE(syncWait(quick.processQuickPay(*charge)).isSuccess);
    EXPECT_EQ(rig().requests("zalopay").size(), before);
}

TEST_F(GatewayProvidersTest, VnpayQrIsCreatedAndQueriedWithTheirOwnKeySpellings) {
    const Json settings{{"merchantCode", kVnpayMerchant}, {"merchantName", "Quán Zentil"}, {"merchantType", "5812"},
                        {"terminalID", "T01"}, {"appID", "MERCHANT"}, {"secretKeyCreatQRCode", kVnpayCreateKey},
                        {"secretKeyCheckTrans", kVnpayQueryKey}};
    VnPayPayment vnpay(gatewayFund(AssetType::vnpay, settings));
    const std::optional<PaymentParam> param = vnpay.getParam(gatewayOrder(), 99999.5);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->text("expDate"), QStringLiteral("2612171310"));
    EXPECT_EQ(param->text("payDate"), QStringLiteral("17/12/2026"));
    const PaymentResult created = syncWait(vnpay.processPayment(*param));
    ASSERT_TRUE(created.isSuccess) << created.message.value_or(QString()).toStdString();
    EXPECT_EQ(created.appTransId, param->text("txnId"));
    const Json create = rig().last("vnpay");
    EXPECT_EQ(sentKeys(create).size(), 20u);
    EXPECT_TRUE(create["body"].contains("checksum") && create["body"].contains("terminalId"));
    EXPECT_EQ(create["body"]["amount"], 100000);

    EXPECT_EQ(syncWait(vnpay.checkPaymentStatus(*param)).message, QStringLiteral("Giao dịch chưa thanh toán"));
    const Json query = rig().last("vnpay");
    EXPECT_EQ(sentKeys(query), (std::vector<std::string>{"txnId", "merchantCode", "terminalID", "payDate", "checkSum"}));
    pay("vnpay", param->text("txnId"));
    const CheckPaymentResult paid = syncWait(vnpay.checkPaymentStatus(*param));
    ASSERT_TRUE(paid.isSuccess) << paid.message.value_or(QString()).toStdString();
    EXPECT_EQ(paid.transactionId, param->text("txnId"));
    EXPECT_EQ(syncWait(vnpay.processQuickPay(*param)).message, QStringLiteral("Not support quick pay"));
}

TEST(VnpayPosStatusTest, OnlyVnpaysExactTextsAreKnown) {
    PaymentCoreTestLocale locale;
    const std::pair<const char*, const char*> rows[] = {
        {"SUCCESS", "Giao dịch thành công"},     {"PROCESSING", "Giao dịch đang được xử lý"},
        {"CANCELED", "Giao dịch đã bị hủy"},      {"FAILURE", "Giao dịch thất bại"},
        {"success", "Giao dịch thất bại"},       {"REFUNDED", "Giao dịch thất bại"},
    };
    for (const auto& [text, shown] : rows) {
        EXPECT_EQ(vnpay_pos_status::message(vnpay_pos_status::fromName(QString::fromLatin1(text))),
                  QString::fromUtf8(shown))
            << text;
    }
}

TEST_F(GatewayProvidersTest, VnpayTerminalOrderRunsFromCreationToCancellation) {
    const Json settings{{"merchantCode", kVnposMerchant}, {"terminalCode", "TERM9"}, {"initSecretKey", kVnposInitKey},
                        {"querySecretKey", kVnposQueryKey}, {"merchantMethodCodeQR", "QRM"},
                        {"merchantMethodCodeCard", "CARDM"},
                        {"methodCodes", Json::array({Json{{"key", "VNPAY_QRCODE"}, {"name", "QR"}},
                                                     Json{{"key", "VNPAY_CARD"}, {"name", "Thẻ"}}})}};
    const Asset fund = gatewayFund(AssetType::vnpayPos, settings);
    const std::unique_ptr<PaymentProvider> qr = PaymentProviderFactory::create(fund);
    EXPECT_EQ(qr->getListServices().size(), 2);
    std::optional<PaymentParam> param = qr->getParam(gatewayOrder(), 99999.5);
    ASSERT_TRUE(param);
    // 13:05:09 on the 24-hour clock, then the attempt's own sequence.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^LOCAL-77_130509\\d{4}$")).match(param->text("appTransId")).hasMatch())
        << param->text("appTransId").toStdString();
    EXPECT_NE(qr->getParam(gatewayOrder(), 99999.5)->text("appTransId"), param->text("appTransId"));
    const PaymentResult created = syncWait(qr->processPayment(*param));
    ASSERT_TRUE(created.isSuccess) << created.message.value_or(QString()).toStdString();
    ASSERT_TRUE(created.paymentRequestId);
    EXPECT_TRUE(created.qrData.startsWith(QStringLiteral("000201VNPAYPOS")));
    const Json sent = rig().last("vnpay_pos");
    EXPECT_EQ(sentKeys(sent).size(), 11u);
    EXPECT_EQ(sent["body"]["totalPaymentAmount"], 100000);
    EXPECT_EQ(sent["body"]["userId"], "4242");
    EXPECT_EQ(qr->build(QString(), created.qrData, 1)->timeout, std::chrono::seconds(900));
    param->set("paymentRequestId", *created.paymentRequestId);

    EXPECT_EQ(syncWait(qr->checkPaymentStatus(*param)).message, QStringLiteral("Giao dịch đang được xử lý"));
    // Only other payment requests listed: the answer's own message.
    rig().control(QStringLiteral("/control/override"), Json{{"hideOwn", true}});
    EXPECT_EQ(syncWait(qr->checkPaymentStatus(*param)).message, QStringLiteral("Đơn hàng chưa được thanh toán"));
    rig().control(QStringLiteral("/control/override"), Json::object());

    syncWait(qr->cancelPayment(*param));
    EXPECT_EQ(syncWait(qr->checkPaymentStatus(*param)).message, QStringLiteral("Giao dịch đã bị hủy"));
    pay("vnpay_pos", *created.paymentRequestId, "SUCCESS");
    const CheckPaymentResult paid = syncWait(qr->checkPaymentStatus(*param));
    ASSERT_TRUE(paid.isSuccess);
    EXPECT_EQ(paid.transactionId, QStringLiteral("VNP") + *created.paymentRequestId);

    // The card service: no QR comes back and the screen waits for the terminal.
    VnPayPosPayment card(fund, ServiceModel{QStringLiteral("VNPAY_CARD"), QStringLiteral("Thẻ"), {}, QStringLiteral("VNPAY_CARD"), {}});
    const std::optional<PaymentParam> cardParam = card.getParam(gatewayOrder(), 5000);
    const PaymentResult cardCreated = syncWait(card.processPayment(*cardParam));
    ASSERT_TRUE(cardCreated.isSuccess) << cardCreated.message.value_or(QString()).toStdString();
    EXPECT_TRUE(cardCreated.qrData.isEmpty());
    EXPECT_TRUE(rig().last("vnpay_pos")["body"]["payments"].contains("card"));
    EXPECT_EQ(card.build(QString(), QString(), 1)->kind, PaymentView::Kind::waitingPayment);
}

TEST_F(GatewayProvidersTest, MposPushedPaymentTravelsEncipheredAndReadsTheTerminalStates) {
    const Json settings{{"merchantIdMpos", kMposMerchant}, {"keyAES", kMposKey}, {"posId", "POS-1"}, {"muid", "MU-1"},
                        {"serviceNames", Json::array({Json{{"key", "CARD_PUSH"}, {"name", "Quẹt thẻ"}}})}};
    const Asset fund = gatewayFund(AssetType::mposPushPayment, settings);
    exchangeRate = 1.5;
    MposPushPayment qr(fund, std::nullopt);
    ASSERT_TRUE(qr.isQRMode());
    std::optional<PaymentParam> param = qr.getParam(gatewayOrder(), 100000);
    ASSERT_TRUE(param);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^LOCAL-77_1217130509\\d{4}$")).match(param->text("appTransId")).hasMatch())
        << param->text("appTransId").toStdString();
    EXPECT_NE(qr.getParam(gatewayOrder(), 100000)->text("appTransId"), param->text("appTransId"));
    const PaymentResult created = syncWait(qr.processPayment(*param));
    ASSERT_TRUE(created.isSuccess) << created.message.value_or(QString()).toStdString();
    EXPECT_EQ(created.qrData, QStringLiteral("000201MPOSQR") + param->text("appTransId"));
    const Json inner = rig().last("mpos-inner")["body"];
    EXPECT_EQ(inner["qrType"], "VAQR");
    EXPECT_EQ(inner["amount"], "150000.0");
    EXPECT_EQ(qr.build(QString(), created.qrData, 1)->exchangeRate, 1.5);

    // transStatus -> outcome; the gateway gives each code back as the order's state.
    const std::pair<int, const char*> states[] = {
        {90, "Đơn hàng chưa thanh toán (90)"},
        {102, "Đơn hàng đã bị hủy trên thiết bị quẹt thẻ."},
        {101, "Đơn hàng thanh toán không thành công. Tiền sẽ được hoàn về cho chủ thẻ."},
        {55, "Đơn hàng chưa thanh toán (-1)"},
        {103, nullptr},
        {100, nullptr},
    };
    for (const auto& [code, text] : states) {
        pay("mpos", param->text("appTransId"), code);
        const CheckPaymentResult checked = syncWait(qr.checkPaymentStatus(*param));
        EXPECT_EQ(checked.isSuccess, text == nullptr) << code;
        if (text) EXPECT_EQ(checked.message, QString::fromUtf8(text)) << code;
        if (!text) EXPECT_EQ(checked.transactionId, QStringLiteral("TC") + param->text("appTransId"));
    }
    syncWait(qr.cancelPayment(*param));
    EXPECT_EQ(rig().last("mpos-inner")["body"]["serviceName"], "REMOVE_QR");

    exchangeRate = 0.8;
    MposPushPayment card(fund, qr.getListServices().value(0));
    ASSERT_FALSE(card.isQRMode());
    const std::optional<PaymentParam> cardParam = card.getParam(gatewayOrder(), 100000);
    ASSERT_TRUE(syncWait(card.processPayment(*cardParam)).isSuccess);
    const Json cardInner = rig().last("mpos-inner")["body"];
    EXPECT_EQ(cardInner["serviceName"], "CARD_PUSH");
    EXPECT_EQ(cardInner["posId"], "POS-1");
    EXPECT_EQ(cardInner["amount"], 100000.0);
    EXPECT_EQ(card.build(QString(), QString(), 1)->kind, PaymentView::Kind::waitingPayment);
}

TEST_F(GatewayProvidersTest, AcbReadsItsQrImageBackAndFindsTheOrderInTheDaysList) {
    const Json settings{{"provider_id", "ZENTIL"}, {"owner_number", "OWN1"}, {"owner_type", "MERCHANT"},
                        {"virtual_account_prefix", "ZTL"}, {"beneficiary_name", "QUAN ZENTIL"},
                        {"acb_client_id", kAcbClient}, {"acb_client_secret", kAcbSecret}};
    env.shopId = [] { return std::int64_t(31); };
    scope.reset();
    scope = std::make_unique<ScopedPaymentGatewayEnvironment>(env);
    AcbPayment acb(gatewayFund(AssetType::acb, settings));
    const std::optional<PaymentParam> param = acb.getParam(gatewayOrder(), 150000.4);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->text("description"), QStringLiteral("Thanh toan hoa don HD0042"));
    EXPECT_EQ(param->text("fromDate"), QStringLiteral("2026-12-17"));

    // The image drawn by another encoder reads back, as a data URL and as bare Base64.
    for (const char* form : {"dataUrl", "bare"}) {
        rig().control(QStringLiteral("/control/override"), Json{{"acbQr", form}});
        const PaymentResult created = syncWait(acb.processPayment(*param));
        ASSERT_TRUE(created.isSuccess) << form << " " << created.message.value_or(QString()).toStdString();
        EXPECT_EQ(created.qrData, QString::fromLatin1(kAcbQrText)) << form;
    }
    const Json initiate = rig().last("acb");
    EXPECT_EQ(initiate["body"]["requestParameters"]["amount"], 150000);
    EXPECT_EQ(initiate["body"]["requestParameters"]["merchantId"], "31");
    rig().control(QStringLiteral("/control/override"), Json{{"acbQr", "notPng"}});
    EXPECT_EQ(syncWait(acb.processPayment(*param)).message, QStringLiteral("Không thể đọc nội dung QR code"));
    rig().control(QStringLiteral("/control/override"), Json::object());

    EXPECT_EQ(syncWait(acb.checkPaymentStatus(*param)).message, QStringLiteral("Đơn hàng chưa thanh toán"));
    pay("acb", param->text("appTransId"));
    const CheckPaymentResult paid = syncWait(acb.checkPaymentStatus(*param));
    ASSERT_TRUE(paid.isSuccess);
    EXPECT_EQ(paid.transactionId, param->text("appTransId"));

    // A wrong client secret gets no token: the bank refuses the call and nothing is paid.
    std::optional<PaymentParam> stranger = param;
    stranger->set("secretId", QStringLiteral("guess"));
    EXPECT_FALSE(syncWait(acb.checkPaymentStatus(*stranger)).isSuccess);
    EXPECT_FALSE(syncWait(acb.processPayment(*stranger)).isSuccess);
}

// An address named by a gateway's answer is fetched by itself, over https only, and never becomes
// the custom family's address for later calls.
TEST_F(GatewayProvidersTest, ACheckoutAddressFromAnAnswerIsFetchedAloneAndOnlyOverHttps) {
    PaymentUseCase useCase([this]() -> RestApiClient& { return *client; });
    const QString before = client->client(ApiType::custom).baseUrl();
    const std::size_t requestsBefore = rig().log()["requests"].size();
    for (const char* address : {"http://127.0.0.1:1/qr", "file:///etc/passwd", "ftp://host/qr",
                                "https://user:pw@host/qr", "https:///qr", ""}) {
        EXPECT_THROW(syncWait(useCase.getQrEximbank(QString::fromLatin1(address))), std::invalid_argument) << address;
    }
    // An https address is fetched (the plain-http gateway cannot speak TLS, so it fails) and
    // leaves the family's address as it was.
    const QString https = QString(rig().base()).replace(QStringLiteral("http://"), QStringLiteral("https://"));
    EXPECT_ANY_THROW(syncWait(useCase.getQrEximbank(https + QStringLiteral("/checkout/qr"))));
    EXPECT_EQ(client->client(ApiType::custom).baseUrl(), before);
    EXPECT_EQ(rig().log()["requests"].size(), requestsBefore);
}

// Transport failures become failed results with a text, for every provider; a gateway that never
// answers is ended by the client's receive time-out, not by the test.
TEST_F(GatewayProvidersTest, EveryProviderTurnsGatewayFailuresAndTimeOutsIntoFailedResults) {
    const Json zalo{{"appId", kZaloAppId}, {"macKey", kZaloMacKey}};
    const Json vnpay{{"merchantCode", kVnpayMerchant}, {"secretKeyCreatQRCode", kVnpayCreateKey}};
    const Json vnpos{{"merchantCode", kVnposMerchant}, {"initSecretKey", kVnposInitKey}};
    const Json mpos{{"merchantIdMpos", kMposMerchant}, {"keyAES", kMposKey}};
    const std::vector<Asset> funds{gatewayFund(AssetType::momo, momoSettings("MOMO_QR4")),
                                   gatewayFund(AssetType::zalopay, zalo), gatewayFund(AssetType::vnpay, vnpay),
                                   gatewayFund(AssetType::vnpayPos, vnpos), gatewayFund(AssetType::mposPushPayment, mpos)};
    for (const char* mode : {"error500", "stall"}) {
        rig().control(QStringLiteral("/control/mode"), Json{{"mode", mode}});
        // A short receive time-out for the stalled gateway; the pump below has a wide margin.
        client = rig().client(std::chrono::milliseconds(1500));
        for (const Asset& fund : funds) {
            const std::unique_ptr<PaymentProvider> provider = PaymentProviderFactory::create(fund);
            const std::optional<PaymentParam> param = provider->getParam(gatewayOrder(), 1000);
            ASSERT_TRUE(param) << provider->getName().toStdString();
            const PaymentResult created = syncWait(provider->processPayment(*param));
            EXPECT_FALSE(created.isSuccess) << mode;
            EXPECT_FALSE(created.message.value_or(QString()).isEmpty()) << mode;
            const CheckPaymentResult checked = syncWait(provider->checkPaymentStatus(*param));
            EXPECT_FALSE(checked.isSuccess) << mode;
            EXPECT_FALSE(checked.message.value_or(QString()).isEmpty()) << mode;
        }
    }
    rig().control(QStringLiteral("/control/mode"), Json{{"mode", "ok"}});
}

namespace {

QCoro::Task<void> gatewayTestReport(QNetworkAccessManager* net, QString url, Json push) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = net->post(request, QByteArray::fromStdString(push.dump()));
    co_await reply;
    reply->deleteLater();
}

}  // namespace

// The wallet's notice goes gateway -> shop server -> till (push and channel event), and the
// screen confirms the payment once; ZaloPay's notice carries no status, so it counts only after
// the screen's own status check at the gateway says paid.
TEST_F(GatewayProvidersTest, AWalletsPaidNoticeReachesTheScreenOnceThroughTheServer) {
    local_cloud::LocalCloud cloud{local_cloud::LocalCloud::Options{}};
    ASSERT_TRUE(cloud.start());
    scope.reset();
    env.systemBaseUrl = [&cloud] { return cloud.baseUrl(); };
    scope = std::make_unique<ScopedPaymentGatewayEnvironment>(env);
    QNetworkAccessManager net;

    const Json zalo{{"appId", kZaloAppId}, {"macKey", kZaloMacKey}};
    const std::pair<Asset, const char*> wallets[] = {
        {gatewayFund(AssetType::momo, momoSettings("MOMO_QR4")), "momo"},
        {gatewayFund(AssetType::zalopay, zalo), "zalopay"},
    };
    for (const auto& [fund, provider] : wallets) {
        PaymentDraftFixture fx;
        PaymentCoreEnvironment screen;
        screen.draftBox = &fx.box;
        screen.secrets = &fx.secrets;
        screen.pushToken = [] { return paymentTestReady(QStringLiteral("till-9-token")); };
        const QString reportUrl = cloud.baseUrl() + QStringLiteral("/api/transactionPushes");
        screen.createTransactionPush = [&net, reportUrl](Json push) { return gatewayTestReport(&net, reportUrl, std::move(push)); };
        PaymentCoreBloc bloc(screen, gatewayOrder(), fund, 30000);
        QStringList recorded;
        const PaymentSuccessCallback onSuccess = [&](const QString& id) { recorded << id; };
        bloc.add(PaymentCorePageInitiated{std::shared_ptr<PaymentProvider>(PaymentProviderFactory::create(fund)), false,
                                          onSuccess});
        Json& gateway = cloud.state("paymentGateway");
        const std::size_t reportsBefore = gateway.is_object() ? gateway["transactionPushes"].size() : 0;
        ASSERT_TRUE(paymentTestPumpUntil(
            [&] { return gateway.is_object() && gateway["transactionPushes"].size() > reportsBefore; }))
            << provider;
        const QString appTransId = QString::fromStdString(gateway["transactionPushes"].back()["app_trans_id"].get<std::string>());
        EXPECT_FALSE(bloc.state().qrData.isEmpty()) << provider;

        const std::size_t deliveriesBefore = gateway["deliveries"].size();
        pay(provider, appTransId);
        ASSERT_EQ(gateway["deliveries"].size(), deliveriesBefore + 2) << provider;
        for (std::size_t i = deliveriesBefore; i < gateway["deliveries"].size(); ++i) {
            bloc.add(OnPaymentCallback{gateway["deliveries"][i]["data"], onSuccess});
        }
        ASSERT_TRUE(paymentTestPumpUntil([&] { return !recorded.isEmpty(); })) << provider;
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(recorded.size(), 1) << provider;
        EXPECT_FALSE(recorded.value(0).isEmpty()) << provider;
    }
}
