#include "local_cloud/local_cloud.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <gmock/gmock.h>

namespace {

using local_cloud::Json;
using local_cloud::LocalCloud;

// One JSON request, waited for with a wide margin.
Json devicesSend(QNetworkAccessManager& manager, const QString& url, const Json* body) {
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Content-Type", "application/json");
    QNetworkReply* reply = body ? manager.post(request, QByteArray::fromStdString(body->dump())) : manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    const Json answer = Json::parse(reply->readAll().toStdString(), nullptr, false);
    reply->deleteLater();
    return answer;
}

}  // namespace

// A registration retried after a lost answer must not leave a second device behind.
TEST(LocalCloudDevices, RepeatedRequestKeyReturnsTheStoredDevice) {
    LocalCloud cloud(LocalCloud::Options{});
    ASSERT_TRUE(cloud.start());
    QNetworkAccessManager manager;
    const QString url = cloud.baseUrl() + "/api/shop-devices";
    const std::size_t before = devicesSend(manager, url, nullptr)["data"].size();

    const Json first = Json{{"name", "Quầy 2"}, {"device_type", 1}, {"request_key", "k-1"}};
    const Json created = devicesSend(manager, url, &first)["data"];
    ASSERT_TRUE(created.is_object());
    const Json retried = Json{{"name", "Quầy 2"}, {"device_type", 1}, {"request_key", "k-1"}};
    const Json again = devicesSend(manager, url, &retried)["data"];
    EXPECT_EQ(again["id"], created["id"]);
    EXPECT_EQ(again["device_code"], created["device_code"]);

    // Another key, or none, is another device.
    const Json other = Json{{"name", "Quầy 3"}, {"request_key", "k-2"}};
    EXPECT_NE(devicesSend(manager, url, &other)["data"]["id"], created["id"]);
    const Json keyless = Json{{"name", "Quầy 4"}};
    const Json keylessAgain = Json{{"name", "Quầy 4"}};
    EXPECT_NE(devicesSend(manager, url, &keyless)["data"]["id"], devicesSend(manager, url, &keylessAgain)["data"]["id"]);

    EXPECT_EQ(devicesSend(manager, url, nullptr)["data"].size(), before + 4);
}
