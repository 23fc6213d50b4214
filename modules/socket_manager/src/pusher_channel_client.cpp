#include "socket_manager/pusher_channel_client.h"

#include <QCoroTask>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

#include "common/clock.h"
#include "common/services/log_utils.h"

namespace {

constexpr char kPusherClientName[] = "zentil-qt";
constexpr char kPusherClientVersion[] = "1.0";

// Event data arrives as a JSON text from the service and as an object from some peers; either
// reads as JSON when it is JSON, otherwise the text is kept.
Json pusherDecodeData(const Json& data) {
    if (!data.is_string()) return data;
    const std::string& text = data.get_ref<const std::string&>();
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return data;
    return parsed;
}

QString pusherText(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    if (it->is_number_integer()) return QString::number(it->get<std::int64_t>());
    return {};
}

}  // namespace

QString pusherConnectionStateName(PusherConnectionState state) {
    switch (state) {
    case PusherConnectionState::connecting: return QStringLiteral("CONNECTING");
    case PusherConnectionState::connected: return QStringLiteral("CONNECTED");
    case PusherConnectionState::connectionError: return QStringLiteral("CONNECTION_ERROR");
    case PusherConnectionState::reconnecting: return QStringLiteral("RECONNECTING");
    case PusherConnectionState::disconnected: return QStringLiteral("DISCONNECTED");
    case PusherConnectionState::inactive: return QStringLiteral("INACTIVE");
    }
    return {};
}

PusherChannelKind pusherChannelKind(const QString& name) {
    if (name.startsWith(QLatin1String("private-"))) return PusherChannelKind::privateChannel;
    if (name.startsWith(QLatin1String("presence-"))) return PusherChannelKind::presenceChannel;
    return PusherChannelKind::publicChannel;
}

PusherChannel::PusherChannel(PusherChannelClient* client, QString name)
    : QObject(client), client_(client), name_(std::move(name)), kind_(pusherChannelKind(name_)) {}

void PusherChannel::trigger(const QString& event, const Json& data) {
    if (kind_ == PusherChannelKind::publicChannel) {
        throw PusherTriggerError("Client events need a private or presence channel");
    }
    if (!event.startsWith(QLatin1String("client-"))) {
        throw PusherTriggerError("Client event names begin with client-");
    }
    if (!subscribed_ || client_->state() != PusherConnectionState::connected) {
        throw PusherTriggerError("The channel is not subscribed");
    }
    client_->sendEvent(event, data, name_);
}

PusherChannelClient::PusherChannelClient(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), activityTimeout_(options_.activityTimeout) {}

PusherChannelClient::~PusherChannelClient() {
    wanted_ = false;
    closeSocket();
    for (const auto& [name, channel] : channels_) emit channel->closed();
}

QUrl PusherChannelClient::url() const {
    QUrl url;
    url.setScheme(options_.useTls ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(options_.host);
    url.setPort(options_.port);
    url.setPath(QStringLiteral("/app/") + options_.key);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("protocol"), QStringLiteral("7"));
    query.addQueryItem(QStringLiteral("client"), QString::fromLatin1(kPusherClientName));
    query.addQueryItem(QStringLiteral("version"), QString::fromLatin1(kPusherClientVersion));
    query.addQueryItem(QStringLiteral("flash"), QStringLiteral("false"));
    url.setQuery(query);
    return url;
}

void PusherChannelClient::diagnostic(const QString& line) const {
    if (diagnostics_) Log::d(line, QStringLiteral("PusherChannelClient"));
}

void PusherChannelClient::setState(PusherConnectionState state) {
    if (state_ == state) return;
    const PusherConnectionState previous = state_;
    state_ = state;
    diagnostic(QStringLiteral("State %1 -> %2")
                   .arg(pusherConnectionStateName(previous), pusherConnectionStateName(state)));
    emit stateChanged(state, previous);
}

void PusherChannelClient::connect() {
    wanted_ = true;
    if (socket_) return;
    setState(PusherConnectionState::connecting);
    openSocket();
}

void PusherChannelClient::disconnect() {
    wanted_ = false;
    if (reconnectTimer_) reconnectTimer_->stop();
    closeSocket();
    auto channels = std::exchange(channels_, {});
    for (const auto& [name, channel] : channels) {
        emit channel->closed();
        channel->deleteLater();
    }
    setState(PusherConnectionState::disconnected);
}

void PusherChannelClient::openSocket() {
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket_ = socket;
    socket->setMaxAllowedIncomingFrameSize(options_.maxFrameBytes);
    socket->setMaxAllowedIncomingMessageSize(options_.maxFrameBytes);
    if (options_.useTls) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        QList<QSslCertificate> authorities = tls.caCertificates();
        for (const QByteArray& pem : options_.extraCaCertificates) {
            authorities += QSslCertificate::fromData(pem, QSsl::Pem);
        }
        tls.setCaCertificates(authorities);
        socket->setSslConfiguration(tls);
    }
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, &PusherChannelClient::onText);
    QObject::connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        if (socket == socket_) onSocketClosed();
    });
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, socket](QAbstractSocket::SocketError) {
        if (socket != socket_) return;
        // The socket's text names the cause (refused, TLS, host); never a payload.
        const QString reason = socket->errorString();
        const bool opened = socket->property("zentilOpened").toBool();
        // An open socket that fails also closes: its disconnected signal handles it.
        if (opened) return;
        setState(PusherConnectionState::connectionError);
        emit connectionError(reason);
        // A socket that never opened emits no disconnected signal: retry from here.
        if (socket == socket_) onSocketClosed();
    });
    QObject::connect(socket, &QWebSocket::connected, this, [socket] { socket->setProperty("zentilOpened", true); });
    socket->open(url());
}

void PusherChannelClient::closeSocket() {
    if (activityTimer_) activityTimer_->stop();
    if (pongTimer_) pongTimer_->stop();
    if (!socket_) return;
    QWebSocket* socket = std::exchange(socket_, nullptr);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    socketId_.clear();
    for (auto& [name, channel] : channels_) {
        channel->subscribed_ = false;
        channel->members_.clear();
    }
}

void PusherChannelClient::onSocketClosed() {
    const int code = socket_ ? int(socket_->closeCode()) : 0;
    closeSocket();
    if (!wanted_) {
        setState(PusherConnectionState::disconnected);
        return;
    }
    // Codes 4000-4099 tell the client not to come back with the same settings.
    if (code >= 4000 && code < 4100) {
        wanted_ = false;
        setState(PusherConnectionState::connectionError);
        return;
    }
    setState(PusherConnectionState::reconnecting);
    scheduleReconnect(code >= 4200 && code < 4300 ? std::chrono::milliseconds(0) : options_.reconnectDelay);
}

void PusherChannelClient::scheduleReconnect(std::chrono::milliseconds delay) {
    if (!reconnectTimer_) {
        reconnectTimer_ = Clock::instance().createTimer();
        reconnectTimer_->setSingleShot(true);
        QObject::connect(reconnectTimer_.get(), &ClockTimer::timeout, this, [this] {
            if (!wanted_ || socket_) return;
            setState(PusherConnectionState::connecting);
            openSocket();
        });
    }
    reconnectTimer_->start(delay);
}

void PusherChannelClient::noteActivity() {
    if (!activityTimer_) {
        activityTimer_ = Clock::instance().createTimer();
        activityTimer_->setSingleShot(true);
        pongTimer_ = Clock::instance().createTimer();
        pongTimer_->setSingleShot(true);
        QObject::connect(activityTimer_.get(), &ClockTimer::timeout, this, [this] {
            if (!socket_) return;
            sendEvent(QStringLiteral("pusher:ping"), Json::object());
            pongTimer_->start(options_.pongTimeout);
        });
        QObject::connect(pongTimer_.get(), &ClockTimer::timeout, this, [this] {
            // No answer to our ping: the socket is dead even if the system has not noticed.
            diagnostic(QStringLiteral("No pong in time; reconnecting"));
            if (socket_) onSocketClosed();
        });
    }
    pongTimer_->stop();
    activityTimer_->start(activityTimeout_);
}

void PusherChannelClient::sendEvent(const QString& event, const Json& data, const QString& channel) {
    if (!socket_) return;
    Json message = Json::object();
    message["event"] = event.toStdString();
    message["data"] = data;
    if (!channel.isEmpty()) message["channel"] = channel.toStdString();
    socket_->sendTextMessage(QString::fromStdString(message.dump()));
}

void PusherChannelClient::onText(const QString& text) {
    noteActivity();
    const Json message = Json::parse(text.toStdString(), nullptr, false);
    if (!message.is_object()) return;
    const QString event = pusherText(message, "event");
    const QString channelName = pusherText(message, "channel");
    const Json data = pusherDecodeData(message.value("data", Json()));

    if (event == QLatin1String("pusher:connection_established")) {
        socketId_ = pusherText(data, "socket_id");
        if (data.is_object() && data.contains("activity_timeout") && data["activity_timeout"].is_number()) {
            // The service's limit wins when it is shorter than ours.
            const auto server = std::chrono::milliseconds(data["activity_timeout"].get<std::int64_t>() * 1000);
            activityTimeout_ = std::min(options_.activityTimeout, server);
            noteActivity();
        }
        setState(PusherConnectionState::connected);
        for (auto& [name, channel] : channels_) {
            if (!channel->subscribed_) requestSubscription(channel);
        }
        return;
    }
    if (event == QLatin1String("pusher:ping")) {
        sendEvent(QStringLiteral("pusher:pong"), Json::object());
        return;
    }
    if (event == QLatin1String("pusher:pong")) return;
    if (event == QLatin1String("pusher:error")) {
        emit pusherError(data);
        return;
    }

    const auto it = channels_.find(channelName);
    if (it == channels_.end()) return;
    PusherChannel* channel = it->second;
    if (event == QLatin1String("pusher_internal:subscription_succeeded")) {
        channel->subscribed_ = true;
        channel->members_.clear();
        if (channel->kind_ == PusherChannelKind::presenceChannel && data.is_object() &&
            data.contains("presence") && data["presence"].is_object()) {
            const Json& hash = data["presence"].value("hash", Json::object());
            if (hash.is_object()) {
                for (auto member = hash.begin(); member != hash.end(); ++member) {
                    channel->members_[QString::fromStdString(member.key())] = member.value();
                }
            }
        }
        emit channel->subscriptionSucceeded();
        return;
    }
    if (event == QLatin1String("pusher:subscription_error")) {
        emit channel->subscriptionError(data);
        return;
    }
    if (event == QLatin1String("pusher_internal:member_added")) {
        const QString userId = pusherText(data, "user_id");
        const Json info = data.is_object() ? data.value("user_info", Json()) : Json();
        channel->members_[userId] = info;
        emit channel->memberAdded(userId, info);
        return;
    }
    if (event == QLatin1String("pusher_internal:member_removed")) {
        const QString userId = pusherText(data, "user_id");
        Json info;
        if (const auto member = channel->members_.find(userId); member != channel->members_.end()) {
            info = member->second;
            channel->members_.erase(member);
        }
        emit channel->memberRemoved(userId, info);
        return;
    }
    if (event.startsWith(QLatin1String("pusher_internal:"))) return;
    emit channel->event(event, data, pusherText(message, "user_id"));
}

PusherChannel* PusherChannelClient::channel(const QString& name) const {
    const auto it = channels_.find(name);
    return it == channels_.end() ? nullptr : it->second;
}

PusherChannel* PusherChannelClient::subscribe(const QString& name) {
    if (PusherChannel* existing = channel(name)) {
        if (!existing->subscribed_ && state_ == PusherConnectionState::connected) requestSubscription(existing);
        return existing;
    }
    auto* channel = new PusherChannel(this, name);
    channels_[name] = channel;
    if (state_ == PusherConnectionState::connected) requestSubscription(channel);
    return channel;
}

void PusherChannelClient::requestSubscription(PusherChannel* channel) {
    const int attempt = ++channel->attempt_;
    if (channel->kind_ == PusherChannelKind::publicChannel) {
        Json data = Json::object();
        data["channel"] = channel->name_.toStdString();
        sendEvent(QStringLiteral("pusher:subscribe"), data);
        return;
    }
    // Started from the event loop, so whoever asked for the channel is listening before a
    // refusal can be reported.
    QTimer::singleShot(0, channel, [this, guarded = QPointer<PusherChannel>(channel), attempt, socketId = socketId_] {
        if (guarded) authorizeAndSubscribe(guarded, attempt, socketId);
    });
}

QCoro::Task<void> PusherChannelClient::authorizeAndSubscribe(QPointer<PusherChannel> channel, int attempt,
                                                             QString socketId) {
    const QString name = channel->name_;
    PusherChannelAuth auth;
    try {
        if (!options_.authorize) throw std::runtime_error("No channel authorisation is set up");
        auth = co_await options_.authorize(socketId, name);
    } catch (const std::exception& error) {
        if (!channel || channel->attempt_ != attempt) co_return;
        Json data = Json::object();
        data["type"] = "AuthError";
        data["error"] = error.what();
        emit channel->subscriptionError(data);
        co_return;
    }
    // The connection or the request may have changed while the endpoint answered.
    if (!channel || channel->attempt_ != attempt || socketId_ != socketId || !socket_) co_return;
    Json data = Json::object();
    data["channel"] = name.toStdString();
    data["auth"] = auth.auth.toStdString();
    if (auth.channelData) data["channel_data"] = auth.channelData->toStdString();
    sendEvent(QStringLiteral("pusher:subscribe"), data);
}

void PusherChannelClient::unsubscribe(const QString& name) {
    const auto it = channels_.find(name);
    if (it == channels_.end()) return;
    PusherChannel* channel = it->second;
    channels_.erase(it);
    if (channel->subscribed_ && socket_) {
        Json data = Json::object();
        data["channel"] = name.toStdString();
        sendEvent(QStringLiteral("pusher:unsubscribe"), data);
    }
    channel->subscribed_ = false;
    ++channel->attempt_;
    emit channel->closed();
    channel->deleteLater();
}
