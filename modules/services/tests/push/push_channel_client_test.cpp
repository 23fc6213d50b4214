#include <gtest/gtest.h>

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QNetworkReply>
#include <QUrlQuery>

#include "common/clock.h"
#include "local_cloud/local_cloud.h"
#include "services/push/push_channel_client.h"
#include "sync_wait.h"

namespace {

// The push channel against the server stand-in, with the bearer token the test chooses.
class PushChannelClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cloud_.start());
        cloud_.issuedTokens() << QStringLiteral("till-token") << QStringLiteral("other-till");
    }

    QCoro::Task<Json> call(QString method, QString path, QUrlQuery query, QString bearer) {
        QUrl url(cloud_.baseUrl() + path);
        url.setQuery(query);
        QNetworkRequest request(url);
        request.setRawHeader("Authorization", ("Bearer " + bearer).toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = method == QStringLiteral("GET") ? manager_.get(request) : manager_.post(request, "{}");
        co_await reply;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const Json body = Json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        if (status != 200) throw std::runtime_error("HTTP " + std::to_string(status));
        co_return body.value("data", Json());
    }

    PushChannelClient::Environment channelEnv(QString bearer) {
        PushChannelClient::Environment env;
        env.requestToken = [this, bearer]() -> QCoro::Task<QString> {
            const Json data = co_await call(QStringLiteral("POST"), QStringLiteral("/api/device-push/token"), {}, bearer);
            co_return QString::fromStdString(data.value("push_token", std::string()));
        };
        env.fetchPending = [this, bearer](QString token, std::int64_t after) -> QCoro::Task<Json> {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("push_token"), token);
            query.addQueryItem(QStringLiteral("after"), QString::number(after));
            co_return co_await call(QStringLiteral("GET"), QStringLiteral("/api/device-push/pending"), query, bearer);
        };
        env.deliver = [this](Json data) -> QCoro::Task<void> {
            delivered_.push_back(data.value("order_id", std::string()));
            co_return;
        };
        return env;
    }

    local_cloud::LocalCloud cloud_{local_cloud::LocalCloud::Options{}};
    QNetworkAccessManager manager_;
    std::vector<std::string> delivered_;
};

TEST_F(PushChannelClientTest, OnlyTheSignedInTillReadsItsPushesEachOnceInOrder) {
    PushChannelClient till(channelEnv(QStringLiteral("till-token")));
    const auto token = syncWait(till.getToken());
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(local_cloud::queueDevicePush(cloud_, *token, Json{{"push_type", 1}, {"order_id", "A"}}), 1);
    local_cloud::queueDevicePush(cloud_, *token, Json{{"push_type", 1}, {"order_id", "B"}});
    syncWait(till.poll());
    syncWait(till.poll());
    EXPECT_EQ(delivered_, (std::vector<std::string>{"A", "B"}));

    // Another sign-in cannot read this till's pushes, and nobody reads without a sign-in.
    EXPECT_THROW(syncWait([&]() -> QCoro::Task<Json> {
                     QUrlQuery query;
                     query.addQueryItem(QStringLiteral("push_token"), *token);
                     co_return co_await call(QStringLiteral("GET"), QStringLiteral("/api/device-push/pending"),
                                             query, QStringLiteral("other-till"));
                 }()),
                 std::runtime_error);
    PushChannelClient stranger(channelEnv(QStringLiteral("forged")));
    EXPECT_FALSE(syncWait(stranger.getToken()).has_value());
}

TEST_F(PushChannelClientTest, SendingNeedsTheDeploymentKey) {
    QNetworkRequest request(QUrl(cloud_.baseUrl() + QStringLiteral("/api/device-push/send")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("Zentil-Push-Key", "");
    QNetworkReply* reply = manager_.post(request, R"({"data": {"push_type": 24, "force_logout_flg": 1}})");
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    reply->deleteLater();
}

}  // namespace
