#include "local_cloud/local_cloud.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QWebSocket>
#include <QWebSocketServer>

#include "local_cloud/server_certificate.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

// The channel service's stand-in: a Pusher-protocol (version 7) WebSocket endpoint on a port of
// its own ("/app/<key>", over TLS with the cloud's certificate when it has one), the channel-authorisation endpoint the program calls
// ("/api/web-socket/user-auth"), and the signed REST trigger the server SDKs call
// ("/apps/<app id>/events").
//
// Authorisation rests on the bearer token, never on what the caller says of itself: a token is
// bound to the device code that signed in with it (a device sign-in carrying the token, or
// bindChannelDevice), the "Zentil-Device-Code" header must name that device, and each channel
// family admits only its own: the shop channel the token's shop, a device channel its device, a
// cashier's connection-request channel devices of that shop, a handheld's presence channel that
// cashier and that handheld, the assistant's chat channel the token's account.
namespace local_cloud {
namespace {

constexpr char kChannelHubName[] = "local_cloud_channel_hub";

QString channelRandomHex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toHex());
}

std::string channelDataText(const Json& data) {
    return data.is_string() ? data.get<std::string>() : data.dump();
}

struct ChannelConnection {
    std::unique_ptr<QWebSocket> socket;
    QString socketId;
    std::set<QString> channels;
    // Presence channels: the user id this connection joined as, and its info.
    std::map<QString, std::pair<QString, Json>> presence;
};

class ChannelHub : public QObject {
public:
    ChannelHub(LocalCloud& cloud) : QObject(&cloud), cloud_(cloud) {
        setObjectName(QString::fromLatin1(kChannelHubName));
        keys.appId = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(100000, 999999));
        keys.key = channelRandomHex(12).left(20);
        keys.secret = channelRandomHex(16);
    }

    quint16 port() {
        if (server_) return server_->serverPort();
        const ServerCertificate* certificate = cloud_.certificate();
        server_ = new QWebSocketServer(QStringLiteral("local_cloud channels"),
                                       certificate ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode, this);
        if (certificate) {
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setLocalCertificate(QSslCertificate(certificate->certificatePem, QSsl::Pem));
            tls.setPrivateKey(QSslKey(certificate->privateKeyPem, QSsl::Ec, QSsl::Pem));
            tls.setPeerVerifyMode(QSslSocket::VerifyNone);
            server_->setSslConfiguration(tls);
        }
        QObject::connect(server_, &QWebSocketServer::newConnection, this, [this] { accept(); });
        if (!server_->listen(QHostAddress::LocalHost, 0)) return 0;
        return server_->serverPort();
    }

    ChannelServiceKeys keys;

    void accept() {
        while (server_ && server_->hasPendingConnections()) {
            std::unique_ptr<QWebSocket> socket(server_->nextPendingConnection());
            if (!socket) continue;
            const QUrl url = socket->requestUrl();
            auto connection = std::make_shared<ChannelConnection>();
            connection->socketId = QStringLiteral("%1.%2")
                                       .arg(QRandomGenerator::system()->bounded(1000000, 9999999))
                                       .arg(QRandomGenerator::system()->bounded(1000000, 9999999));
            QWebSocket* raw = socket.get();
            connection->socket = std::move(socket);
            raw->setMaxAllowedIncomingMessageSize(256 * 1024);
            const QString protocol = QUrlQuery(url).queryItemValue(QStringLiteral("protocol"));
            if (url.path() != QStringLiteral("/app/") + keys.key) {
                sendTo(*connection, "pusher:error", Json{{"message", "Could not find app by key"}, {"code", 4001}});
                raw->close(QWebSocketProtocol::CloseCode(4001), QStringLiteral("Could not find app by key"));
                closing_.push_back(connection);
                continue;
            }
            if (protocol != QLatin1String("7")) {
                sendTo(*connection, "pusher:error", Json{{"message", "Unsupported protocol version"}, {"code", 4007}});
                raw->close(QWebSocketProtocol::CloseCode(4007), QStringLiteral("Unsupported protocol version"));
                closing_.push_back(connection);
                continue;
            }
            connections_.push_back(connection);
            std::weak_ptr<ChannelConnection> weak = connection;
            QObject::connect(raw, &QWebSocket::textMessageReceived, this, [this, weak](const QString& text) {
                if (auto c = weak.lock()) onMessage(c, text);
            });
            QObject::connect(raw, &QWebSocket::disconnected, this, [this, weak] {
                if (auto c = weak.lock()) forget(c);
            });
            Json established = Json::object();
            established["socket_id"] = connection->socketId.toStdString();
            established["activity_timeout"] = 120;
            sendTo(*connection, "pusher:connection_established", Json(established.dump()));
        }
    }

    // Closes every socket at once, as a network drop would.
    int dropAll() {
        const auto all = connections_;
        for (const auto& c : all) {
            QWebSocket* socket = c->socket.get();
            forget(c);
            socket->abort();
        }
        return int(all.size());
    }

    void deliver(const QString& channel, const QString& event, const Json& data, const QString& exceptSocketId = {},
                 const QString& userId = {}) {
        Json message = Json::object();
        message["event"] = event.toStdString();
        message["channel"] = channel.toStdString();
        message["data"] = channelDataText(data);
        if (!userId.isEmpty()) message["user_id"] = userId.toStdString();
        const QString text = QString::fromStdString(message.dump());
        for (const auto& c : connections_) {
            if (c->socketId == exceptSocketId || !c->channels.count(channel)) continue;
            c->socket->sendTextMessage(text);
        }
    }

    std::vector<QString> members(const QString& channel) const {
        std::set<QString> ids;
        for (const auto& c : connections_) {
            const auto it = c->presence.find(channel);
            if (it != c->presence.end()) ids.insert(it->second.first);
        }
        return {ids.begin(), ids.end()};
    }

    Json& log() {
        Json& state = cloud_.state("channels");
        if (!state.is_object()) state = Json{{"subscriptions", Json::array()}, {"refusals", Json::array()}};
        return state;
    }

private:
    void sendTo(ChannelConnection& c, const char* event, const Json& data, const QString& channel = {}) {
        Json message = Json::object();
        message["event"] = event;
        if (!channel.isEmpty()) message["channel"] = channel.toStdString();
        message["data"] = data;
        c.socket->sendTextMessage(QString::fromStdString(message.dump()));
    }

    void subscriptionError(ChannelConnection& c, const QString& channel, const QString& reason) {
        log()["refusals"].push_back(Json{{"channel", channel.toStdString()}, {"reason", reason.toStdString()}});
        sendTo(c, "pusher:subscription_error",
               Json(Json{{"type", "AuthError"}, {"error", reason.toStdString()}, {"status", 401}}.dump()), channel);
    }

    void onMessage(const std::shared_ptr<ChannelConnection>& c, const QString& text) {
        const Json message = Json::parse(text.toStdString(), nullptr, false);
        if (!message.is_object() || !message.contains("event") || !message["event"].is_string()) return;
        const std::string event = message["event"].get<std::string>();
        Json data = message.value("data", Json::object());
        if (data.is_string()) {
            Json parsed = Json::parse(data.get<std::string>(), nullptr, false);
            if (!parsed.is_discarded()) data = parsed;
        }
        if (event == "pusher:ping") {
            sendTo(*c, "pusher:pong", Json::object());
        } else if (event == "pusher:subscribe") {
            subscribe(c, data);
        } else if (event == "pusher:unsubscribe") {
            if (data.is_object() && data.contains("channel") && data["channel"].is_string()) {
                leave(c, QString::fromStdString(data["channel"].get<std::string>()));
            }
        } else if (event.rfind("client-", 0) == 0) {
            const QString channel = QString::fromStdString(message.value("channel", std::string()));
            const bool authorised = channel.startsWith(QLatin1String("private-")) ||
                                    channel.startsWith(QLatin1String("presence-"));
            if (!authorised || !c->channels.count(channel)) {
                sendTo(*c, "pusher:error",
                       Json{{"message", "Client event rejected: not subscribed to an authorised channel"},
                            {"code", 4301}});
                return;
            }
            const auto presence = c->presence.find(channel);
            deliver(channel, QString::fromStdString(event), data, c->socketId,
                    presence != c->presence.end() ? presence->second.first : QString());
        }
    }

    void subscribe(const std::shared_ptr<ChannelConnection>& c, const Json& data) {
        if (!data.is_object() || !data.contains("channel") || !data["channel"].is_string()) return;
        const QString channel = QString::fromStdString(data["channel"].get<std::string>());
        // The service's own rule for names: a short run of these characters only.
        static const QRegularExpression kValidName(QStringLiteral("^[A-Za-z0-9_\\-=@,.;]{1,164}$"));
        if (!kValidName.match(channel).hasMatch()) {
            subscriptionError(*c, channel, QStringLiteral("Invalid channel name"));
            return;
        }
        const bool presence = channel.startsWith(QLatin1String("presence-"));
        const bool secured = presence || channel.startsWith(QLatin1String("private-"));
        QString channelData;
        if (secured) {
            const QString auth = QString::fromStdString(data.value("auth", std::string()));
            channelData = QString::fromStdString(data.value("channel_data", std::string()));
            const QString expected = channelAuthString(keys.key, keys.secret, c->socketId, channel,
                                                       presence ? std::optional<QString>(channelData) : std::nullopt);
            if (auth != expected) {
                subscriptionError(*c, channel, QStringLiteral("Invalid signature"));
                return;
            }
        }
        log()["subscriptions"].push_back(
            Json{{"channel", channel.toStdString()}, {"socket_id", c->socketId.toStdString()}});
        c->channels.insert(channel);
        Json succeeded = Json::object();
        if (presence) {
            const Json member = Json::parse(channelData.toStdString(), nullptr, false);
            QString userId;
            if (member.is_object() && member.contains("user_id")) {
                userId = member["user_id"].is_string() ? QString::fromStdString(member["user_id"].get<std::string>())
                                                       : QString::fromStdString(member["user_id"].dump());
            }
            const Json info = member.is_object() ? member.value("user_info", Json()) : Json();
            const std::vector<QString> before = members(channel);
            c->presence[channel] = {userId, info};
            Json ids = Json::array();
            Json hash = Json::object();
            for (const auto& other : connections_) {
                const auto it = other->presence.find(channel);
                if (it == other->presence.end()) continue;
                if (!hash.contains(it->second.first.toStdString())) ids.push_back(it->second.first.toStdString());
                hash[it->second.first.toStdString()] = it->second.second;
            }
            succeeded["presence"] = Json{{"ids", ids}, {"hash", hash}, {"count", ids.size()}};
            if (std::find(before.begin(), before.end(), userId) == before.end()) {
                deliver(channel, QStringLiteral("pusher_internal:member_added"),
                        Json{{"user_id", userId.toStdString()}, {"user_info", info}}, c->socketId);
            }
        }
        sendTo(*c, "pusher_internal:subscription_succeeded", Json(succeeded.dump()), channel);
    }

    void leave(const std::shared_ptr<ChannelConnection>& c, const QString& channel) {
        if (!c->channels.erase(channel)) return;
        const auto it = c->presence.find(channel);
        if (it == c->presence.end()) return;
        const QString userId = it->second.first;
        c->presence.erase(it);
        const std::vector<QString> still = members(channel);
        if (std::find(still.begin(), still.end(), userId) == still.end()) {
            deliver(channel, QStringLiteral("pusher_internal:member_removed"), Json{{"user_id", userId.toStdString()}});
        }
    }

    void forget(const std::shared_ptr<ChannelConnection>& c) {
        const auto it = std::find(connections_.begin(), connections_.end(), c);
        if (it == connections_.end()) return;
        // The others hear of every presence channel this connection leaves.
        const std::set<QString> channels = c->channels;
        for (const QString& channel : channels) leave(c, channel);
        connections_.erase(std::find(connections_.begin(), connections_.end(), c));
        QObject::disconnect(c->socket.get(), nullptr, this, nullptr);
        c->socket.release()->deleteLater();
    }

    LocalCloud& cloud_;
    QWebSocketServer* server_ = nullptr;
    std::vector<std::shared_ptr<ChannelConnection>> connections_;
    std::vector<std::shared_ptr<ChannelConnection>> closing_;
};

ChannelHub& channelHub(LocalCloud& cloud) {
    auto* hub = cloud.findChild<QObject*>(QString::fromLatin1(kChannelHubName), Qt::FindDirectChildrenOnly);
    return *static_cast<ChannelHub*>(hub);
}

// The token's account and shop, and the device it is bound to.
struct ChannelCaller {
    std::int64_t accountId = 0;
    std::int64_t shopId = 0;
    QString deviceCode;
};

std::optional<ChannelCaller> channelCaller(LocalCloud& cloud, const CloudRequest& request) {
    const QByteArray header = request.header("Authorization");
    if (!header.startsWith("Bearer ")) return std::nullopt;
    const QString token = QString::fromUtf8(header.mid(7));
    if (token.isEmpty() || !cloud.issuedTokens().contains(token)) return std::nullopt;
    ChannelCaller caller;
    const Json& data = cloud.signInData();
    caller.shopId = cloud.demoShopId();
    if (data.contains("sessions") && data["sessions"].is_object()) {
        caller.accountId = data["sessions"].value(token.toStdString(), std::int64_t(0));
    }
    if (data.contains("accounts") && data["accounts"].is_array()) {
        for (const Json& account : data["accounts"]) {
            if (account.value("id", std::int64_t(0)) == caller.accountId && caller.accountId != 0) {
                caller.shopId = account.value("shop_id", cloud.demoShopId());
            }
        }
    }
    if (data.contains("channel_devices") && data["channel_devices"].is_object()) {
        caller.deviceCode = QString::fromStdString(data["channel_devices"].value(token.toStdString(), std::string()));
    }
    return caller;
}

bool channelShopHasDevice(LocalCloud& cloud, const QString& code) {
    const Json& data = cloud.signInData();
    if (!data.contains("devices") || !data["devices"].is_array()) return false;
    for (const Json& device : data["devices"]) {
        if (QString::fromStdString(device.value("device_code", std::string())) == code) return true;
    }
    return false;
}

// Empty when the caller may join the channel, else the reason.
QString channelRefusal(LocalCloud& cloud, const ChannelCaller& caller, const QString& channel) {
    const QString shop = QString::number(caller.shopId);
    const QString device = caller.deviceCode;
    if (channel == QStringLiteral("private-shop.") + shop) return {};
    if (channel.startsWith(QStringLiteral("private-shop."))) {
        if (!device.isEmpty() && channel == QStringLiteral("private-shop.") + shop + QLatin1Char('.') + device) return {};
        return QStringLiteral("Not this caller's shop or device channel");
    }
    if (channel.startsWith(QStringLiteral("private-kelvi.chat."))) {
        if (channel == QStringLiteral("private-kelvi.chat.%1.%2").arg(caller.shopId).arg(caller.accountId)) return {};
        return QStringLiteral("Not this caller's chat channel");
    }
    if (channel.startsWith(QStringLiteral("presence-cashier-"))) {
        const QString rest = channel.mid(int(qstrlen("presence-cashier-")));
        const int split = rest.indexOf(QStringLiteral("-pda-"));
        if (split <= 0 || device.isEmpty()) return QStringLiteral("No device for this channel");
        const QString cashier = rest.left(split);
        const QString handheld = rest.mid(split + 5);
        if ((device == cashier || device == handheld) && channelShopHasDevice(cloud, cashier) &&
            channelShopHasDevice(cloud, handheld)) {
            return {};
        }
        return QStringLiteral("Not a member of this cashier channel");
    }
    if (channel.startsWith(QStringLiteral("private-")) && channel.endsWith(QStringLiteral("ConnectRequest"))) {
        const QString cashier = channel.mid(8, channel.size() - 8 - int(qstrlen("ConnectRequest")));
        if (!device.isEmpty() && channelShopHasDevice(cloud, device) && channelShopHasDevice(cloud, cashier)) return {};
        return QStringLiteral("Not a device of this shop");
    }
    return QStringLiteral("Unknown channel");
}

CloudAnswer channelAuthRefused(LocalCloud& cloud, const QString& channel, const QString& reason) {
    channelHub(cloud).log()["refusals"].push_back(
        Json{{"channel", channel.toStdString()}, {"reason", reason.toStdString()}});
    return {403, Json{{"message", reason.toStdString()}}};
}

CloudAnswer channelUserAuth(LocalCloud& cloud, const CloudRequest& request) {
    const QUrlQuery form(QString::fromUtf8(request.body));
    const QString socketId = form.queryItemValue(QStringLiteral("socket_id"), QUrl::FullyDecoded);
    const QString channel = form.queryItemValue(QStringLiteral("channel_name"), QUrl::FullyDecoded);
    if (socketId.isEmpty() || channel.isEmpty()) return {400, Json{{"message", "socket_id and channel_name are required"}}};
    const std::optional<ChannelCaller> caller = channelCaller(cloud, request);
    if (!caller) return channelAuthRefused(cloud, channel, QStringLiteral("Unauthenticated"));
    if (QString::fromUtf8(request.header("Zentil-Shop-Id")) != QString::number(caller->shopId)) {
        return channelAuthRefused(cloud, channel, QStringLiteral("Another shop"));
    }
    // The device the caller names must be the one its token signed in as.
    if (QString::fromUtf8(request.header("Zentil-Device-Code")) != caller->deviceCode) {
        return channelAuthRefused(cloud, channel, QStringLiteral("Foreign device code"));
    }
    const QString refusal = channelRefusal(cloud, *caller, channel);
    if (!refusal.isEmpty()) return channelAuthRefused(cloud, channel, refusal);
    const ChannelServiceKeys& keys = channelHub(cloud).keys;
    Json answer = Json::object();
    if (channel.startsWith(QLatin1String("presence-"))) {
        const QString channelData = QString::fromStdString(
            Json{{"user_id", caller->deviceCode.toStdString()},
                 {"user_info", Json{{"device_code", caller->deviceCode.toStdString()}}}}
                .dump());
        answer["auth"] = channelAuthString(keys.key, keys.secret, socketId, channel, channelData).toStdString();
        answer["channel_data"] = channelData.toStdString();
    } else {
        answer["auth"] = channelAuthString(keys.key, keys.secret, socketId, channel, std::nullopt).toStdString();
    }
    return {200, answer};
}

// The REST trigger of the server SDKs: a query signed with the app secret over the method, the
// path and the sorted parameters, with the body's MD5 among them.
CloudAnswer channelTrigger(LocalCloud& cloud, const CloudRequest& request) {
    ChannelHub& hub = channelHub(cloud);
    const ChannelServiceKeys& keys = hub.keys;
    if (request.path != QStringLiteral("/apps/%1/events").arg(keys.appId)) {
        return {404, Json{{"error", "Unknown app"}}};
    }
    std::map<QString, QString> params;
    for (const auto& [key, value] : request.query.queryItems(QUrl::FullyDecoded)) params[key] = value;
    const QString signature = params["auth_signature"];
    params.erase(QStringLiteral("auth_signature"));
    QStringList ordered;
    for (const auto& [key, value] : params) ordered << key + QLatin1Char('=') + value;
    const QByteArray toSign = "POST\n" + request.path.toUtf8() + "\n" + ordered.join(QLatin1Char('&')).toUtf8();
    const QByteArray expected =
        QMessageAuthenticationCode::hash(toSign, keys.secret.toUtf8(), QCryptographicHash::Sha256).toHex();
    const qint64 timestamp = params[QStringLiteral("auth_timestamp")].toLongLong();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (params[QStringLiteral("auth_key")] != keys.key || signature.toLatin1() != expected ||
        params[QStringLiteral("body_md5")].toLatin1() != QCryptographicHash::hash(request.body, QCryptographicHash::Md5).toHex() ||
        std::abs(now - timestamp) > 600) {
        return {401, Json{{"error", "Invalid signature"}}};
    }
    const Json body = request.json();
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string() || !body.contains("data")) {
        return {400, Json{{"error", "name and data are required"}}};
    }
    Json channels = body.value("channels", Json::array());
    if (body.contains("channel") && body["channel"].is_string()) channels.push_back(body["channel"]);
    const QString exceptSocket = QString::fromStdString(body.value("socket_id", std::string()));
    for (const Json& channel : channels) {
        if (!channel.is_string()) continue;
        hub.deliver(QString::fromStdString(channel.get<std::string>()), QString::fromStdString(body["name"].get<std::string>()),
                    body["data"], exceptSocket);
    }
    return {200, Json::object()};
}

}  // namespace

QString channelAuthString(const QString& key, const QString& secret, const QString& socketId, const QString& channel,
                          const std::optional<QString>& channelData) {
    QByteArray toSign = socketId.toUtf8() + ':' + channel.toUtf8();
    if (channelData) toSign += ':' + channelData->toUtf8();
    return key + QLatin1Char(':') +
           QString::fromLatin1(
               QMessageAuthenticationCode::hash(toSign, secret.toUtf8(), QCryptographicHash::Sha256).toHex());
}

ChannelServiceKeys& channelServiceKeys(LocalCloud& cloud) {
    return channelHub(cloud).keys;
}

void bindChannelDevice(LocalCloud& cloud, const QString& token, const QString& deviceCode) {
    cloud.signInData()["channel_devices"][token.toStdString()] = deviceCode.toStdString();
}

QString issueChannelToken(LocalCloud& cloud, const QString& deviceCode) {
    const QString token = QStringLiteral("lc-channel-") + channelRandomHex(16);
    cloud.issuedTokens().append(token);
    const Json& accounts = cloud.signInData().value("accounts", Json::array());
    if (accounts.is_array() && !accounts.empty()) {
        cloud.signInData()["sessions"][token.toStdString()] = accounts.front().value("id", std::int64_t(0));
    }
    if (!deviceCode.isEmpty()) bindChannelDevice(cloud, token, deviceCode);
    return token;
}

void triggerChannelEvent(LocalCloud& cloud, const QString& channel, const QString& event, const Json& data) {
    channelHub(cloud).deliver(channel, event, data);
}

quint16 channelServicePort(LocalCloud& cloud) {
    return channelHub(cloud).port();
}

int dropChannelConnections(LocalCloud& cloud) {
    return channelHub(cloud).dropAll();
}

std::vector<QString> channelMembers(LocalCloud& cloud, const QString& channel) {
    return channelHub(cloud).members(channel);
}

Json channelServiceLog(LocalCloud& cloud) {
    return channelHub(cloud).log();
}

void addChannelEndpoints(LocalCloud& cloud) {
    new ChannelHub(cloud);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/web-socket/user-auth"), channelUserAuth);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/apps/{id}/events"), channelTrigger);
}

}  // namespace local_cloud
