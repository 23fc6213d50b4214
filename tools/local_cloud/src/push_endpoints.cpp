#include "local_cloud/local_cloud.h"

#include <QRandomGenerator>

// The till's push channel: a signed-in till asks for a push token ("/api/device-push/token")
// and fetches the messages queued for it ("/api/device-push/pending"); both need a bearer token
// issued this run, and a push token is read only with the bearer token it was issued to. The
// server side queues messages with queueDevicePush, or over HTTP ("/api/device-push/send") with
// the header "Zentil-Push-Key" equal to the deployment's ZENTIL_PUSH_SEND_KEY (no key: refused).
// The state "devicePush" keeps the tokens, the queues and the sequence.
namespace local_cloud {
namespace {

Json& pushState(LocalCloud& cloud) {
    Json& state = cloud.state("devicePush");
    if (state.is_null()) {
        state = Json{{"tokens", Json::object()},
                     {"queues", Json::object()},
                     {"nextSeq", 1},
                     {"sendKey", qEnvironmentVariable("ZENTIL_PUSH_SEND_KEY").toStdString()}};
    }
    return state;
}

std::optional<std::string> pushBearer(LocalCloud& cloud, const CloudRequest& request) {
    const QByteArray header = request.header("Authorization");
    if (!header.startsWith("Bearer ")) return std::nullopt;
    const QString token = QString::fromUtf8(header.mid(7));
    if (token.isEmpty() || !cloud.issuedTokens().contains(token)) return std::nullopt;
    return token.toStdString();
}

CloudAnswer pushUnauthorized() { return CloudAnswer::error(401, 401, QStringLiteral("Unauthenticated")); }

CloudAnswer pushToken(LocalCloud& cloud, const CloudRequest& request) {
    const auto bearer = pushBearer(cloud, request);
    if (!bearer) return pushUnauthorized();
    Json& state = pushState(cloud);
    const QByteArray random = QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
                              QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    const std::string token = "push-" + random.toStdString();
    state["tokens"][token] = *bearer;
    state["queues"][token] = Json::array();
    return CloudAnswer::ok(Json{{"push_token", token}});
}

CloudAnswer pushPending(LocalCloud& cloud, const CloudRequest& request) {
    const auto bearer = pushBearer(cloud, request);
    if (!bearer) return pushUnauthorized();
    Json& state = pushState(cloud);
    const std::string token =
        request.query.queryItemValue(QStringLiteral("push_token"), QUrl::FullyDecoded).toStdString();
    if (!state["tokens"].contains(token) || state["tokens"][token] != *bearer) {
        return CloudAnswer::error(403, 403, QStringLiteral("Unknown push token"));
    }
    const qint64 after = request.query.queryItemValue(QStringLiteral("after")).toLongLong();
    Json kept = Json::array();
    Json out = Json::array();
    for (const Json& entry : state["queues"][token]) {
        // What the till has seen is dropped; the rest is answered again until it is.
        if (entry.value("seq", qint64(0)) <= after) continue;
        kept.push_back(entry);
        out.push_back(entry);
    }
    state["queues"][token] = std::move(kept);
    return CloudAnswer::ok(std::move(out));
}

CloudAnswer pushSend(LocalCloud& cloud, const CloudRequest& request) {
    Json& state = pushState(cloud);
    const std::string key = state.value("sendKey", std::string());
    if (key.empty() || request.header("Zentil-Push-Key").toStdString() != key) return pushUnauthorized();
    const Json body = request.json();
    if (!body.is_object() || !body.contains("data") || !body["data"].is_object()) {
        return CloudAnswer::error(422, 1, QStringLiteral("data is required"));
    }
    const QString token = QString::fromStdString(body.value("push_token", std::string()));
    const int queued = queueDevicePush(cloud, token, body["data"]);
    return CloudAnswer::ok(Json{{"queued", queued}});
}

}  // namespace

int queueDevicePush(LocalCloud& cloud, const QString& pushToken, const Json& data) {
    Json& state = pushState(cloud);
    int queued = 0;
    for (auto& [token, queue] : state["queues"].items()) {
        if (!pushToken.isEmpty() && token != pushToken.toStdString()) continue;
        const qint64 seq = state.value("nextSeq", qint64(1));
        state["nextSeq"] = seq + 1;
        queue.push_back(Json{{"seq", seq}, {"data", data}});
        ++queued;
    }
    return queued;
}

void addPushEndpoints(LocalCloud& cloud) {
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/device-push/token"), &pushToken);
    cloud.route(QStringLiteral("GET"), QStringLiteral("/api/device-push/pending"), &pushPending);
    cloud.route(QStringLiteral("POST"), QStringLiteral("/api/device-push/send"), &pushSend);
}

}  // namespace local_cloud
