#include "local_cloud/local_cloud.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "common/crypto/crypto_utils.h"
#include "data/customer/prepaid_cards.h"

namespace {

struct TopUpKeys {
    QString privatePem;
    QString publicPem;
};

TopUpKeys topUpKeyPair() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    const auto pem = [key](bool priv) {
        BIO* bio = BIO_new(BIO_s_mem());
        if (priv) {
            PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        } else {
            PEM_write_bio_PUBKEY(bio, key);
        }
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        const QString text = QString::fromLatin1(data, int(size));
        BIO_free(bio);
        return text;
    };
    TopUpKeys keys{pem(true), pem(false)};
    EVP_PKEY_free(key);
    return keys;
}

// One POST, waited for with a wide margin: the status and the envelope.
std::pair<int, local_cloud::Json> topUpPost(const QString& url, const local_cloud::Json& body) {
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = manager.post(request, QByteArray::fromStdString(body.dump()));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const local_cloud::Json answer = local_cloud::Json::parse(reply->readAll().toStdString(), nullptr, false);
    reply->deleteLater();
    return {status, answer};
}

// The local cloud's top-up against a key pair made for the test: a money card of 50000 and a
// top-up product with a 10 % bonus.
class TopUpEndpointTest : public ::testing::Test {
protected:
    TopUpEndpointTest() : cloud_(local_cloud::LocalCloud::Options{}) {}

    void SetUp() override {
        ASSERT_TRUE(cloud_.start());
        keys_ = topUpKeyPair();
        cloud_.state("paymentGateway") = local_cloud::Json{
            {"cards", local_cloud::Json::array({local_cloud::Json{{"id", 41}, {"card_type", 1}, {"scan_card_id", "CARD-A"},
                                                                  {"card_amount_balance", 50000}, {"customer_id", 9}}})}};
        cloud_.state("prepaidTopUp") = local_cloud::Json{{"privateKeyPem", keys_.privatePem.toStdString()},
                                                         {"answers", local_cloud::Json::object()},
                                                         {"failAfterCredit", 0},
                                                         {"nextId", 1}};
        local_cloud::catalogueDemoState(cloud_)["products"].push_back(
            local_cloud::Json{{"product_id", 901}, {"topup_flg", 1}, {"price", 100000}, {"card_discount_percent", 10}});
    }

    local_cloud::Json body(const QString& localId, double price, double cardAmount) {
        TopUpData line;
        line.productId = 901;
        line.localId = line.externalTransactionLocalId = localId;
        line.price = price;
        line.cardAmount = cardAmount;
        line.productPrice = 100000;
        const QString sealed = CryptoUtils::rsaEncryptPem(keys_.publicPem, QString::fromStdString(line.toJson().dump()));
        return local_cloud::Json{{"customer_id", 9}, {"customer_treatment_card_id", 41}, {"asset_id", 1},
                                 {"request_id", localId.toStdString()}, {"topup", sealed.toStdString()}};
    }

    double balance() { return cloud_.state("paymentGateway")["cards"][0]["card_amount_balance"].get<double>(); }
    QString url() { return cloud_.baseUrl() + QStringLiteral("/api/topup"); }

    local_cloud::LocalCloud cloud_;
    TopUpKeys keys_;
};

TEST_F(TopUpEndpointTest, ATopUpWhoseAnswerWasLostIsCreditedOnceWhenSentAgain) {
    cloud_.state("prepaidTopUp")["failAfterCredit"] = 1;
    const auto lost = topUpPost(url(), body(QStringLiteral("L1"), 100000, 110000));
    EXPECT_EQ(lost.first, 502);
    EXPECT_DOUBLE_EQ(balance(), 160000);
    const auto retried = topUpPost(url(), body(QStringLiteral("L1"), 100000, 110000));
    EXPECT_EQ(retried.first, 200);
    EXPECT_DOUBLE_EQ(balance(), 160000);
}

TEST_F(TopUpEndpointTest, AnAmountTheProductDoesNotGrantIsRefusedAndCreditsNothing) {
    const auto inflated = topUpPost(url(), body(QStringLiteral("L2"), 100000, 150000));
    EXPECT_EQ(inflated.first, 422);
    local_cloud::Json mismatched = body(QStringLiteral("L3"), 100000, 110000);
    mismatched["request_id"] = "other";
    EXPECT_EQ(topUpPost(url(), mismatched).first, 422);
    EXPECT_DOUBLE_EQ(balance(), 50000);
}

}  // namespace
