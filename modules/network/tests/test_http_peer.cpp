#include "test_http_peer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSslCertificate>
#include <QSslKey>

#include "test_certificate_authority.h"

namespace {
QString peerMethodName(QHttpServerRequest::Method method) {
    switch (method) {
        case QHttpServerRequest::Method::Get:
            return QStringLiteral("GET");
        case QHttpServerRequest::Method::Put:
            return QStringLiteral("PUT");
        case QHttpServerRequest::Method::Delete:
            return QStringLiteral("DELETE");
        case QHttpServerRequest::Method::Post:
            return QStringLiteral("POST");
        case QHttpServerRequest::Method::Head:
            return QStringLiteral("HEAD");
        case QHttpServerRequest::Method::Options:
            return QStringLiteral("OPTIONS");
        case QHttpServerRequest::Method::Patch:
            return QStringLiteral("PATCH");
        default:
            return QStringLiteral("OTHER");
    }
}
}  // namespace

QByteArray PeerRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

bool PeerRequest::hasHeader(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

Json PeerRequest::json() const {
    return Json::parse(body.toStdString(), nullptr, false);
}

PeerAnswer PeerAnswer::json(int status, const Json& body) {
    PeerAnswer answer;
    answer.status = status;
    answer.headers = {{"Content-Type", "application/json"}};
    answer.body = QByteArray::fromStdString(body.dump());
    return answer;
}

PeerAnswer PeerAnswer::text(int status, const QByteArray& body, const QByteArray& contentType) {
    PeerAnswer answer;
    answer.status = status;
    answer.headers = {{"Content-Type", contentType}};
    answer.body = body;
    return answer;
}

PeerAnswer PeerAnswer::never() {
    PeerAnswer answer;
    answer.hang = true;
    return answer;
}

ScriptedHttpPeer::ScriptedHttpPeer() {
    start(false);
}

ScriptedHttpPeer::ScriptedHttpPeer(const TestCertificate& certificate) {
    sslSetup(QSslCertificate(certificate.certificatePem, QSsl::Pem),
             QSslKey(certificate.privateKeyPem, QSsl::Ec, QSsl::Pem));
    start(true);
}

void ScriptedHttpPeer::start(bool tls) {
    defaultAnswer_ = PeerAnswer::json(200, Json{{"data", nullptr}});
    port_ = listen(QHostAddress::LocalHost, 0);
    baseUrl_ = QStringLiteral("%1://127.0.0.1:%2")
                   .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
                   .arg(port_);
}

void ScriptedHttpPeer::enqueue(const QString& path, PeerAnswer answer) {
    queues_[path].push_back(std::move(answer));
}

int ScriptedHttpPeer::count(const QString& path) const {
    int n = 0;
    for (const auto& request : requests_) n += request.path == path ? 1 : 0;
    return n;
}

bool ScriptedHttpPeer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    PeerRequest recorded;
    recorded.method = peerMethodName(request.method());
    recorded.path = request.url().path();
    recorded.query = request.query();
    recorded.headers = request.headers();
    recorded.body = request.body();
    requests_.push_back(recorded);

    PeerAnswer answer = defaultAnswer_;
    auto queue = queues_.find(recorded.path);
    if (queue != queues_.end() && !queue->empty()) {
        answer = std::move(queue->front());
        queue->pop_front();
    } else if (handler_) {
        answer = handler_(recorded);
    }
    if (answer.hang) {
        hung_ << socket;
        return true;
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
    for (const auto& [name, value] : answer.headers) responder.writeHeader(name, value);
    responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
    responder.writeBody(answer.body);
    return true;
}

void ScriptedHttpPeer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

SilentTcpPeer::SilentTcpPeer(bool readNothing) {
    server_.listen(QHostAddress::LocalHost, 0);
    if (readNothing) {
        server_.pauseAccepting();
        return;
    }
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++connections_;
            socket->setParent(this);
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [socket] { socket->readAll(); });
        }
    });
}

QString SilentTcpPeer::url(const QString& scheme) const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(port());
}
