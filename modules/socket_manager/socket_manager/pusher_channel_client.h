#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/json.h"

class ClockTimer;
class QWebSocket;

namespace QCoro {
template <typename T>
class Task;
}

// The connection states a channel-service client reports, in the protocol's own terms.
enum class PusherConnectionState { connecting, connected, connectionError, reconnecting, disconnected, inactive };
QString pusherConnectionStateName(PusherConnectionState state);

enum class PusherChannelKind { publicChannel, privateChannel, presenceChannel };
// "private-" gives a private channel, "presence-" a presence channel, anything else a public one.
PusherChannelKind pusherChannelKind(const QString& name);

// What the channel-authorisation endpoint answered for one channel.
struct PusherChannelAuth {
    QString auth;
    std::optional<QString> channelData;
};

// Thrown by PusherChannel::trigger when the event cannot be sent.
class PusherTriggerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PusherChannelClient;

// One channel of a client connection. Its events, its subscription outcome and the presence
// members' comings and goings arrive as signals; `closed` tells that the channel is gone (it was
// unsubscribed, or its client was released), after which no signal follows.
class PusherChannel : public QObject {
    Q_OBJECT
public:
    QString name() const { return name_; }
    PusherChannelKind kind() const { return kind_; }
    bool isSubscribed() const { return subscribed_; }

    // Sends a client event ("client-…") to the channel's other members. Only on a subscribed
    // private or presence channel of a connected client; throws PusherTriggerError otherwise.
    void trigger(const QString& event, const Json& data);

    // Presence channels: the members by user id, with their user info.
    const std::map<QString, Json>& members() const { return members_; }

signals:
    void subscriptionSucceeded();
    // The server's or the authorisation step's refusal; the data names the reason.
    void subscriptionError(Json data);
    // Data sent as a JSON text is decoded when it is JSON; otherwise it stays a text.
    void event(QString name, Json data, QString userId);
    void memberAdded(QString userId, Json info);
    void memberRemoved(QString userId, Json info);
    void closed();

private:
    friend class PusherChannelClient;
    PusherChannel(PusherChannelClient* client, QString name);

    PusherChannelClient* client_;
    QString name_;
    PusherChannelKind kind_;
    bool subscribed_ = false;
    // Bumped on every subscription request, so a late authorisation for an older one is dropped.
    int attempt_ = 0;
    std::map<QString, Json> members_;
};

// A client of the channel service over one WebSocket, speaking protocol version 7: connection
// and its socket id, subscriptions (private and presence ones authorised through `authorize`),
// client events, the protocol's ping and pong, and its own reconnection after a dropped socket.
// After a reconnection the channels are not subscribed again by the client: the owner decides
// (the link objects re-create theirs when the connection is re-established).
//
// Nothing here writes payloads or secrets to the log; the diagnostic lines name states only.
class PusherChannelClient : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString host;
        quint16 port = 443;
        QString key;
        bool useTls = true;
        // PEM certificate authorities trusted beside the system's (a test peer's).
        QList<QByteArray> extraCaCertificates;
        // Authorises a private or presence channel for this connection's socket id; throws on
        // refusal (the text becomes the channel's subscription error).
        std::function<QCoro::Task<PusherChannelAuth>(QString socketId, QString channelName)> authorize;
        std::chrono::milliseconds activityTimeout{120000};
        std::chrono::milliseconds pongTimeout{30000};
        std::chrono::milliseconds reconnectDelay{1000};
        // The largest frame accepted from the service; a larger one closes the connection.
        qint64 maxFrameBytes = 1024 * 1024;
    };

    explicit PusherChannelClient(Options options, QObject* parent = nullptr);
    ~PusherChannelClient() override;

    // Opens the connection; the outcome arrives as state changes.
    void connect();
    // Closes the connection for good; every channel is closed. No reconnection follows.
    void disconnect();

    PusherConnectionState state() const { return state_; }
    QString socketId() const { return socketId_; }
    QUrl url() const;
    // Turns the client's own diagnostic lines (states, channel names) on or off.
    void setDiagnostics(bool on) { diagnostics_ = on; }

    // The channel of that name, asked for at once when connected (otherwise at the next
    // connection). A channel already subscribed or on its way is returned as it is.
    PusherChannel* subscribe(const QString& name);
    void unsubscribe(const QString& name);
    PusherChannel* channel(const QString& name) const;

signals:
    void stateChanged(PusherConnectionState current, PusherConnectionState previous);
    // The socket could not be opened or failed; the text names the cause.
    void connectionError(QString message);
    // A "pusher:error" event of the service, with its data.
    void pusherError(Json data);

private:
    friend class PusherChannel;
    void setState(PusherConnectionState state);
    void openSocket();
    void closeSocket();
    void onText(const QString& text);
    void onSocketClosed();
    void sendEvent(const QString& event, const Json& data, const QString& channel = {});
    void requestSubscription(PusherChannel* channel);
    QCoro::Task<void> authorizeAndSubscribe(QPointer<PusherChannel> channel, int attempt, QString socketId);
    void dropChannel(const QString& name);
    void noteActivity();
    void scheduleReconnect(std::chrono::milliseconds delay);
    void diagnostic(const QString& line) const;

    Options options_;
    PusherConnectionState state_ = PusherConnectionState::disconnected;
    QString socketId_;
    QWebSocket* socket_ = nullptr;
    bool wanted_ = false;
    bool diagnostics_ = false;
    std::chrono::milliseconds activityTimeout_;
    std::unique_ptr<ClockTimer> activityTimer_;
    std::unique_ptr<ClockTimer> pongTimer_;
    std::unique_ptr<ClockTimer> reconnectTimer_;
    std::map<QString, PusherChannel*> channels_;
};
