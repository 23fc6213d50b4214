#include "local_cloud/local_cloud.h"
#include "local_cloud/server_certificate.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrlQuery>

#include <gmock/gmock.h>

namespace {

using local_cloud::Json;
using local_cloud::LocalCloud;

// The cases the official server SDK (npm pusher) signed; made by tools/channel_peers.
TEST(ChannelEndpoints, AuthStringsEqualTheServerSdks) {
    QFile file(QStringLiteral(LOCAL_CLOUD_FIXTURES_DIR "/channel_auth_cases.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json fixture = Json::parse(file.readAll().toStdString());
    const QString key = QString::fromStdString(fixture["key"].get<std::string>());
    const QString secret = QString::fromStdString(fixture["secret"].get<std::string>());
    ASSERT_GE(fixture["cases"].size(), 4u);
    for (const Json& c : fixture["cases"]) {
        SCOPED_TRACE(c["channel"].get<std::string>());
        std::optional<QString> channelData;
        if (c["channelData"].is_string()) channelData = QString::fromStdString(c["channelData"].get<std::string>());
        EXPECT_EQ(local_cloud::channelAuthString(key, secret, QString::fromStdString(c["socketId"].get<std::string>()),
                                                 QString::fromStdString(c["channel"].get<std::string>()), channelData)
                      .toStdString(),
                  c["auth"].get<std::string>());
    }
}

struct ChannelAuthReply {
    int status = 0;
    Json body;
};

class ChannelAuthTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(cloud.start()); }

    ChannelAuthReply post(const QString& token, const QString& deviceCode, const QString& channel,
                          std::int64_t shopId = -1) {
        QNetworkRequest request{QUrl(cloud.baseUrl() + "/api/web-socket/user-auth")};
        request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        request.setRawHeader("Zentil-Shop-Id", QByteArray::number(qlonglong(shopId < 0 ? cloud.demoShopId() : shopId)));
        request.setRawHeader("Zentil-Device-Code", deviceCode.toUtf8());
        QUrlQuery form;
        form.addQueryItem("socket_id", "123.456");
        form.addQueryItem("channel_name", channel);
        QNetworkReply* reply = manager.post(request, form.query(QUrl::FullyEncoded).toUtf8());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        ChannelAuthReply out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                             Json::parse(reply->readAll().toStdString(), nullptr, false)};
        reply->deleteLater();
        return out;
    }

    LocalCloud cloud{LocalCloud::Options{}};
    QNetworkAccessManager manager;
};

// The token decides who the caller is: a device code it names itself counts for nothing.
TEST_F(ChannelAuthTest, AdmitsTheTokensOwnDeviceToItsChannelsOnly) {
    const QString cashier = local_cloud::issueChannelToken(cloud, "quay01");
    const QString handheld = local_cloud::issueChannelToken(cloud, "order01");
    const QString accountOnly = local_cloud::issueChannelToken(cloud, {});
    const QString shop = QString::number(cloud.demoShopId());
    struct Case {
        const char* name;
        QString token;
        QString deviceCode;
        QString channel;
        int status;
    } cases[] = {
        {"cashier's own connection channel", cashier, "quay01", "private-quay01ConnectRequest", 200},
        {"handheld joins its cashier's connection channel", handheld, "order01", "private-quay01ConnectRequest", 200},
        {"handheld's presence channel", handheld, "order01", "presence-cashier-quay01-pda-order01", 200},
        {"cashier's side of it", cashier, "quay01", "presence-cashier-quay01-pda-order01", 200},
        {"shop channel", handheld, "order01", "private-shop." + shop, 200},
        {"own device channel", handheld, "order01", "private-shop." + shop + ".order01", 200},
        {"foreign device code in the header", handheld, "quay01", "private-quay01ConnectRequest", 403},
        {"foreign device code for a presence channel", handheld, "quay01", "presence-cashier-quay01-pda-quay01", 403},
        {"another device's channel", handheld, "order01", "private-shop." + shop + ".quay01", 403},
        {"presence channel of another handheld", handheld, "order01", "presence-cashier-quay01-pda-other", 403},
        {"account token naming a device", accountOnly, "order01", "private-quay01ConnectRequest", 403},
        {"account token on the shop channel", accountOnly, "", "private-shop." + shop, 200},
        {"unknown token", "lc-made-up", "", "private-shop." + shop, 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChannelAuthReply reply = post(c.token, c.deviceCode, c.channel);
        EXPECT_EQ(reply.status, c.status);
        if (c.status == 200) {
            const std::string auth = reply.body.value("auth", std::string());
            EXPECT_EQ(QString::fromStdString(auth).section(':', 0, 0), local_cloud::channelServiceKeys(cloud).key);
        }
    }
    // Another shop's id is refused even with a good token and device.
    EXPECT_EQ(post(handheld, "order01", "private-shop." + shop, cloud.demoShopId() + 1).status, 403);
}

TEST_F(ChannelAuthTest, PresenceAnswersNameTheBoundDeviceAsTheMember) {
    const QString handheld = local_cloud::issueChannelToken(cloud, "order01");
    const ChannelAuthReply reply = post(handheld, "order01", "presence-cashier-quay01-pda-order01");
    ASSERT_EQ(reply.status, 200);
    const Json member = Json::parse(reply.body["channel_data"].get<std::string>());
    EXPECT_EQ(member["user_id"], "order01");
    const local_cloud::ChannelServiceKeys& keys = local_cloud::channelServiceKeys(cloud);
    EXPECT_EQ(QString::fromStdString(reply.body["auth"].get<std::string>()),
              local_cloud::channelAuthString(keys.key, keys.secret, "123.456", "presence-cashier-quay01-pda-order01",
                                             QString::fromStdString(reply.body["channel_data"].get<std::string>())));
}

TEST_F(ChannelAuthTest, AnUnsignedTriggerIsRefused) {
    QNetworkRequest request{QUrl(cloud.baseUrl() + "/apps/" + local_cloud::channelServiceKeys(cloud).appId +
                                 "/events?auth_key=" + local_cloud::channelServiceKeys(cloud).key +
                                 "&auth_timestamp=1&auth_version=1.0&auth_signature=00")};
    request.setRawHeader("Content-Type", "application/json");
    QNetworkReply* reply = manager.post(request, R"({"name":"x","channels":["private-shop.1"],"data":"{}"})");
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    reply->deleteLater();
}

}  // namespace
