#include "local_cloud/local_cloud.h"
#include "local_cloud/server_certificate.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

#include <gmock/gmock.h>

namespace {

using local_cloud::CloudFault;
using local_cloud::Json;
using local_cloud::LocalCloud;

struct CloudReply {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    Json body;
};

// One POST, waited for with a wide margin.
CloudReply cloudPost(QNetworkAccessManager& manager, const QString& url, const QByteArray& body,
                     const QByteArray& caPem = {}) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    if (!caPem.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(QSslCertificate::fromData(caPem));
        request.setSslConfiguration(ssl);
    }
    QNetworkReply* reply = manager.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    CloudReply out;
    out.error = reply->error();
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = Json::parse(reply->readAll().toStdString(), nullptr, false);
    reply->deleteLater();
    return out;
}

TEST(LocalCloud, ServesTheDemoShopOverHttpsToAClientThatTrustsItsAuthority) {
    const auto certificate = local_cloud::ServerCertificate::generate();
    LocalCloud::Options options;
    options.certificate = &certificate;
    LocalCloud cloud(options);
    ASSERT_TRUE(cloud.start());
    ASSERT_TRUE(cloud.baseUrl().startsWith(QStringLiteral("https://127.0.0.1:")));
    QNetworkAccessManager manager;
    const QString url = cloud.baseUrl() + "/api/getShopOption?shop_id=" +
                        QString::number(cloud.demoShopId());
    const CloudReply reply = cloudPost(manager, url, {}, certificate.caCertificatePem);
    ASSERT_EQ(reply.error, QNetworkReply::NoError);
    EXPECT_EQ(reply.body["error_code"], 0);
    EXPECT_EQ(reply.body["data"]["currency_unit"], "đ");
    // Without the authority the connection is refused (a manager of its own: no session kept).
    QNetworkAccessManager untrusting;
    EXPECT_NE(cloudPost(untrusting, url, {}).error, QNetworkReply::NoError);
    ASSERT_EQ(cloud.requestsTo("/api/getShopOption").size(), 1u);
    EXPECT_EQ(cloud.requests().front().query.queryItemValue("shop_id"),
              QString::number(cloud.demoShopId()));
}

TEST(LocalCloud, UpdatesKeepTheShopsStateAndScriptedFaultsComeInOrder) {
    LocalCloud cloud(LocalCloud::Options{});
    ASSERT_TRUE(cloud.start());
    QNetworkAccessManager manager;
    const QString shop = QString::number(cloud.demoShopId());
    const CloudReply update = cloudPost(manager, cloud.baseUrl() + "/api/updateShopOption",
                                        R"({"shop_id":)" + shop.toUtf8() + R"(,"locale":"vi","show_warehouse":1})");
    EXPECT_EQ(update.body["error_code"], 0);
    EXPECT_EQ(cloud.shopOptions(cloud.demoShopId())["show_warehouse"], 1);
    EXPECT_FALSE(cloud.shopOptions(cloud.demoShopId()).contains("locale"));

    CloudFault serverError;
    serverError.status = 500;
    cloud.failNext("/api/getShopOption", serverError);
    CloudFault refused;
    refused.errorCode = 7;
    cloud.failNext("/api/getShopOption", refused);
    const QString get = cloud.baseUrl() + "/api/getShopOption?shop_id=" + shop;
    EXPECT_EQ(cloudPost(manager, get, {}).status, 500);
    EXPECT_EQ(cloudPost(manager, get, {}).body["error_code"], 7);
    const CloudReply selected =
        cloudPost(manager, cloud.baseUrl() + "/api/getShopOption",
                  R"({"shop_id":)" + shop.toUtf8() + R"(,"selection":["warning_number_einvoice"]})");
    EXPECT_EQ(selected.body["data"], Json::parse(R"({"warning_number_einvoice":"[100,50,10]"})"));
    EXPECT_EQ(cloud.requests().size(), 4u);

    // A dropped connection gives no answer at all. Qt's client sends a request once more by
    // itself when the connection closes before any answer, so every attempt is dropped here.
    CloudFault dropped;
    dropped.dropConnection = true;
    cloud.failNext("/api/getShopOption", dropped, 5);
    QNetworkAccessManager fresh;
    const CloudReply cut = cloudPost(fresh, get, {});
    EXPECT_NE(cut.error, QNetworkReply::NoError);
    EXPECT_EQ(cut.status, 0);
    EXPECT_GE(cloud.requests().size(), 5u);
}

}  // namespace
