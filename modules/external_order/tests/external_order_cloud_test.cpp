#include "local_cloud/local_cloud.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct OnlineCloudReply {
    int status = 0;
    local_cloud::Json body;
};

OnlineCloudReply onlineCloudPost(QNetworkAccessManager& manager, const QString& url,
                                 const local_cloud::Json& body) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = manager.post(request, QByteArray::fromStdString(body.dump()));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    OnlineCloudReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = local_cloud::Json::parse(reply->readAll().toStdString(), nullptr, false);
    reply->deleteLater();
    return out;
}

}  // namespace

TEST(ExternalOrderCloudTest, OneTillHoldsTheConfirmationOfAnOrder) {
    local_cloud::LocalCloud cloud(local_cloud::LocalCloud::Options{});
    ASSERT_TRUE(cloud.start());
    QNetworkAccessManager manager;
    const QString url = cloud.baseUrl() + "/api/external-orders/claim-confirmation";
    auto claim = [&](const char* order, const char* device) {
        return onlineCloudPost(manager, url, {{"order_id", order}, {"device_code", device}});
    };
    EXPECT_EQ(claim("W1", "TILL-A").body["data"]["claimed"], true);
    const OnlineCloudReply refused = claim("W1", "TILL-B");
    EXPECT_EQ(refused.body["data"]["claimed"], false);
    EXPECT_EQ(refused.body["data"]["device_code"], "TILL-A");
    EXPECT_EQ(claim("W1", "TILL-A").body["data"]["claimed"], true);  // asked again after a cut
    EXPECT_EQ(claim("W2", "TILL-B").body["data"]["claimed"], true);
    EXPECT_EQ(onlineCloudPost(manager, url, {{"order_id", "W3"}}).status, 400);
}

TEST(ExternalOrderCloudTest, PagesTheBoardNewestFirstAndRefusesToCancelADeliveringOrder) {
    local_cloud::LocalCloud cloud(local_cloud::LocalCloud::Options{});
    ASSERT_TRUE(cloud.start());
    QNetworkAccessManager manager;
    for (int i = 1; i <= 5; ++i) {
        local_cloud::Json order = {{"order_local_id", std::to_string(100 + i)},
                                   {"version_code", 1},
                                   {"type", i == 5 ? 4 : 2},
                                   {"status", i == 4 ? 6 : 0},
                                   {"order_date", "2024-05-01 12:0" + std::to_string(i) + ":00"}};
        ASSERT_EQ(onlineCloudPost(manager, cloud.baseUrl() + "/api/syncOrder", order).status, 200);
    }
    const local_cloud::Json query = {{"status", local_cloud::Json::array({0, 6})},
                                     {"type", local_cloud::Json::array({2})},
                                     {"date_start", "2024-05-01 00:00:00"},
                                     {"date_end", "2024-05-01 23:59:59"},
                                     {"page", 1},
                                     {"limit", 3}};
    const OnlineCloudReply first = onlineCloudPost(manager, cloud.baseUrl() + "/api/getOrdersByStatus", query);
    const local_cloud::Json& page = first.body["data"]["orders"];
    ASSERT_EQ(page["data"].size(), 3u);
    EXPECT_EQ(page["data"][0]["id"], "104");
    EXPECT_EQ(page["total"], 4);
    EXPECT_EQ(page["last_page"], 2);

    const QString cancel = cloud.baseUrl() + "/api/orders/%1/cancel";
    EXPECT_EQ(onlineCloudPost(manager, cancel.arg(104), {{"reason", "x"}}).status, 422);
    const OnlineCloudReply done = onlineCloudPost(manager, cancel.arg(101), {{"reason", "Hết món"}});
    EXPECT_EQ(done.status, 200);
    EXPECT_EQ(done.body["data"]["status"], 5);
}
