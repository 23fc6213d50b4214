#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <gtest/gtest.h>

#include "data/entities/fund/asset.h"
#include "local_cloud/local_cloud.h"
#include "payment_core/payment_core_bloc.h"
#include "payment_core/payment_direct.h"
#include "payment_core/payment_provider_factory.h"
#include "payment_core/vietqr_payment.h"
#include "payment_core/prepaid_card_request.h"
#include "payment_core_fakes.h"
#include "payment_core_test_support.h"

namespace {

struct GatewayReply {
    int status = 0;
    Json body;
};

QCoro::Task<GatewayReply> gatewayPost(QNetworkAccessManager& net, QString url, Json body,
                                      QList<QPair<QByteArray, QByteArray>> headers = {}) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    QNetworkReply* reply = net.post(request, QByteArray::fromStdString(body.dump()));
    co_await reply;
    GatewayReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = Json::parse(reply->readAll().toStdString(), nullptr, false);
    reply->deleteLater();
    co_return out;
}

// The fake wallet's transaction for the param's order id.
QCoro::Task<PaymentResult> gatewayCreate(QNetworkAccessManager& net, QString base, PaymentParam p) {
    // Arguments are built before the await: literals in an awaited full-expression trip GCC 12.
    Json body = Json::object();
    body["orderId"] = p.text("orderId").toStdString();
    body["amount"] = 100000;
    const QString url = base + QStringLiteral("/fake-wallet/create");
    const GatewayReply r = co_await gatewayPost(net, url, std::move(body));
    if (r.status != 200) co_return PaymentResult::failure(QStringLiteral("create failed"));
    co_return PaymentResult::success({.qrData = QString::fromStdString(r.body["data"]["qrData"].get<std::string>()),
                                      .appTransId = p.text("orderId"),
                                      .eWalletType = 1});
}

QCoro::Task<void> gatewayReport(QNetworkAccessManager& net, QString base, Json push) {
    const QString url = base + QStringLiteral("/api/transactionPushes");
    co_await gatewayPost(net, url, std::move(push));
}

// The signed charge; no reply at all is an error, as it is for the application's client.
QCoro::Task<Json> gatewayCharge(QNetworkAccessManager& net, QString base, Json body, QString signature) {
    const QString url = base + QStringLiteral("/api/v2/prepaid-cards/payment/create");
    QList<QPair<QByteArray, QByteArray>> headers{{QByteArrayLiteral("X-Zentil-Signature"), signature.toLatin1()}};
    const GatewayReply r = co_await gatewayPost(net, url, std::move(body), std::move(headers));
    if (r.status == 0) throw std::runtime_error("no reply");
    co_return r.body.value("data", Json::object());
}

class PaymentGatewayTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(cloud.start(&error)) << error.toStdString();
    }
    GatewayReply post(const QString& path, Json body, QList<QPair<QByteArray, QByteArray>> headers = {}) {
        return QCoro::waitFor(gatewayPost(net, cloud.baseUrl() + path, std::move(body), std::move(headers)));
    }

    PaymentCoreTestLocale locale;
    local_cloud::LocalCloud cloud{local_cloud::LocalCloud::Options{}};
    QNetworkAccessManager net;
};

}  // namespace

TEST_F(PaymentGatewayTest, APaymentPaidAtTheFakeWalletIsRecordedOnceThoughItArrivesTwice) {
    PaymentDraftFixture fx;
    auto provider = std::make_shared<ScriptedPaymentProvider>();
    const QString base = cloud.baseUrl();
    provider->create = [this, base](PaymentParam p) { return gatewayCreate(net, base, std::move(p)); };
    PaymentCoreEnvironment env;
    env.draftBox = &fx.box;
    env.secrets = &fx.secrets;
    env.pushToken = [] { return paymentTestReady(QStringLiteral("till-1-token")); };
    env.createTransactionPush = [this, base](Json push) { return gatewayReport(net, base, std::move(push)); };
    Order order(QStringLiteral("LOCAL-9"), 1);
    PaymentCoreBloc bloc(env, order, paymentTestFund(AssetType::momo), 100000);
    QStringList recorded;
    const PaymentSuccessCallback onSuccess = [&](const QString& id) { recorded << id; };
    bloc.add(PaymentCorePageInitiated{provider, false, onSuccess});
    Json& gateway = cloud.state("paymentGateway");
    ASSERT_TRUE(paymentTestPumpUntil([&] { return gateway.is_object() && !gateway["transactionPushes"].empty(); }));
    EXPECT_EQ(gateway["transactionPushes"][0]["push_id"], "till-1-token");
    EXPECT_EQ(bloc.state().qrData, QStringLiteral("FAKEWALLET|M1"));

    ASSERT_EQ(post("/fake-wallet/pay", Json{{"orderId", "M1"}}).status, 200);
    const Json deliveries = gateway["deliveries"];
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0]["push_id"], "till-1-token");
    EXPECT_EQ(deliveries[1]["event"], "payment_online_processed");
    for (const Json& delivery : deliveries) bloc.add(OnPaymentCallback{delivery["data"], onSuccess});
    ASSERT_TRUE(paymentTestPumpUntil([&] { return !recorded.isEmpty(); }));
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(recorded, QStringList{QStringLiteral("880001")});
}

TEST_F(PaymentGatewayTest, TheCardChargeIsSignedAndARetryKeepsItsRequestId) {
    const QString key = QStringLiteral("k").repeated(50);
    post("/api/transactionPushes", Json::object());
    cloud.state("paymentGateway")["prepaidSigningKey"] = key.toStdString();

    Order order(QStringLiteral("LOCAL-5"), 1);
    order.codeLocal = QStringLiteral("DH005");
    PrepaidCardRequestIds ids;
    const QString first = ids.idFor(order.localId, QStringLiteral("CARD-A"), 150000);
    EXPECT_GE(first.size(), 30);
    // A retry of the same payment after no answer is the same request.
    EXPECT_EQ(ids.idFor(order.localId, QStringLiteral("card-a"), 150000), first);
    // Another order, card or amount is another request.
    EXPECT_NE(ids.idFor(QStringLiteral("LOCAL-6"), QStringLiteral("CARD-A"), 150000), first);
    EXPECT_NE(ids.idFor(order.localId, QStringLiteral("CARD-B"), 150000), first);
    EXPECT_NE(ids.idFor(order.localId, QStringLiteral("CARD-A"), 150001), first);

    const Json body = PrepaidCardRequest::body({&order, QStringLiteral("CARD-A"), 150000, first, 1, std::nullopt});
    EXPECT_TRUE(PrepaidCardRequest::signedText(body).startsWith(QStringLiteral("order_id=LOCAL-5&order_info=")));
    EXPECT_TRUE(PrepaidCardRequest::signedText(body).contains(QStringLiteral("payments[0][amount]=150000&&request_id=")));
    auto charge = [&](const QString& signingKey) {
        return post("/api/v2/prepaid-cards/payment/create", body,
                    {{"X-Zentil-Signature", PrepaidCardRequest::signature(body, signingKey).toLatin1()}});
    };
    EXPECT_EQ(charge(QStringLiteral("x").repeated(50)).status, 401);
    const GatewayReply paid = charge(key);
    ASSERT_EQ(paid.status, 200);
    EXPECT_EQ(paid.body["data"]["code"], 0);
    EXPECT_EQ(charge(key).body["data"]["data"][0]["card_amount_balance"], 350000.0);  // charged once
    ids.answered(order.localId, QStringLiteral("CARD-A"), 150000);
    EXPECT_NE(ids.idFor(order.localId, QStringLiteral("CARD-A"), 150000), first);
    EXPECT_THROW(PrepaidCardRequest::signature(body, QString()), std::runtime_error);
}

TEST(PrepaidCardRequestTest, LinesAndDepartmentAreWrittenTheWayTheServerSignsThem) {
    PaymentCoreTestLocale locale;
    Order order(QStringLiteral("L"), 1);
    order.versionCode = 4;
    OrderItem line;
    line.productId = 3;
    line.productName = QStringLiteral("Trà");
    line.number = 2;
    line.grandTotal = 75001;
    order.orderItems.set({line});
    Json body = PrepaidCardRequest::body({&order, QStringLiteral("C"), 37500.5, QStringLiteral("R"), 1, 12});
    const Json& item = body["payments"][0]["items"][0];
    EXPECT_EQ(item["price"], "37500.5");
    EXPECT_EQ(item["grand_total"], "75001");
    EXPECT_EQ(body["payments"][0]["amount"], "37500.5");
    EXPECT_EQ(body["order_version"], 5);
    EXPECT_TRUE(PrepaidCardRequest::signedText(body).startsWith(QStringLiteral("department_id=12&order_id=L")));
    EXPECT_TRUE(PrepaidCardRequest::signedText(body).contains(QStringLiteral("[product_category_name]=&")));
    order.status = -1;
    EXPECT_EQ(PrepaidCardRequest::body({&order, QStringLiteral("C"), 1, QStringLiteral("R"), 1, std::nullopt})["order_version"], 4);
}

TEST_F(PaymentGatewayTest, ACardChargeWhoseReplyWasLostIsRetriedAsTheSameRequestAndChargedOnce) {
    post("/api/transactionPushes", Json::object());  // seeds the gateway's state
    const QString key = QStringLiteral("s").repeated(50);
    cloud.state("paymentGateway")["prepaidSigningKey"] = key.toStdString();
    PrepaidCardRequestIds ids;
    QStringList toasts;
    PaymentDirectEnvironment env;
    env.ids = &ids;
    env.hasPrepaidFund = [] { return true; };
    env.signingKey = [key] { return key; };
    env.shopId = [] { return std::int64_t{1}; };
    env.showToastError = [&](const QString& t) { toasts << t; };
    env.loadCustomerCards = [](QString) {
        return paymentTestReady(std::optional<Json>(Json::parse(
            R"({"department_id":0,"prepaid_cards":[{"id":1,"card_type":1,"scan_card_id":"CARD-A","card_amount_balance":500000}]})")));
    };
    const QString base = cloud.baseUrl();
    env.send = [this, base](Json body, QString signature) {
        return gatewayCharge(net, base, std::move(body), std::move(signature));
    };
    Order order(QStringLiteral("LOCAL-D"), 1);
    const QString path = QStringLiteral("/api/v2/prepaid-cards/payment/create");
    local_cloud::CloudFault lost;
    lost.dropConnection = true;
    lost.afterCommit = true;
    // Twice: the network layer itself resends once on a dropped keep-alive connection.
    cloud.failNext(path, lost, 2);
    const CardPaymentResult first = QCoro::waitFor(PaymentDirect::handleCardPayment(env, order, QStringLiteral("card-a"), 100000));
    EXPECT_FALSE(first.data);
    const CardPaymentResult retry = QCoro::waitFor(PaymentDirect::handleCardPayment(env, order, QStringLiteral("card-a"), 100000));
    ASSERT_TRUE(retry.data);
    EXPECT_EQ((*retry.data)["data"][0]["card_amount_balance"], 400000.0);
    const std::vector<local_cloud::CloudRequest> sent = cloud.requestsTo(path);
    ASSERT_GE(sent.size(), 2u);
    for (const local_cloud::CloudRequest& r : sent) EXPECT_EQ(r.json()["request_id"], sent[0].json()["request_id"]);
    // The next payment of the same order, card and amount is a new charge.
    const CardPaymentResult next = QCoro::waitFor(PaymentDirect::handleCardPayment(env, order, QStringLiteral("CARD-A"), 100000));
    ASSERT_TRUE(next.data);
    EXPECT_EQ((*next.data)["data"][0]["card_amount_balance"], 300000.0);
    EXPECT_NE(cloud.requestsTo(path).back().json()["request_id"], sent[0].json()["request_id"]);
    EXPECT_TRUE(toasts.isEmpty());
}

// The demo shop's bank fund must carry its account under the names the VietQR provider reads, or
// the demo's bank-transfer payment stops at "invalid integration" before any QR is drawn.
TEST_F(PaymentGatewayTest, TheDemoBankFundDrawsAVietQrCodeForAnOrder) {
    const GatewayReply answer = post("/api/getListAsset", Json::object());
    ASSERT_EQ(answer.status, 200);
    std::optional<Asset> bank;
    for (const Json& row : answer.body["data"]) {
        if (row.value("id", 0) == 5002) bank = Asset::fromJsonResponse(row);
    }
    ASSERT_TRUE(bank);
    const std::unique_ptr<PaymentProvider> provider = PaymentProviderFactory::create(*bank);
    ASSERT_TRUE(dynamic_cast<VietqrPayment*>(provider.get()));
    Order order(QStringLiteral("LOCAL-7"), 1);
    order.codeLocal = QStringLiteral("DH007");
    const std::optional<PaymentParam> param = provider->getParam(order, 85000);
    ASSERT_TRUE(param);
    const PaymentResult result = paymentTestRun(provider->processPayment(*param));
    ASSERT_TRUE(result.isSuccess) << result.message.value_or(QString()).toStdString();
    EXPECT_TRUE(result.qrData.contains(QStringLiteral("970436")));
    EXPECT_TRUE(result.qrData.contains(QStringLiteral("0011001234567")));
    EXPECT_TRUE(result.qrData.contains(QStringLiteral("TT HD DH007")));
}
